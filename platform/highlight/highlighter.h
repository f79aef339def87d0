#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/highlight/scope.h"

namespace highlight {

// Everything a highlighter needs to resume at the start of a line: a small id for the nesting of open modes
// (strings, comments, objects...). Ids come from the highlighter that made them and stay valid until reset().
using LineState = std::uint32_t;
inline constexpr LineState kInitialState = 0;

// Splits text into the token classes that highlight.js 10.7.3's "json" and "dart" grammars give it (with illegal
// text highlighted on, never aborting). Works on UTF-8 bytes; lines end at "\n", "\r\n" or a lone "\r".
// Restarting at any line from its saved state gives the same scopes as a full pass.
class Highlighter final {
public:
    explicit Highlighter(Language language);
    ~Highlighter();
    Highlighter(const Highlighter&) = delete;
    Highlighter& operator=(const Highlighter&) = delete;

    Language language() const { return language_; }

    // `text` must begin at a line start whose state is `state` (kInitialState at the start of a document).
    // Writes one Scope per byte of text into `scopes`. When `lineStates` is given, the state at the start of each
    // following line (after every line end in text, the last one included) is appended to it.
    // Returns the state at the end of text.
    LineState highlight(std::string_view text, LineState state, Scope* scopes,
                        std::vector<LineState>* lineStates = nullptr);

    // Forgets every saved state; earlier LineState values other than kInitialState become meaningless.
    void reset();

    // Number of distinct saved states so far (memory grows with it).
    std::size_t stateCount() const;

    class Grammar;

private:
    Language language_;
    std::unique_ptr<Grammar> grammar_;
};

}  // namespace highlight
