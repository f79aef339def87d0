#pragma once

#include "platform/cells/state_controller.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/api_tool_state.h"
#include "src/api_playground/request_options.h"

#include <QObject>
#include <QString>

#include <memory>

namespace cells {
class Container;
}
class ApiRequest;
class ApiToolRepo;
struct ApiResult;
struct HistoryEntry;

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

    // The URL typed into this tab: into the store (coalesced like the body).
    void updateUrl(const QString& url);

    // The selected tab's method: into the state and the store.
    void updateRequestType(RequestType type);

    // Shows the answer kept in the store from an earlier run, if any, and takes the tab's stored options.
    void restoreResponse();

    // The tab's params, headers, auth and body kind: sent with every request from now on, and stored.
    const RequestOptions& requestOptions() const { return options_; }
    void updateRequestOptions(const RequestOptions& options);

    // The method and body of the stored record, without writing them back (another copy's version).
    void adoptStored(const ApiTool& stored);

private:
    void _setLoading(bool loading);
    void finishRequest(const QString& url, const ApiResult& result);
    void keepResponse();
    // Puts the request that just ended, with its answer, in the history.
    void record(HistoryEntry& entry);

    cells::Container& container_;
    ApiTool record_;
    std::shared_ptr<ApiToolRepo> repo_;
    QString sendBody_;
    RequestOptions options_;
    std::shared_ptr<ApiRequest> request_;
    // Context of the asynchronous replies: they are dropped if the controller is gone.
    std::unique_ptr<QObject> context_;
};
