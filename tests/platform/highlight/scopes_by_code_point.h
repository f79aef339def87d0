#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/highlight/highlighter.h"

namespace highlight_corpus {

// The innermost class of every code point of a UTF-8 text, from a full pass.
inline std::vector<std::string_view> classesByCodePoint(highlight::Language language, const std::string& text)
{
    highlight::Highlighter highlighter(language);
    std::vector<highlight::Scope> scopes(text.size());
    highlighter.highlight(text, highlight::kInitialState, scopes.data());
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(highlight::innermostClass(scopes[i]));
    }
    return out;
}

}  // namespace highlight_corpus
