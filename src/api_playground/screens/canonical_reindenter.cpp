#include "src/api_playground/screens/canonical_reindenter.h"

#include "src/api_playground/byte_writer.h"
#include "src/api_playground/json_tokens.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The end of the JSON number starting at `p`, or null when there is none, when it is "-0" (which the decoder
// writes as "0") or when it is too large to read.
const char* numberEnd(const char* p, const char* end)
{
    const char* after = json_tokens::numberEnd(p, end);
    if (!after || (after - p == 2 && p[0] == '-' && p[1] == '0')) return nullptr;
    // Copied as it is, unless the parser would refuse it as too large for a double: only a long number or one
    // with an exponent can be.
    const bool mayOverflow =
        after - p > 20 || std::find_if(p, after, [](char c) { return c == 'e' || c == 'E'; }) != after;
    if (mayOverflow && json_tokens::overflowsDouble(p, after)) return nullptr;
    return after;
}

}  // namespace

// Counts what would be written, and when given a writer writes it and hands it over in pieces.
struct CanonicalReindenter::Output {
    qsizetype budget = 0;
    qsizetype total = 0;
    qsizetype lineStart = 0;  // where the last line began
    qsizetype longestLine = 0;
    ByteWriter* writer = nullptr;
    const Sink* sink = nullptr;
    qsizetype pieceBytes = 0;
    const std::function<bool()>* cancelled = nullptr;

    void put(char c)
    {
        ++total;
        if (writer) writer->put(c);
    }
    void put(const char* text, qsizetype size)
    {
        total += size;
        if (writer) writer->put(text, size);
    }
    void newLine(std::size_t depth)
    {
        const auto indent = qsizetype(depth * 2);
        longestLine = std::max(longestLine, total - lineStart);
        total += 1 + indent;
        lineStart = total - indent;
        if (!writer) return;
        writer->put('\n');
        writer->fill(' ', indent);
    }
    // After each value: still within the budget, and a full piece handed over.
    Result checkpoint()
    {
        if (total > budget) return Result::OverBudget;
        if (writer && writer->size() >= pieceBytes) {
            if ((*cancelled)()) return Result::Cancelled;
            (*sink)(writer->view());
            writer->clear();
        }
        return Result::Done;
    }
};

CanonicalReindenter::CanonicalReindenter(QByteArrayView compactJson, qsizetype budget)
    : json_(compactJson), budget_(budget)
{
}

CanonicalReindenter::Result CanonicalReindenter::measure(qsizetype* bytes, qsizetype* longestLine) const
{
    // Bytes from 0x80 up are copied as they are: the text must be well-formed UTF-8, as the parser demands.
    if (!json_.isValidUtf8()) return Result::NotCanonical;
    Output out;
    out.budget = budget_;
    const Result result = walk(out);
    if (bytes) *bytes = out.total;
    if (longestLine) *longestLine = std::max(out.longestLine, out.total - out.lineStart);
    return result;
}

CanonicalReindenter::Result CanonicalReindenter::write(const Sink& sink, qsizetype pieceBytes,
                                                       const std::function<bool()>& cancelled) const
{
    ByteWriter piece(pieceBytes + 64 * 1024);
    Output out;
    out.budget = budget_;
    out.writer = &piece;
    out.sink = &sink;
    out.pieceBytes = pieceBytes;
    out.cancelled = &cancelled;
    const Result result = walk(out);
    if (result == Result::Done && piece.size() > 0) sink(piece.view());
    return result;
}

CanonicalReindenter::Result CanonicalReindenter::walk(Output& out) const
{
    struct Level {
        bool isArray;
        bool empty;
    };
    std::vector<Level> levels;
    const char* p = json_.data();
    const char* const end = p + json_.size();
    if (p == end) return Result::NotCanonical;

    // The same steps as the parser-driven writer: every element starts a line of its own, after a comma when
    // it is not the first; a member's value follows its key and ": "; a closing bracket goes on a line of its
    // own unless its container is empty.
    const auto newElement = [&] {
        Level& level = levels.back();
        if (!level.empty) out.put(',');
        level.empty = false;
        out.newLine(levels.size());
    };
    enum class Expect { Value, AfterValue, Key };
    Expect expect = Expect::Value;
    bool afterKey = false;
    for (;;) {
        switch (expect) {
            case Expect::Value: {
                if (p == end) return Result::NotCanonical;
                if (afterKey)
                    afterKey = false;
                else if (!levels.empty())
                    newElement();
                const char c = *p;
                if (c == '{' || c == '[') {
                    const bool isArray = c == '[';
                    out.put(c);
                    ++p;
                    if (p < end && *p == (isArray ? ']' : '}')) {
                        out.put(*p++);
                        expect = Expect::AfterValue;
                    } else {
                        levels.push_back({isArray, true});
                        expect = isArray ? Expect::Value : Expect::Key;
                        continue;
                    }
                } else if (c == '"') {
                    // A text response is shown as its plain text: the parser-driven writer does that.
                    if (levels.empty()) return Result::NotCanonical;
                    const char* after = json_tokens::canonicalStringEnd(p, end);
                    if (!after) return Result::NotCanonical;
                    out.put(p, after - p);
                    p = after;
                    expect = Expect::AfterValue;
                } else if (const char* word = json_tokens::literalEnd(p, end)) {
                    out.put(p, word - p);
                    p = word;
                    expect = Expect::AfterValue;
                } else {
                    const char* after = numberEnd(p, end);
                    if (!after) return Result::NotCanonical;
                    out.put(p, after - p);
                    p = after;
                    expect = Expect::AfterValue;
                }
                if (const Result r = out.checkpoint(); r != Result::Done) return r;
                break;
            }
            case Expect::AfterValue: {
                if (levels.empty()) return p == end ? Result::Done : Result::NotCanonical;
                if (p == end) return Result::NotCanonical;
                const char c = *p++;
                const bool isArray = levels.back().isArray;
                if (c == ',') {
                    expect = isArray ? Expect::Value : Expect::Key;
                } else if (c == (isArray ? ']' : '}')) {
                    levels.pop_back();
                    out.newLine(levels.size());
                    out.put(c);
                    if (const Result r = out.checkpoint(); r != Result::Done) return r;
                } else {
                    return Result::NotCanonical;
                }
                break;
            }
            case Expect::Key: {
                if (p == end || *p != '"') return Result::NotCanonical;
                newElement();
                const char* after = json_tokens::canonicalStringEnd(p, end);
                if (!after || after == end || *after != ':') return Result::NotCanonical;
                out.put(p, after - p);
                out.put(": ", 2);
                p = after + 1;
                afterKey = true;
                expect = Expect::Value;
                break;
            }
        }
    }
}
