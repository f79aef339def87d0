/*
 * Converts names byte by byte with ASCII rules only, so the result does not depend on the locale
 * and each byte of a non-ASCII character counts as a separator. The camel forms drop separators,
 * while snakeCase turns them into underscores.
 */
#include "classgen/extension.h"

namespace classgen {
namespace {

bool isWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string capitalize(std::string_view text)
{
    std::string out(text);
    if (!out.empty()) out[0] = upper(out[0]);
    return out;
}

std::string upperCamel(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    // Only the first character of a run is raised and later capitals are kept: "a-bC" gives "ABC".
    // A digit opens a run too, so the letter after it keeps its case.
    for (char c : text) {
        if (!isWordChar(c)) {
            inRun = false;
            continue;
        }
        out.push_back(inRun ? c : upper(c));
        inRun = true;
    }
    return out;
}

std::string lowerCamel(std::string_view text)
{
    std::string out = upperCamel(text);
    if (!out.empty()) out[0] = lower(out[0]);
    return out;
}

std::string snakeCase(std::string_view name)
{
    std::string out;
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (!isWordChar(c)) {
            // Leading separators write nothing and a row of them writes one underscore: "--a  b"
            // gives "a_b".
            if (!out.empty() && out.back() != '_') out += '_';
            continue;
        }
        // A word starts at an upper-case letter after a lower-case one or a digit, and at the last capital of
        // a run followed by a lower-case letter (HTTPServer -> http_server).
        if (isUpper(c) && i > 0 && !out.empty() && out.back() != '_' &&
            (isLowerOrDigit(name[i - 1]) ||
             (isUpper(name[i - 1]) && i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z')))
            out += '_';
        out += lower(c);
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? std::string("classes") : out;
}

}  // namespace classgen
