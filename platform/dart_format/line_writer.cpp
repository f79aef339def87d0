/*
 * Cuts a chunk list into lines at its hard breaks and has a LineSplitter lay out each one. The
 * splitter is handed this writer, so a split block can come back through formatBlock. The cursor
 * carries the column from one line to the next.
 */
#include "line_writer.h"

#include "line_splitter.h"

namespace dart_format {

const LineWriter::Result& LineWriter::formatBlock(const std::deque<Chunk>& chunks, int indent)
{
    const auto key = std::make_pair(&chunks, indent);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    Result r;
    Cursor cursor;
    cursor.column = indent;
    writeLines(chunks, chunks.size(), true, indent, cursor, r);
    // std::map keeps references valid while nested blocks add entries, so a result can be held
    // until forgetBlocks(). The key is the list's address, not its contents.
    return cache_.emplace(key, std::move(r)).first->second;
}

void LineWriter::writeLines(const std::deque<Chunk>& chunks, std::size_t end, bool endsText, int indent, Cursor& cursor,
                            Result& r)
{
    std::size_t start = 0;
    std::string line;
    for (std::size_t i = 0; i < end; ++i) {
        const Chunk& c = chunks[i];
        const bool last = endsText && i + 1 == end;
        const bool endsLine = (c.hard && !c.isBlock() && !c.keepsNesting) || last;
        if (!endsLine) continue;
        line.clear();
        LineSplitter splitter(*this, chunks, start, i, indent, cursor.column);
        splitter.solve(line, r.cost, r.overflow);
        if (cursor.started && !line.empty() && line[0] != '\n')
            r.text.append(static_cast<std::size_t>(cursor.column), ' ');
        cursor.started = true;
        r.text += line;
        if (!last) {
            r.text += '\n';
            if (c.isDouble) r.text += '\n';
            cursor.column = c.flushLeft ? 0 : indent + c.indent;
        }
        start = i + 1;
    }
}

}  // namespace dart_format
