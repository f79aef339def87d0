#pragma once

#include "platform/cells/container.h"
#include "platform/cells/providers.h"
#include "src/api_playground/api_tool.h"

#include <cstdint>

class LocalDb;
class ApiToolRepo;
class ApiToolController;

// The store of request tabs; its factory starts opening at once (LocalDb::defaultOptions()).
extern const cells::ObjectProvider<LocalDb> localDbProvider;
// The one HTTP client.
extern const cells::ObjectProvider<ApiToolRepo> apiToolRepoProvider;
// One controller per record, records compared by value.
extern const cells::FamilyProvider<ApiTool, ApiToolController> apiControllerProvider;
// The records set up since start, in tab-strip order.
extern const cells::ValueProvider<ApiToolList> apiToolInstanceListProvider;
// The selected tab's id; -1 once the last tab is closed.
extern const cells::ValueProvider<std::int64_t> selectedApiToolIdProvider;
