/*
 * Paints a Scope on each byte of JSON text, with a mode stack that tells keys from values. Inside
 * an object a quote opens a key, and a colon pushes ObjectValue, in which a quote opens a value
 * string instead. A comma drops back to the object for the next key, and a closing brace leaves
 * both modes at once. Strings, comments and containers still open at a line end stay on the stack
 * for the next line.
 */
#include <array>

#include "platform/highlight/grammar.h"

// The "json" grammar: a root that holds values, objects whose keys are "attr" strings and whose values follow
// ':', arrays of values, "literal" true/false/null, C numbers and C comments. Illegal text is kept as plain text.
namespace highlight {
namespace {

using detail::Byte;
using detail::fill;

// Root has to stay 0, the kind ModeStack keeps at its bottom. Root, ObjectValue and ArrayValue
// have no case of their own in line() and share value().
enum Kind : std::uint8_t { Root, Object, ObjectValue, ArrayValue, String, Attr, BlockComment };

// Bytes that can start something in a value position; the rest is plain text.
constexpr std::array<bool, 256> makeValueStarts()
{
    std::array<bool, 256> t{};
    // Word bytes are included so that a plain run stops before a number or literal. A new case in
    // value() needs its byte in this table, or plain runs could skip it.
    for (int c = 0; c < 256; ++c) t[c] = detail::kCharBits[c] & detail::kWord;
    for (Byte c : {'"', '{', '[', '/', '-', '.', ',', '}', ']'}) t[c] = true;
    return t;
}
constexpr std::array<bool, 256> kValueStarts = makeValueStarts();

bool isLiteral(const Byte* s, std::size_t n)
{
    // n is the length of the whole word, so nullable has 8 bytes and is not taken for null.
    switch (n) {
        case 4:
            return std::memcmp(s, "true", 4) == 0 || std::memcmp(s, "null", 4) == 0;
        case 5:
            return std::memcmp(s, "false", 5) == 0;
        default:
            return false;
    }
}

class JsonGrammar final : public Highlighter::Grammar {
protected:
    void line(const Byte* s, std::size_t begin, std::size_t contentEnd, std::size_t lineEnd, Scope* out) override
    {
        std::size_t i = begin;
        while (i < lineEnd) {
            switch (stack_.top()) {
                case String:
                case Attr:
                    i = quoted(s, i, lineEnd, out, stack_.top() == String ? Scope::String : Scope::Attr);
                    break;
                case BlockComment:
                    i = blockComment(s, i, lineEnd, out);
                    break;
                case Object:
                    i = object(s, i, contentEnd, lineEnd, out);
                    break;
                default:
                    i = value(s, i, contentEnd, lineEnd, out);
                    break;
            }
        }
    }

private:
    // Handles keys and value strings alike; the opening quote was painted by the caller that
    // pushed the mode, so the first bare quote met here is the closing one. After an escape it
    // returns with the mode still open, and line() calls it again for the rest. Without a closing
    // quote the string runs on into the next line.
    std::size_t quoted(const Byte* s, std::size_t i, std::size_t end, Scope* out, Scope scope)
    {
        std::size_t j = i;
        while (j < end && s[j] != '"' && s[j] != '\\') ++j;
        if (j >= end) {
            fill(out, i, end, scope);
            return end;
        }
        if (s[j] == '\\') {
            const std::size_t k = j + detail::escapeLength(s, j, end);
            fill(out, i, k, scope);
            return k;
        }
        fill(out, i, j + 1, scope);
        stack_.pop();
        return j + 1;
    }

    std::size_t blockComment(const Byte* s, std::size_t i, std::size_t end, Scope* out)
    {
        std::size_t j = i;
        while (j + 1 < end && !(s[j] == '*' && s[j + 1] == '/')) ++j;
        if (j + 1 >= end) {
            detail::fillComment(s, out, i, end, Scope::Comment, Scope::Doctag);
            return end;
        }
        detail::fillComment(s, out, i, j + 2, Scope::Comment, Scope::Doctag);
        stack_.pop();
        return j + 2;
    }

