#include "src/api_playground/api_tool_providers.h"

#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_repo.h"
#include "src/api_playground/store/local_db_repo.h"

const cells::ObjectProvider<LocalDb> localDbProvider{[](cells::Container&) { return std::make_shared<LocalDb>(); }};

const cells::ObjectProvider<ApiToolRepo> apiToolRepoProvider{
    [](cells::Container&) { return std::make_shared<ApiToolRepo>(); }};

const cells::FamilyProvider<ApiTool, ApiToolController> apiControllerProvider{
    [](cells::Container& container, const ApiTool& record) {
        return std::make_shared<ApiToolController>(container, record, container.read(apiToolRepoProvider));
    }};

const cells::ValueProvider<ApiToolList> apiToolInstanceListProvider{[] { return ApiToolList{}; }};

const cells::ValueProvider<std::int64_t> selectedApiToolIdProvider{[] { return std::int64_t{0}; }};
