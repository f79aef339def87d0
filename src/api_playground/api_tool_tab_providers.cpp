/*
 * Gives the tab content map its starting value: no entries.
 */
#include "src/api_playground/api_tool_tab_providers.h"

const cells::ValueProvider<ApiToolTabMap> apiToolTabMapProvider{[] { return ApiToolTabMap{}; }};
