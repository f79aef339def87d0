#pragma once

#include "classgen/class_type.h"

#include <string>
#include <string_view>

namespace classgen {

// Deepest nesting of arrays and objects the generator accepts. The analysis and the writer recurse once
// per level; this bound keeps them well inside a 1 MiB thread stack.
inline constexpr int kMaxNestingDepth = 1500;

struct DecodedJson {
    bool ok = false;
    Json value;
    std::string error;  // the decoder's message when !ok
};

// RFC 8259 JSON. Members keep their order; a repeated key keeps its first place and takes the last value.
// "3" is an integer, "3.0" and "3e2" are doubles.
DecodedJson decodeJson(std::string_view text);

}  // namespace classgen
