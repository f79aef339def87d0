#pragma once

#include "chunk.h"

#include <deque>
#include <map>
#include <string>
#include <utility>

namespace dart_format {

// Turns chunks into text: each run of chunks between hard breaks is solved by a LineSplitter,
// and split blocks are written recursively at their own indentation.
class LineWriter final {
public:
    struct Result {
        std::string text;  // lines joined by '\n', the first without its indentation
        int cost = 0;
        int overflow = 0;
    };

    explicit LineWriter(int pageWidth) : pageWidth_(pageWidth) {}

    const Result& formatBlock(const std::deque<Chunk>& chunks, int indent);
    int pageWidth() const { return pageWidth_; }

    // Where writing a chunk list stopped, so that a long list can be written a run of lines at a time.
    struct Cursor {
        int column = 0;
        bool started = false;  // a line has been written
    };
    // Writes the lines of chunks [0, end) into `into`. Unless `endsText`, chunk end-1 must end a line.
    void writeLines(const std::deque<Chunk>& chunks, std::size_t end, bool endsText, int indent, Cursor& cursor,
                    Result& into);
    // Drops remembered block layouts: call once the chunks they were made for are gone.
    void forgetBlocks() { cache_.clear(); }

private:
    int pageWidth_;
    std::map<std::pair<const std::deque<Chunk>*, int>, Result> cache_;
};

}  // namespace dart_format
