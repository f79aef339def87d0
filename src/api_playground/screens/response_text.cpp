/*
 * Turns compact JSON into indented text, either whole or in pieces. The entry points first try
 * CanonicalReindenter, which measures the result before writing it. When that gives neither Done
 * nor OverBudget, the library's event parser runs instead and Reindenter appends to a byte buffer
 * as the events arrive. Both ways get the same output budget, derived from the input's size.
 * reindent() answers an exceeded budget with the compact text and a failed parse with an empty
 * one, while reindentInto() returns false for both.
 */
#include "src/api_playground/screens/response_text.h"

#include "src/api_playground/screens/canonical_reindenter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Writes the value straight from the parser's events: no document is built, so a 100 MB response costs
// its output and little more, members keep their order, and a float keeps the digits it was sent with.
class Reindenter final : public nlohmann::json_sax<Json> {
public:
    Reindenter(QByteArray& out, qsizetype outputBudget) : out_(out), budget_(outputBudget) {}

    // Hands the text written so far to `sink` whenever it reaches `pieceBytes`, and then starts afresh in the
    // same buffer; `cancelled` is asked at each hand-over.
    void streamTo(const response_text::Sink* sink, const std::function<bool()>* cancelled, qsizetype pieceBytes)
    {
        // Only the pointers are kept, so both functions must outlive the parse. Without this call
        // sink_ stays null and the whole text gathers in out_.
        sink_ = sink;
        cancelled_ = cancelled;
        pieceBytes_ = pieceBytes;
    }
    // The rest, after the parser is done.
    void flush()
    {
        if (!sink_ || out_.isEmpty()) return;
        (*sink_)(QByteArrayView(out_));
        // The budget is for the whole text, so the bytes must be counted before the buffer is
        // emptied.
        handedOver_ += out_.size();
        // resize(0) keeps the allocated memory for the next piece, where clear() would give it up.
        out_.resize(0);
    }

    bool overBudget() const { return overBudget_; }
    bool wasCancelled() const { return wasCancelled_; }

    bool null() override { return scalar("null", 4); }
    bool boolean(bool value) override { return value ? scalar("true", 4) : scalar("false", 5); }

    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return integer(value); }
    // The lexeme is the number as sent: 1.50e2 stays 1.50e2. Integers too big for 64 bits come
    // here too and so keep their digits.
    bool number_float(number_float_t, const string_t& lexeme) override { return scalar(lexeme.data(), lexeme.size()); }

    bool string(string_t& value) override
    {
        if (levels_.empty()) {
            // A text response arrives as a JSON string; show the text itself.
            out_.append(value.data(), qsizetype(value.size()));
            // No budget check is needed, since decoding a JSON string cannot make it longer. When
            // streaming, the final flush() hands it over.
            return true;
        }
        beforeValue();
        appendQuoted(value);
        return withinBudget();
    }

    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open('{'); }
    bool end_object() override { return close('}'); }
    bool start_array(std::size_t) override { return open('['); }
    bool end_array() override { return close(']'); }

    bool key(string_t& value) override
    {
        newElement();
        appendQuoted(value);
        out_.append(": ", 2);
        // Tells beforeValue() to leave the coming value on the key's line, without a comma or a
        // line break.
        afterKey_ = true;
        return withinBudget();
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool isArray;
        // True until the first element is written. It decides whether a comma comes first and
        // whether the closing bracket gets its own line, so an empty array stays "[]".
        bool empty;
    };

    template <typename T>
    bool integer(T value)
    {
        // The longest 64-bit value, -9223372036854775808, has 20 characters, so the conversion
        // cannot run out of room. to_chars() writes no terminator, hence the length taken from its
        // end pointer.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return scalar(buffer, std::size_t(result.ptr - buffer));
    }

    bool scalar(const char* text, std::size_t size)
    {
        beforeValue();
        out_.append(text, qsizetype(size));
        return withinBudget();
    }

    bool open(char bracket)
    {
        beforeValue();
        out_.append(bracket);
        // Pushed after beforeValue(), because the bracket itself is still an element of the level
        // outside it.
        levels_.push_back({bracket == '[', true});
        return withinBudget();
    }

    bool close(char bracket)
    {
        const bool wasEmpty = levels_.back().empty;
        // Popped before newLine(), so that the closing bracket is indented like the line that
        // opened it.
        levels_.pop_back();
        if (!wasEmpty) newLine();
        out_.append(bracket);
        return withinBudget();
    }

    // Array elements start a line of their own; an object member's value follows its key.
    void beforeValue()
    {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!levels_.empty()) newElement();
    }

    void newElement()
    {
        Level& level = levels_.back();
        if (!level.empty) out_.append(',');
        level.empty = false;
        newLine();
    }

    void newLine()
    {
        out_.append('\n');
        out_.append(qsizetype(levels_.size() * 2), ' ');
    }

    void appendQuoted(const std::string& text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        out_.append('"');
        std::size_t plainFrom = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole. The cast to
            // unsigned matters: as negative chars they would compare below 0x20 and be escaped.
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            // Plain runs are copied in one go. For a"b the quote at index 1 first copies "a", then
            // plainFrom becomes 2 and the append after the loop adds "b".
            out_.append(text.data() + plainFrom, qsizetype(i - plainFrom));
            plainFrom = i + 1;
            switch (c) {
                case '"':
                    out_.append("\\\"", 2);
                    break;
                case '\\':
                    out_.append("\\\\", 2);
                    break;
                case '\b':
                    out_.append("\\b", 2);
                    break;
                case '\f':
                    out_.append("\\f", 2);
                    break;
                case '\n':
                    out_.append("\\n", 2);
                    break;
                case '\r':
                    out_.append("\\r", 2);
                    break;
                case '\t':
                    out_.append("\\t", 2);
                    break;
                default: {
                    const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                    out_.append(escaped, 6);
                }
            }
        }
        out_.append(text.data() + plainFrom, qsizetype(text.size() - plainFrom));
        out_.append('"');
    }

    // Deep nesting grows the indentation quadratically; past the budget the text is not worth showing
    // indented and would only exhaust memory.
    bool withinBudget()
    {
        // Returning false to the parser stops it, here and at a cancellation. The flags let the
        // caller tell these two cases from text that is not JSON.
        if (handedOver_ + out_.size() > budget_) {
            overBudget_ = true;
            return false;
        }
        if (sink_ && out_.size() >= pieceBytes_) {
            if (cancelled_ && *cancelled_ && (*cancelled_)()) {
                wasCancelled_ = true;
                return false;
            }
            flush();
        }
        return true;
    }

    QByteArray& out_;
    qsizetype budget_;
    const response_text::Sink* sink_ = nullptr;
    const std::function<bool()>* cancelled_ = nullptr;
    qsizetype pieceBytes_ = 0;
    qsizetype handedOver_ = 0;
    bool wasCancelled_ = false;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool overBudget_ = false;
};

}  // namespace

