/*
 * Turns the bytes of an HTTP answer into JSON text. encodeBody() first repairs the bytes with
 * toValidUtf8(), then chooses between two outputs: a string literal for anything that is not a
 * non-empty JSON body, or the compacted value. Compaction tries CanonicalCompactor first and falls
 * back on a SAX parse whose events CompactWriter turns into output. The repair has to come first,
 * because appendEscaped(), which serves both the literal and the writer, copies bytes of 0x80 and
 * above as they are. No state is kept between calls.
 */
#include "src/api_playground/api_response.h"

#include "src/api_playground/canonical_compactor.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace api_response {
namespace {

using Json = nlohmann::ordered_json;

constexpr char replacement[] = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `p` (Unicode table 3-7), or 0 with `bad` set to the length
// of its maximal subpart, which one U+FFFD replaces.
std::size_t sequenceLength(const unsigned char* p, std::size_t left, std::size_t& bad)
{
    const unsigned char lead = p[0];
    std::size_t need = 0;
    // Only the second byte ever has a narrower range than 80..BF. After E0 it starts at A0 and
    // after F0 at 90, which rules out overlong forms; after ED it ends at 9F, which rules out
    // surrogates; after F4 it ends at 8F, so nothing lies beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5..FF cannot begin a sequence, so the byte is replaced
        // on its own.
        bad = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i <= need; ++i) {
        // The text ends inside the sequence. With E2 82 as the last two bytes, `need` is 2 and the
        // loop stops at i = 2, so both bytes count as one bad subpart.
        if (i >= left) {
            bad = i;
            return 0;
        }
        const unsigned char c = p[i];
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        // The offending byte is left out of `bad`, since it may start a sequence of its own: in E2
        // 82 41 the first two bytes are replaced and the 41 stays an "A".
        if (c < lo || c > hi) {
            bad = i;
            return 0;
        }
    }
    return need + 1;
}

// Offset of the first malformed byte, or `size` when the whole text is well-formed.
std::size_t firstMalformed(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        // Runs of ASCII go eight bytes at a time: they are nearly all of a typical JSON body.
        if (i + 8 <= size) {
            // memcpy allows a read from any alignment. The mask tests the top bit of every byte,
            // so the byte order of the machine makes no difference.
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        // Reached near the end of the text, or when the next eight bytes hold a non-ASCII one;
        // single steps then lead up to that byte.
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = sequenceLength(data + i, size - i, bad);
        if (length == 0) return i;
        i += length;
    }
    return size;
}

// Appends the text without surrounding quotes. Only the quote, the backslash and bytes below 0x20
// are escaped; the stretches between them are copied in one go, so non-ASCII text stays plain
// UTF-8.
void appendEscaped(QByteArray& out, const char* text, std::size_t size)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t run = 0;  // start of the pending stretch that needs no escape
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text + run, qsizetype(i - run));
        run = i + 1;
        switch (c) {
            case '"':
                out.append("\\\"", 2);
                break;
            case '\\':
                out.append("\\\\", 2);
                break;
            case '\b':
                out.append("\\b", 2);
                break;
            case '\f':
                out.append("\\f", 2);
                break;
            case '\n':
                out.append("\\n", 2);
                break;
            case '\r':
                out.append("\\r", 2);
                break;
            case '\t':
                out.append("\\t", 2);
                break;
            default: {
                const char escape[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out.append(escape, 6);
            }
        }
    }
    out.append(text + run, qsizetype(size - run));
}

// Writes the compact form while the parser reads, so no tree of the whole document is ever built. The
// output is what parsing into an ordered tree and dumping it compactly would give.
class CompactWriter final {
public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    explicit CompactWriter(QByteArray& out) : out_(out) {}

    // For the parser, true from a handler means go on and false means stop. Each value handler
    // calls separate() before it writes, which keeps the commas right.
    bool null() { return scalar("null", 4); }
    bool boolean(bool value) { return value ? scalar("true", 4) : scalar("false", 5); }
    bool number_integer(number_integer_t value) { return number(value); }
    bool number_unsigned(number_unsigned_t value) { return number(value); }
    bool number_float(number_float_t value, const string_t&)
    {
        separate();
        std::array<char, 64> buffer{};
        if (!std::isfinite(value)) {
            out_.append("null", 4);
            return true;
        }
        // Writes the shortest digits that read back as the same double, not the source text: 1.50
        // comes out as 1.5.
        char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), end - buffer.data());
        return true;
    }
    bool string(string_t& value)
    {
        separate();
        quoted(value);
        return true;
    }
    // JSON text has no binary values, so there is nothing to write for one.
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open('{'); }
    bool key(string_t& value)
    {
        separate();
        quoted(value);
        out_.append(':');
        afterKey_ = true;
        return true;
    }
    bool end_object() { return close('}'); }
    bool start_array(std::size_t) { return open('['); }
    bool end_array() { return close(']'); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        // Kept for encodeBody(), which reads it after the parse; the false below ends the parse as
        // failed.
        error_ = QString::fromUtf8(error.what());
        return false;
    }

    const QString& error() const { return error_; }

