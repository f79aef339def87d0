#pragma once

#include "platform/cells/container.h"
#include "platform/cells/providers.h"
#include "src/api_playground/api_tool.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class LocalDb;
class ApiToolRepo;
class ApiToolController;

// The request tabs' controllers, one per record id. A controller is made on first use and released when
// its tab closes, and with it the tab's last response and any request still on its way.
class ApiToolControllers final {
public:
    explicit ApiToolControllers(cells::Container& container) : container_(container) {}

    // The controller of the record's id; made from this record when there is none yet.
    ApiToolController& of(const ApiTool& record);
    ApiToolController* find(std::int64_t id) const;
    // Drops the controller of that id: its request is cancelled and its response freed.
    void release(std::int64_t id);
    void releaseAll();
    std::size_t size() const { return controllers_.size(); }

private:
    cells::Container& container_;
    std::unordered_map<std::int64_t, std::shared_ptr<ApiToolController>> controllers_;
};

// The store of request tabs; its factory starts opening at once (LocalDb::defaultOptions()).
extern const cells::ObjectProvider<LocalDb> localDbProvider;
// The one HTTP client.
extern const cells::ObjectProvider<ApiToolRepo> apiToolRepoProvider;
// One controller per record id.
extern const cells::ObjectProvider<ApiToolControllers> apiControllersProvider;
// The records set up since start, in tab-strip order.
extern const cells::ValueProvider<ApiToolList> apiToolInstanceListProvider;
// The selected tab's id; -1 once the last tab is closed.
extern const cells::ValueProvider<std::int64_t> selectedApiToolIdProvider;

// Shorthand for apiControllersProvider's of(record).
ApiToolController& apiControllerFor(cells::Container& container, const ApiTool& record);
