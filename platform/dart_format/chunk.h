#pragma once

#include "nesting_level.h"
#include "rule.h"
#include "span.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace dart_format {

// A piece of unbreakable text followed by a possible line break.
struct Chunk {
    std::string text;
    int textWidth = 0;          // in code points
    Rule* rule = nullptr;       // governs the break after text; null only for the very last chunk
    bool hard = false;          // the break is always taken
    bool space = false;         // a space when the break is not taken
    bool isDouble = false;      // a blank line follows a taken break
    bool flushLeft = false;     // the next line starts at column 0 (inside multi-line strings)
    bool keepsNesting = false;  // a forced break inside an expression: the line goes on, nesting included
    int indent = 0;             // block indentation of the next line when the break is taken
    NestingLevel* nesting = nullptr;
    std::vector<Span*> spans;                  // spans that contain the break after this chunk
    std::unique_ptr<std::deque<Chunk>> block;  // contents of a block opened at the end of text
    int blockIndent = 0;                       // extra indentation of the block's contents
    bool blockIsHard = false;                  // the block always spreads over lines
    const Chunk* argSplit = nullptr;           // for a block argument: the break before that argument

    bool isBlock() const { return block != nullptr; }
};

}  // namespace dart_format
