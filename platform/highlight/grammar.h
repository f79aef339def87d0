#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/highlight/highlighter.h"
#include "platform/highlight/mode_stack.h"
#include "platform/highlight/text_scan.h"

namespace highlight {

// A language's mode machine. Text is walked one line at a time; only the mode stack crosses line ends.
class Highlighter::Grammar {
public:
    virtual ~Grammar() = default;

    LineState run(std::string_view text, LineState state, Scope* out, std::vector<LineState>* lineStates);
    void reset() { table_.clear(); }
    std::size_t stateCount() const { return table_.size(); }

protected:
    // [begin, contentEnd) is the line's text, [contentEnd, lineEnd) its line end (possibly empty at the end).
    virtual void line(const detail::Byte* s, std::size_t begin, std::size_t contentEnd, std::size_t lineEnd,
                      Scope* out) = 0;

    detail::ModeStack stack_;

private:
    detail::StateTable table_;
};

std::unique_ptr<Highlighter::Grammar> makeJsonGrammar();
std::unique_ptr<Highlighter::Grammar> makeDartGrammar();

}  // namespace highlight
