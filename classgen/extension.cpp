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

}  // namespace classgen