namespace response_text {

namespace {

// The fixed part leaves small, deeply nested texts some room: 1000 bytes may grow to 4000 + 65536
// = 69536.
qsizetype budgetFor(QByteArrayView compactJson) { return compactJson.size() * 4 + 64 * 1024; }

bool parse(QByteArrayView compactJson, Reindenter& writer)
{
    try {
        // The last argument asks for strict parsing, so anything but white space after the value
        // makes the parse fail.
        return Json::sax_parse(compactJson.begin(), compactJson.end(), &writer, nlohmann::detail::input_format_t::json,
                               true);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

QByteArray reindent(QByteArrayView compactJson)
{
    const CanonicalReindenter quick(compactJson, budgetFor(compactJson));
    qsizetype bytes = 0;
    switch (quick.measure(&bytes)) {
        case CanonicalReindenter::Result::Done: {
            QByteArray text;
            // The measured size is known here, so the text can be reserved at once before the
            // pieces are appended.
            text.reserve(bytes);
            quick.write([&](QByteArrayView piece) { text.append(piece); }, kPieceBytes, [] { return false; });
            return text;
        }
        case CanonicalReindenter::Result::OverBudget:
            return compactJson.toByteArray();
        default:
            break;
    }
    QByteArray out;
    // Indented text of typical data is one to two times its compact size. Reserving twice avoids copying a
    // big text while it grows; pages never written cost no memory.
    out.reserve(compactJson.size() * 2 + 64 * 1024);
    Reindenter writer(out, budgetFor(compactJson));
    const bool ok = parse(compactJson, writer);
    // Asked before `ok`, because an exceeded budget also makes the parse fail and would otherwise
    // look like text that is not JSON.
    if (writer.overBudget()) return compactJson.toByteArray();
    if (!ok) return {};
    return out;
}

std::optional<Size> quickSize(QByteArrayView compactJson)
{
    Size size;
    const CanonicalReindenter quick(compactJson, budgetFor(compactJson));
    if (quick.measure(&size.bytes, &size.longestLine) != CanonicalReindenter::Result::Done) return std::nullopt;
    return size;
}

bool reindentInto(QByteArrayView compactJson, const Sink& sink, const std::function<bool()>& cancelled, bool sized)
{
    const CanonicalReindenter quick(compactJson, budgetFor(compactJson));
    // `sized` skips the measuring pass, and with it the fallback to the parser below.
    switch (sized ? CanonicalReindenter::Result::Done : quick.measure()) {
        case CanonicalReindenter::Result::Done:
            return quick.write(sink, kPieceBytes, cancelled) == CanonicalReindenter::Result::Done;
        case CanonicalReindenter::Result::OverBudget:
            return false;
        default:
            break;
    }
    QByteArray piece;
    // A piece is handed over only after it has reached its size, so the spare room takes what the
    // last token adds.
    piece.reserve(kPieceBytes + 64 * 1024);
    Reindenter writer(piece, budgetFor(compactJson));
    writer.streamTo(&sink, &cancelled, kPieceBytes);
    const bool ok = parse(compactJson, writer);
    if (!ok || writer.overBudget() || writer.wasCancelled()) return false;
    // Pieces below the full size are still in the buffer; a short text is handed over here and
    // nowhere else.
    writer.flush();
    return true;
}

}  // namespace response_text
