/*
 * Defines the provider whose initial value is a default-constructed ApiToolTabMap.
 */
#include "src/providers/api_tool_tab_providers.h"

const cells::ValueProvider<ApiToolTabMap> apiToolTabMapProvider{[] { return ApiToolTabMap{}; }};
