/*
 * Decodes JSON text into a value, after a scan of the raw characters has turned down text nested
 * too deeply, so the parser never runs on it.
 */
#include "classgen/json_input.h"

namespace classgen {
namespace {

int nestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string do not count, and a quote after a backslash does not end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // `[[1],[2]]` gives 2: the depth falls back between the inner arrays, the maximum
            // stays.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

DecodedJson decodeJson(std::string_view text)
{
    DecodedJson result;
    if (nestingDepth(text) > kMaxNestingDepth) {
        result.error = "nesting deeper than " + std::to_string(kMaxNestingDepth) + " levels is not supported";
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
        // Reached only if the parser did not throw.
        result.ok = true;
    } catch (const Json::exception& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace classgen
