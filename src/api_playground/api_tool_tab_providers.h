#pragma once

#include "platform/cells/providers.h"
#include "src/api_playground/api_tool.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

// A request tab's content while the program runs: the record the tab was set up with (the key of its
// controller, never replaced), the URL typed into it and its body text (both stored as they change).
struct ApiToolTabContent {
    ApiTool tool;
    QString url;
    QString body;
};

using ApiToolTabMap = std::map<std::int64_t, std::shared_ptr<ApiToolTabContent>>;

// For each tab set up since start, its content, by record id.
extern const cells::ValueProvider<ApiToolTabMap> apiToolTabMapProvider;
