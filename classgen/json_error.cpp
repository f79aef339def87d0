/*
 * Checks a text against the JSON grammar and reports the first fault with its place, without
 * building a value. A loop in `run` keeps the open brackets on its own stack and a state saying
 * what may come next; strings, numbers and literal words go to helpers that move the shared cursor
 * `p_` past what they accept. On a fault the cursor stays at, or is moved back to, the byte to
 * report, and `fail` turns it into line and column. An empty result therefore means the cursor
 * reached the end.
 */
#include "classgen/json_error.h"

#include "classgen/json_input.h"

#include <vector>

namespace classgen {
namespace {

// Good for one text and one call of `run`, since the cursor is not set back. It holds a view, so
// the text must outlive the checker.
class Checker final {
public:
    explicit Checker(std::string_view text) : t_(text) {}

    std::optional<JsonError> run()
    {
        // A UTF-8 byte order mark in front is stepped over; the size test comes first so that the
        // three reads stay in range.
        if (t_.size() >= 3 && static_cast<unsigned char>(t_[0]) == 0xEF && static_cast<unsigned char>(t_[1]) == 0xBB &&
            static_cast<unsigned char>(t_[2]) == 0xBF)
            p_ = 3;
        skipBlanks();
        if (p_ == t_.size()) return fail("expected a JSON value");
        // What the parser waits for next, per open bracket: '{' or '['.
        std::vector<char> open;
        // The `OrClose` states for keys and values are entered just after an opening bracket. That
        // is how `[]` passes while `[1,]` fails: after the comma the state is plain `Value`, which
        // does not accept `]`.
        enum class Want { Value, ValueOrClose, KeyOrClose, Key, Colon, CommaOrClose };
        Want want = Want::Value;
        while (true) {
            skipBlanks();
            if (want == Want::CommaOrClose && open.empty()) break;
            if (p_ == t_.size()) {
                // In this state a bracket is still open here, so `open.back()` is valid.
                if (want == Want::CommaOrClose)
                    return fail(open.back() == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
                if (want == Want::Colon) return fail("expected ':'");
                if (want == Want::Key || want == Want::KeyOrClose) return fail("expected a string key in quotes");
                return fail("expected a JSON value");
            }
            const char c = t_[p_];
            switch (want) {
                case Want::KeyOrClose:
                case Want::Key:
                    if (c == '}' && want == Want::KeyOrClose) {
                        ++p_;
                        // `KeyOrClose` directly follows the push of `{`, so the bracket removed
                        // here is the matching one.
                        open.pop_back();
                        want = Want::CommaOrClose;
                        break;
                    }
                    if (c != '"')
                        return fail(want == Want::KeyOrClose ? "expected a string key in quotes or '}'"
                                                             : "expected a string key in quotes");
                    if (auto e = string()) return e;
                    want = Want::Colon;
                    break;
                case Want::Colon:
                    if (c != ':') return fail("expected ':'");
                    ++p_;
                    want = Want::Value;
                    break;
                case Want::CommaOrClose:
                    if (c == ',') {
                        ++p_;
                        // In an object a comma must lead to a key, in an array to a value; the
                        // bracket on top of the stack decides.
                        want = open.back() == '{' ? Want::Key : Want::Value;
                    } else if (c == (open.back() == '{' ? '}' : ']')) {
                        ++p_;
                        open.pop_back();
                    } else {
                        return fail(open.back() == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
                    }
                    break;
                case Want::Value:
                case Want::ValueOrClose:
                    if (c == ']' && want == Want::ValueOrClose) {
                        ++p_;
                        open.pop_back();
                        want = Want::CommaOrClose;
                        break;
                    }
                    if (c == '{' || c == '[') {
                        // Tested before the push, so the deepest allowed bracket passes and the
                        // next one is reported at its own position. `decodeJson` applies the same
                        // limit.
                        if (static_cast<int>(open.size()) >= kMaxNestingDepth)
                            return fail("nesting deeper than " + std::to_string(kMaxNestingDepth) +
                                        " levels is not supported");
                        open.push_back(c);
                        ++p_;
                        want = c == '{' ? Want::KeyOrClose : Want::ValueOrClose;
                        break;
                    }
                    if (auto e = scalar(want == Want::ValueOrClose)) return e;
                    want = Want::CommaOrClose;
                    break;
            }
            // A finished top-level value ends the loop here, before `open.back()` could be read on
            // an empty stack.
            if (open.empty() && want == Want::CommaOrClose) break;
        }
        skipBlanks();
        if (p_ != t_.size()) return fail("unexpected text after the JSON value");
        return std::nullopt;
    }

private:
    void skipBlanks()
    {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) ++p_;
    }

    JsonError fail(std::string message) const
    {
        JsonError e;
        e.offset = p_;
        e.message = std::move(message);
        for (std::size_t i = 0; i < p_ && i < t_.size(); ++i) {
            const auto b = static_cast<unsigned char>(t_[i]);
            if (b == '\n') {
                ++e.line;
                e.column = 1;
            } else if ((b & 0xC0) != 0x80) {
                // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so a
                // two-byte `é` moves the column by one.
                ++e.column;
            }
        }
        return e;
    }

    // Needs `p_` inside the text. `orClose` affects just the wording of the message, since `run`
    // has already handled `]`.
    std::optional<JsonError> scalar(bool orClose)
    {
        const char c = t_[p_];
        if (c == '"') return string();
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        for (std::string_view word : {"true", "false", "null"}) {
            // What follows the word is not looked at here: `nullx` passes as `null`, and `run`
            // then reports the `x`.
            if (t_.substr(p_, word.size()) == word) {
                p_ += word.size();
                return std::nullopt;
            }
        }
        return fail(orClose ? "expected a JSON value or ']'" : "expected a JSON value");
    }

    // False at the end of the text, which also ends the digit loops in `number`.
    bool digit() const { return p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9'; }

    std::optional<JsonError> number()
    {
        if (t_[p_] == '-') ++p_;
        if (!digit()) return fail("expected a digit");
        // A leading zero stands alone. In `01` the number ends after `0`, and `run` reports the
        // `1` as unexpected.
        if (t_[p_] == '0') {
            ++p_;
        } else {
            while (digit()) ++p_;
        }
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            if (!digit()) return fail("expected a digit after '.'");
            while (digit()) ++p_;
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            if (!digit()) return fail("expected a digit in the exponent");
            while (digit()) ++p_;
        }
        return std::nullopt;
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Starts on the opening quote and, on success, leaves the cursor just after the closing one.
    // Serves both keys and values.
    std::optional<JsonError> string()
    {
        const std::size_t start = p_;
        ++p_;
        while (p_ < t_.size()) {
            // Unsigned, because `char` may be signed and bytes from 0x80 up would then be taken
            // for control characters below 0x20.
            const auto b = static_cast<unsigned char>(t_[p_]);
            if (b == '"') {
                ++p_;
                return std::nullopt;
            }
            if (b < 0x20)
                return fail(b == '\n' ? "line break inside a string (write it as \\n)"
                                      : "control character inside a string");
            if (b == '\\') {
                ++p_;
                // A backslash as the last byte is treated as an unclosed string.
                if (p_ == t_.size()) break;
                const char e = t_[p_];
                if (e == 'u') {
                    for (int i = 1; i <= 4; ++i) {
                        if (p_ + i >= t_.size() || hex(t_[p_ + i]) < 0) {
                            // Back from the `u` to the backslash, so the error points at the start
                            // of the escape.
                            p_ -= 1;
                            return fail("expected four hex digits after \\u");
                        }
                    }
                    // The `u` and its four digits.
                    p_ += 5;
                    continue;
                }
                if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    --p_;
                    return fail("unknown escape in a string");
                }
                ++p_;
                continue;
            }
            if (b < 0x80) {
                ++p_;
                continue;
            }
            // UTF-8: a lead byte and its continuation bytes, no overlong forms, no surrogates.
            int length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
            // The length test must come before the next read: from here on at least two bytes are
            // known to be there.
            if (length == 0 || p_ + length > t_.size()) return fail("invalid UTF-8 in a string");
            const auto b1 = static_cast<unsigned char>(t_[p_ + 1]);
            if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
                (b == 0xF4 && b1 >= 0x90))
                return fail("invalid UTF-8 in a string");
            for (int i = 1; i < length; ++i) {
                if ((static_cast<unsigned char>(t_[p_ + i]) & 0xC0) != 0x80) return fail("invalid UTF-8 in a string");
            }
            p_ += length;
        }
        // The fault is shown at the opening quote, which is more use than the end of the text.
        p_ = start;
        return fail("string without its closing quote");
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace

std::string JsonError::text() const
{
    return "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::optional<JsonError> findJsonError(std::string_view text) { return Checker(text).run(); }

}  // namespace classgen
