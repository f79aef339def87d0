/*
 * Rewrites JSON text without its whitespace in one forward pass, building no document tree.
 * compact runs a three-state machine over the input and copies strings and literals byte for byte,
 * while appendNumber rewrites the numbers; the json_tokens helpers say where each token ends.
 * Input it cannot settle ends in nullopt, and the partial output goes with the local writer.
 */
#include "src/api_playground/canonical_compactor.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/api_playground/byte_writer.h"
#include "src/api_playground/json_tokens.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Appends the number token as the decoder writes it: an integer in range in its shortest form, anything else
// as the shortest text of its double. False when unsure (a value out of a double's range).
bool appendNumber(ByteWriter& out, const char* p, const char* end)
{
    std::array<char, 64> buffer{};
    if (json_tokens::isIntegerToken(p, end)) {
        std::to_chars_result written{};
        bool inRange = false;
        // Negative tokens are read as int64 and the others as uint64, so 18446744073709551615
        // stays an integer, while 18446744073709551616 overflows and falls through to the double
        // below.
        if (*p == '-') {
            std::int64_t value = 0;
            inRange = std::from_chars(p, end, value).ec == std::errc();
            if (inRange) written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        } else {
            std::uint64_t value = 0;
            inRange = std::from_chars(p, end, value).ec == std::errc();
            if (inRange) written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        }
        if (inRange) {
            out.put(buffer.data(), written.ptr - buffer.data());
            return true;
        }
    }
    double value = 0;
    // A token such as 1e400 is out of range and gives up here; the writer below needs a finite
    // value.
    if (std::from_chars(p, end, value).ec != std::errc() || !std::isfinite(value)) return false;
    // This writer keeps a fraction on whole doubles, so 1e2 comes out as 100.0.
    char* last = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.put(buffer.data(), last - buffer.data());
    return true;
}

}  // namespace

std::optional<QByteArray> CanonicalCompactor::compact(QByteArrayView json)
{
    // String bytes are copied through unchanged, so the whole input must be valid UTF-8 first.
    if (!json.isValidUtf8()) return std::nullopt;
    // Output can outgrow the input, as 1e2 does in becoming 100.0, hence the spare eighth; the
    // writer grows if that runs out.
    ByteWriter out(json.size() + json.size() / 8);
    std::vector<bool> arrays;  // per open container: is it an array
    const char* p = json.data();
    const char* const end = p + json.size();
    const auto skipSpace = [&] {
        while (p < end && isSpace(*p)) ++p;
    };
    enum class Expect { Value, AfterValue, Key };
    Expect expect = Expect::Value;
    for (;;) {
        skipSpace();
        switch (expect) {
            case Expect::Value: {
                if (p == end) return std::nullopt;
                const char c = *p;
                if (c == '{' || c == '[') {
                    out.put(c);
                    ++p;
                    skipSpace();
                    const char close = c == '[' ? ']' : '}';
                    // An empty container is finished here and never pushed, because the Key state
                    // accepts nothing but a quote.
                    if (p < end && *p == close) {
                        out.put(close);
                        ++p;
                        expect = Expect::AfterValue;
                    } else {
                        arrays.push_back(c == '[');
                        expect = c == '[' ? Expect::Value : Expect::Key;
                    }
                } else if (c == '"') {
                    const char* after = json_tokens::canonicalStringEnd(p, end);
                    if (!after) return std::nullopt;
                    out.put(p, after - p);
                    p = after;
                    expect = Expect::AfterValue;
                } else if (const char* word = json_tokens::literalEnd(p, end)) {
                    out.put(p, word - p);
                    p = word;
                    expect = Expect::AfterValue;
                } else {
                    const char* after = json_tokens::numberEnd(p, end);
                    if (!after || !appendNumber(out, p, after)) return std::nullopt;
                    p = after;
                    expect = Expect::AfterValue;
                }
                break;
            }
            case Expect::AfterValue: {
                // No open container means the top-level value is complete, so only the end of
                // input may follow. For [1], the bracket pops the stack, the state stays
                // AfterValue, and the next turn returns the text here.
                if (arrays.empty()) {
                    if (p != end) return std::nullopt;
                    return out.take();
                }
                if (p == end) return std::nullopt;
                const char c = *p++;
                const bool isArray = arrays.back();
                if (c == ',') {
                    out.put(',');
                    expect = isArray ? Expect::Value : Expect::Key;
                } else if (c == (isArray ? ']' : '}')) {
                    out.put(c);
                    arrays.pop_back();
                } else {
                    return std::nullopt;
                }
                break;
            }
            case Expect::Key: {
                // A comma in an object leads here too, so {"a":1,} is refused at the closing
                // brace.
                if (p == end || *p != '"') return std::nullopt;
                const char* after = json_tokens::canonicalStringEnd(p, end);
                if (!after) return std::nullopt;
                out.put(p, after - p);
                p = after;
                skipSpace();
                if (p == end || *p != ':') return std::nullopt;
                ++p;
                out.put(':');
                expect = Expect::Value;
                break;
            }
        }
    }
}
