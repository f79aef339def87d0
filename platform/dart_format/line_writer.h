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
        std::string text;   // lines joined by '\n', the first without its indentation
        int cost = 0;
        int overflow = 0;
    };

    explicit LineWriter(int pageWidth) : m_pageWidth(pageWidth) {}

    const Result& formatBlock(const std::deque<Chunk>& chunks, int indent);
    int pageWidth() const { return m_pageWidth; }

private:
    int m_pageWidth;
    std::map<std::pair<const std::deque<Chunk>*, int>, Result> m_cache;
};

}  // namespace dart_format
