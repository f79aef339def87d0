#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/store/stored_response.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// A closed tab as it is kept for reopening: its record (caption, URL, body, method), its place in the strip,
// its request options and its last answer.
struct ClosedTab {
    // Its place on the stack of closed tabs; 0 while it is not in the file yet.
    std::int64_t seq = 0;
    ApiTool record = ApiTool::newTab();
    int position = -1;
    std::optional<QByteArray> request;
    std::optional<StoredResponse> response;
};
