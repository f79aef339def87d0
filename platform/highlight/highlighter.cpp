/*
 * Cuts text into lines and runs them through the chosen language's grammar. run() restores the
 * mode stack from a saved state, calls line() for each line, and saves the stack after each line
 * end and once more at the end of the text. Highlighter itself just picks the grammar and forwards
 * to it.
 */
#include "platform/highlight/highlighter.h"

#include "platform/highlight/grammar.h"

namespace highlight {

LineState Highlighter::Grammar::run(std::string_view text, LineState state, Scope* out,
                                    std::vector<LineState>* lineStates)
{
    stack_.load(table_, state);
    const auto* s = reinterpret_cast<const detail::Byte*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const void* nl = std::memchr(s + i, '\n', n - i);
        std::size_t contentEnd = nl ? static_cast<const detail::Byte*>(nl) - s : n;
        // Searching only up to the newline finds a lone \r that ends the line earlier. For a\r\nb,
        // contentEnd is 1 and lineEnd is 3.
        if (const void* cr = std::memchr(s + i, '\r', contentEnd - i))
            contentEnd = static_cast<const detail::Byte*>(cr) - s;
        std::size_t lineEnd = contentEnd;
        if (lineEnd < n) lineEnd += (s[lineEnd] == '\r' && lineEnd + 1 < n && s[lineEnd + 1] == '\n') ? 2 : 1;
        line(s, i, contentEnd, lineEnd, out);
        // A last line without a line end adds no entry, so a\nb yields one state.
        if (lineStates && lineEnd > contentEnd) lineStates->push_back(stack_.save(table_));
        i = lineEnd;
    }
    return stack_.save(table_);
}

Highlighter::Highlighter(Language language)
    : language_(language), grammar_(language == Language::Json ? makeJsonGrammar() : makeDartGrammar())
{
}

Highlighter::~Highlighter() = default;

LineState Highlighter::highlight(std::string_view text, LineState state, Scope* scopes,
                                 std::vector<LineState>* lineStates)
{
    return grammar_->run(text, state, scopes, lineStates);
}

void Highlighter::reset() { grammar_->reset(); }

std::size_t Highlighter::stateCount() const { return grammar_->stateCount(); }

}  // namespace highlight
