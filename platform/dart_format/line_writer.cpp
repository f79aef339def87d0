#include "line_writer.h"

#include "line_splitter.h"

namespace dart_format {

const LineWriter::Result& LineWriter::formatBlock(const std::deque<Chunk>& chunks, int indent)
{
    const auto key = std::make_pair(&chunks, indent);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second;
    Result r;
    std::size_t start = 0;
    int column = indent;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& c = chunks[i];
        const bool endsLine = (c.hard && !c.isBlock()) || i + 1 == chunks.size();
        if (!endsLine) continue;
        std::string line;
        LineSplitter splitter(*this, chunks, start, i, indent, column);
        splitter.solve(line, r.cost, r.overflow);
        if (start > 0 && !line.empty() && line[0] != '\n') r.text.append(static_cast<std::size_t>(column), ' ');
        r.text += line;
        if (i + 1 < chunks.size()) {
            r.text += '\n';
            if (c.isDouble) r.text += '\n';
            column = c.flushLeft ? 0 : indent + c.indent;
        }
        start = i + 1;
    }
    return m_cache.emplace(key, std::move(r)).first->second;
}

}  // namespace dart_format