private:
    // Writes the comma a new item needs, if any. For [1,{"a":2}]: the 1 is first in its array, so
    // no comma; the object is second, so a comma; "a" is first in the object; the 2 follows a key
    // and only clears afterKey_. A top-level value finds first_ empty and gets nothing.
    void separate()
    {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_.empty()) {
            if (!first_.back()) out_.append(',');
            first_.back() = false;
        }
    }
    bool scalar(const char* text, qsizetype size)
    {
        separate();
        out_.append(text, size);
        return true;
    }
    template <typename N>
    bool number(N value)
    {
        separate();
        // A 64-bit integer takes at most 20 characters, sign included, so the conversion always
        // fits.
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), result.ptr - buffer.data());
        return true;
    }
    bool open(char bracket)
    {
        // Must come before the push: the comma belongs to the enclosing container, not to the one
        // being opened.
        separate();
        out_.append(bracket);
        first_.push_back(true);
        return true;
    }
    bool close(char bracket)
    {
        out_.append(bracket);
        // Back to the enclosing container, whose flag open() already cleared through separate(),
        // so its next item gets a comma.
        first_.pop_back();
        return true;
    }
    void quoted(const string_t& value)
    {
        out_.append('"');
        appendEscaped(out_, value.data(), value.size());
        out_.append('"');
    }

    // The caller's buffer, which has to outlive the writer.
    QByteArray& out_;
    // One entry for each open container, innermost last; true until the container gets its first
    // item.
    std::vector<bool> first_;
    // Set by key() and used up by the next separate(), so that a member's value is not preceded by
    // a comma.
    bool afterKey_ = false;
    QString error_;
};

}  // namespace

bool isJsonContentType(QByteArrayView contentType)
{
    QByteArray mime = contentType.toByteArray();
    if (const qsizetype semicolon = mime.indexOf(';'); semicolon >= 0) mime.truncate(semicolon);
    mime = mime.trimmed().toLower();
    if (mime == "application/json" || mime == "text/json") return true;
    const qsizetype slash = mime.indexOf('/');
    // The subtype must be longer than "+json" itself: "application/problem+json" passes, while
    // "application/+json" has exactly five characters after the slash and does not.
    return slash > 0 && mime.endsWith("+json") && mime.size() - slash - 1 > 5;
}

QByteArray toValidUtf8(QByteArray bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    std::size_t i = firstMalformed(data, size);
    if (i == size) return bytes;
    QByteArray fixed;
    // The extra 16 bytes leave room for some growth, as one bad byte becomes three; beyond that
    // the array grows by itself.
    fixed.reserve(bytes.size() + 16);
    fixed.append(bytes.constData(), qsizetype(i));
    while (i < size) {
        const std::size_t goodEnd = i + firstMalformed(data + i, size - i);
        fixed.append(bytes.constData() + i, qsizetype(goodEnd - i));
        i = goodEnd;
        if (i == size) break;
        std::size_t bad = 0;
        // Called only for `bad`. The byte at `i` is known to be malformed, so `bad` is at least 1
        // and the loop always advances: 61 FF 62 becomes 61 EF BF BD 62.
        sequenceLength(data + i, size - i, bad);
        fixed.append(replacement, 3);
        i += bad;
    }
    return fixed;
}

Encoded encodeBody(QByteArray body, QByteArrayView contentType)
{
    Encoded result;
    body = toValidUtf8(std::move(body));
    if (body.isEmpty() || !isJsonContentType(contentType)) {
        // Room for the two quotes and for escapes amounting to a sixteenth of the body; more
        // escapes only cost a reallocation.
        result.text.reserve(body.size() + body.size() / 16 + 2);
        result.text.append('"');
        appendEscaped(result.text, body.constData(), static_cast<std::size_t>(body.size()));
        result.text.append('"');
        result.ok = true;
        return result;
    }
    // Most bodies are written the way the parser would write them back, give or take white space: copied.
    if (std::optional<QByteArray> quick = CanonicalCompactor::compact(body)) {
        result.text = std::move(*quick);
        result.ok = true;
        return result;
    }
    result.text.reserve(body.size());
    CompactWriter writer(result.text);
    const char* begin = body.constData();
    // The whole body must be one JSON value; text left over after it counts as an error.
    result.ok = Json::sax_parse(begin, begin + body.size(), &writer);
    if (!result.ok) {
        // The writer may have put out part of the document before the error, and a fragment must
        // not pass for the answer.
        result.text.clear();
        result.error = writer.error().isEmpty() ? QStringLiteral("the body is not JSON") : writer.error();
    }
    return result;
}

}  // namespace api_response
