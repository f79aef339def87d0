#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace classgen {

// Where and why a text is not JSON, worded for the user: line and column count from 1, the column in
// characters (UTF-8 code points); `offset` is the byte offset of that place.
struct JsonError {
    int line = 1;
    int column = 1;
    std::size_t offset = 0;
    std::string message;  // "expected ',' or '}'"

    // "Line 3, column 5: expected ',' or '}'"
    std::string text() const;
};

// The first fault of a text that is not RFC 8259 JSON (the generator's depth limit included), or nullopt
// when the text is JSON. Iterative: any nesting depth is fine.
std::optional<JsonError> findJsonError(std::string_view text);

}  // namespace classgen
