/*
 * Defines the shared objects and values of the request tabs and keeps their controllers in a map
 * by record id. The controllers' own map reads the repo from the container when of() has to make a
 * controller; later calls for the same id return that one until release() or releaseAll() drops
 * it. A reference from of() must not be used after that.
 */
#include "src/api_playground/api_tool_providers.h"

#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_repo.h"
#include "src/api_playground/store/local_db_repo.h"

#include <utility>

const cells::ObjectProvider<LocalDb> localDbProvider{[](cells::Container&) { return std::make_shared<LocalDb>(); }};

const cells::ObjectProvider<ApiToolRepo> apiToolRepoProvider{
    [](cells::Container&) { return std::make_shared<ApiToolRepo>(); }};

const cells::ObjectProvider<ApiToolControllers> apiControllersProvider{
    [](cells::Container& container) { return std::make_shared<ApiToolControllers>(container); }};

const cells::ValueProvider<ApiToolList> apiToolInstanceListProvider{[] { return ApiToolList{}; }};

const cells::ValueProvider<std::int64_t> selectedApiToolIdProvider{[] { return std::int64_t{0}; }};

ApiToolController& ApiToolControllers::of(const ApiTool& record)
{
    // A record without an id is filed under 0, the value the selected id also starts with.
    const std::int64_t id = record.id().value_or(0);
    if (auto it = controllers_.find(id); it != controllers_.end()) return *it->second;
    auto made = std::make_shared<ApiToolController>(container_, record, container_.read(apiToolRepoProvider));
    // Done before the controller is handed out, so the caller gets it with its stored options and
    // answer in place.
    made->restoreResponse();
    return *controllers_.emplace(id, std::move(made)).first->second;
}

// Never makes a controller: null means that none is held for this id.
ApiToolController* ApiToolControllers::find(std::int64_t id) const
{
    const auto it = controllers_.find(id);
    return it == controllers_.end() ? nullptr : it->second.get();
}

void ApiToolControllers::release(std::int64_t id)
{
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // Out of the map first: the controller's teardown may reach back here.
    std::shared_ptr<ApiToolController> gone = std::move(it->second);
    controllers_.erase(it);
    gone.reset();
}

void ApiToolControllers::releaseAll()
{
    // As in release(), the map is emptied before any controller is destroyed, so a call back into
    // it finds no half-destroyed entry. The clear() makes the moved-from map certainly empty.
    auto all = std::move(controllers_);
    controllers_.clear();
    all.clear();
}

ApiToolController& apiControllerFor(cells::Container& container, const ApiTool& record)
{
    return container.read(apiControllersProvider)->of(record);
}