    // A "/" in a mode that allows comments: returns the end of what it starts, or 0 when it starts nothing.
    std::size_t comment(const Byte* s, std::size_t i, std::size_t contentEnd, Scope* out)
    {
        // A slash that ends the line starts nothing. Returning 0 is unambiguous, since a real end
        // is at least i + 2.
        if (i + 1 >= contentEnd) return 0;
        if (s[i + 1] == '/') {
            const std::size_t end = detail::lineEndOfComment(s, i + 2, contentEnd);
            detail::fillComment(s, out, i, end, Scope::Comment, Scope::Doctag);
            return end;
        }
        if (s[i + 1] == '*' && stack_.push(BlockComment)) {
            fill(out, i, i + 2, Scope::Comment);
            return i + 2;
        }
        return 0;
    }

    // Reads the key side of an object. Cases that break share the ending below, which paints the
    // single byte plain; that also covers a quote or slash whose push was refused at the depth
    // limit.
    std::size_t object(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out)
    {
        switch (s[i]) {
            case '"':
                if (stack_.push(Attr)) {
                    out[i] = Scope::Attr;
                    return i + 1;
                }
                break;
            case '/':
                if (const std::size_t end = comment(s, i, contentEnd, out)) return end;
                break;
            case ':':
                // From here value() reads the text, until a comma or closing brace pops this mode
                // again.
                stack_.push(ObjectValue);
                break;
            case '}':
                stack_.pop();
                break;
            default: {
                // Stops at just the bytes that have a case above; commas, spaces and stray words
                // between keys are run over as plain text.
                std::size_t j = i + 1;
                while (j < lineEnd && s[j] != '"' && s[j] != '/' && s[j] != ':' && s[j] != '}') ++j;
                fill(out, i, j, Scope::Plain);
                return j;
            }
        }
        out[i] = Scope::Plain;
        return i + 1;
    }

    // Reads a value position at the root, after a colon or in an array. As in object(), a break
    // leads to the single plain byte at the end.
    std::size_t value(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out)
    {
        const Byte c = s[i];
        switch (c) {
            case '"':
                if (stack_.push(String)) {
                    out[i] = Scope::String;
                    return i + 1;
                }
                break;
            case '{':
                stack_.push(Object);
                break;
            case '[':
                stack_.push(ArrayValue);
                break;
            case '/':
                if (const std::size_t end = comment(s, i, contentEnd, out)) return end;
                break;
            case ',':
                // In an array or at the root the comma changes nothing, because the same mode
                // reads the next value.
                if (stack_.top() == ObjectValue) stack_.pop();
                break;
            case '}':
                // ObjectValue is pushed only by object(), so an Object lies right below it and two
                // pops close both. In {"a":1} the stack is Root, Object, ObjectValue at the brace
                // and just Root after it. In {"a":[1} the top is ArrayValue, so the brace closes
                // nothing.
                if (stack_.top() == ObjectValue) {
                    stack_.pop();
                    stack_.pop();
                }
                break;
            case ']':
                if (stack_.top() == ArrayValue) stack_.pop();
                break;
            case '-':
            case '.':
                if (const std::size_t n = detail::numberLength(s, i, contentEnd)) {
                    fill(out, i, i + n, Scope::Number);
                    return i + n;
                }
                break;
            default:
                if (detail::isWord(c)) {
                    // Digits are word bytes too, so the number has to be tried before the word is
                    // taken.
                    if (detail::isDigit(c)) {
                        if (const std::size_t n = detail::numberLength(s, i, contentEnd)) {
                            fill(out, i, i + n, Scope::Number);
                            return i + n;
                        }
                    }
                    const std::size_t j = detail::wordEnd(s, i, contentEnd);
                    fill(out, i, j, isLiteral(s + i, j - i) ? Scope::Literal : Scope::Plain);
                    return j;
                }
                {
                    std::size_t j = i + 1;
                    while (j < lineEnd && !kValueStarts[s[j]]) ++j;
                    fill(out, i, j, Scope::Plain);
                    return j;
                }
        }
        out[i] = Scope::Plain;
        return i + 1;
    }
};

}  // namespace

std::unique_ptr<Highlighter::Grammar> makeJsonGrammar() { return std::make_unique<JsonGrammar>(); }

}  // namespace highlight
