#pragma once

#include "platform/cells/state_controller.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/api_tool_state.h"

#include <QObject>
#include <QString>

#include <memory>

namespace cells {
class Container;
}
class ApiRequest;
class ApiToolRepo;
struct ApiResult;

// One request tab's controller: sends its request, reports on the status bar and passes body and method
// changes on to the tab list and the store. Found by record id in `apiControllersProvider`; released when
// its tab closes, which cancels a request still on its way.
class ApiToolController final : public cells::StateController<ApiToolState> {
public:
    ApiToolController(cells::Container& container, ApiTool record, std::shared_ptr<ApiToolRepo> repo);
    ~ApiToolController();

    const ApiTool& record() const { return record_; }

    // Sends the tab's request to the URL text from the editor; the state is loading until it is over.
    // A send while one is loading is ignored (the editor disables Send meanwhile).
    void sendRequest(const QString& url);

    // Ends a loading request at once, with "cancelled" as its reason. Nothing happens when none runs.
    void cancelRequest();

    // The tab's time-out for each request from now on, in seconds; 0 for none.
    void setTimeoutSeconds(int seconds);

    // The selected tab's body text: into `apiToolInstanceListProvider` and the store (coalesced there);
    // also the body that this tab's POST, PATCH and DELETE send from now on.
    void updateRequestBody(const QString& text);

    // The selected tab's method: into the state and the store.
    void updateRequestType(RequestType type);

private:
    void _setLoading(bool loading);
    void finishRequest(const QString& url, const ApiResult& result);

    cells::Container& container_;
    ApiTool record_;
    std::shared_ptr<ApiToolRepo> repo_;
    QString sendBody_;
    std::shared_ptr<ApiRequest> request_;
    // Context of the asynchronous replies: they are dropped if the controller is gone.
    std::unique_ptr<QObject> context_;
};
