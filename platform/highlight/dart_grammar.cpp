/*
 * Paints a Scope on each byte of Dart text, one line at a time, following a stack of open modes.
 * line() hands the current position to the method for the mode on top, which paints a stretch, may
 * push or pop a mode, and returns where to go on. A string, block comment or class header still
 * open at the line end stays on the stack, so the next line resumes inside it. Strings and ${...}
 * can nest in each other.
 */
#include <array>

#include "platform/highlight/dart_keywords.h"
#include "platform/highlight/grammar.h"

// The "dart" grammar: eight kinds of string (raw or not, ' or ", single or triple) with $name and ${...}
// interpolation, line, block and doc comments (doc comment text shown as plain comment), class headers up to
// their "{", C numbers, @annotations and the Dart keywords and built-in types.
namespace highlight {
namespace {

using detail::Byte;
using detail::fill;

// The order carries meaning: the string kinds come last, the raw ones first among them, because
// isStringKind() and isRaw() compare ranges. Root has to stay 0, the kind ModeStack keeps at its
// bottom.
enum Kind : std::uint8_t {
    Root,
    ClassHeader,
    BlockComment,
    Braced,
    RawTripleSq,
    RawTripleDq,
    RawSq,
    RawDq,
    TripleSq,
    TripleDq,
    Sq,
    Dq,
};

bool isStringKind(std::uint8_t kind) { return kind >= RawTripleSq; }
bool isRaw(std::uint8_t kind) { return kind >= RawTripleSq && kind <= RawDq; }
bool isTriple(std::uint8_t kind)
{
    return kind == RawTripleSq || kind == RawTripleDq || kind == TripleSq || kind == TripleDq;
}
Byte quoteOf(std::uint8_t kind)
{
    return (kind == RawTripleSq || kind == RawSq || kind == TripleSq || kind == Sq) ? '\'' : '"';
}
bool isQuote(Byte c) { return c == '\'' || c == '"'; }

// Marks the bytes at which root() has something to try; its plain run skips the others in one go.
// A new branch in root() needs its first byte set here, or a plain run could swallow it.
constexpr std::array<bool, 256> makeRootStarts()
{
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = (detail::kCharBits[c] & (detail::kAlpha | detail::kDigit)) != 0;
    for (Byte c : {'\'', '"', '/', '-', '.', '@'}) t[c] = true;
    return t;
}
constexpr std::array<bool, 256> kRootStarts = makeRootStarts();

// A length of 0 means that no string opens; otherwise it counts the r prefix and the opening
// quotes, so r''' gives 4.
struct StringStart {
    std::uint8_t kind = 0;
    std::size_t length = 0;
};

// Which string opens at i, trying the variants in highlight.js's order (raw before plain, triple before single).
StringStart stringAt(const Byte* s, std::size_t i, std::size_t end)
{
    std::size_t q = i;
    const bool raw = s[i] == 'r';
    if (raw) ++q;
    if (q >= end || !isQuote(s[q])) return {};
    const Byte quote = s[q];
    // All three quotes must fit before end. With '' at the end of a line the result is a
    // single-quoted string of length 1, which the second quote then closes.
    const bool triple = q + 2 < end && s[q + 1] == quote && s[q + 2] == quote;
    const bool single = quote == '\'';
    std::uint8_t kind;
    if (raw)
        kind = triple ? (single ? RawTripleSq : RawTripleDq) : (single ? RawSq : RawDq);
    else
        kind = triple ? (single ? TripleSq : TripleDq) : (single ? Sq : Dq);
    return {kind, (q - i) + (triple ? 3 : 1)};
}

// End of a word that starts at i, leaving out a last "r" that opens a raw string.
std::size_t wordEndBeforeRawString(const Byte* s, std::size_t i, std::size_t end, bool* cut)
{
    std::size_t j = detail::wordEnd(s, i, end);
    *cut = false;
    // In bar'x' the word ends at 3 and the r at 2 touches a quote, so the word is cut to ba and
    // the r is left to open a raw string. A word that is just r stays whole, which keeps the
    // result past i.
    if (j - 1 > i && s[j - 1] == 'r' && j < end && isQuote(s[j])) {
        --j;
        *cut = true;
    }
    return j;
}

bool wordIs(const Byte* s, std::size_t i, std::size_t j, std::string_view word)
{
    return j - i == word.size() && std::memcmp(s + i, word.data(), word.size()) == 0;
}

// \b(words)(?!\.)(?=\b|\s) at i, not preceded by "." (highlight.js skips such matches).
std::size_t beginKeywordAt(const Byte* s, std::size_t i, std::size_t end, std::string_view a, std::string_view b)
{
    // Returning 0 can stand for no match because a real end lies past i. foo.class fails here,
    // classes fails the whole-word comparison, and class.x fails on the dot after it.
    if (detail::prevIsWord(s, i) || (i > 0 && s[i - 1] == '.')) return 0;
    const std::size_t j = detail::wordEnd(s, i, end);
    if (!wordIs(s, i, j, a) && !wordIs(s, i, j, b)) return 0;
    if (j < end && s[j] == '.') return 0;
    return j;
}

// Each mode method must return a position past i, or line() would never finish. When push()
// refuses at the depth limit, the opener falls through to the later branches and is painted like
// other text.
class DartGrammar final : public Highlighter::Grammar {
protected:
    void line(const Byte* s, std::size_t begin, std::size_t contentEnd, std::size_t lineEnd, Scope* out) override
    {
        std::size_t i = begin;
        // Runs to lineEnd, not contentEnd, so the line break gets a scope too. The top is read
        // again on each turn because the last method may have changed it.
        while (i < lineEnd) {
            const std::uint8_t top = stack_.top();
            if (isStringKind(top))
                i = string(s, i, contentEnd, lineEnd, out, top);
            else if (top == Root)
                i = root(s, i, contentEnd, lineEnd, out);
            else if (top == Braced)
                i = braced(s, i, contentEnd, lineEnd, out);
            else if (top == ClassHeader)
                i = classHeader(s, i, contentEnd, lineEnd, out);
            else
                i = blockComment(s, i, lineEnd, out);
        }
    }

private:
    // Moves i past the opening quotes only on success; on false neither i nor the stack has
    // changed, so the caller can try another reading of the byte.
    bool openString(const Byte* s, std::size_t& i, std::size_t end, Scope* out, Scope scope)
    {
        const StringStart start = stringAt(s, i, end);
        if (!start.length || !stack_.push(start.kind)) return false;
        fill(out, i, i + start.length, scope);
        i += start.length;
        return true;
    }

    std::size_t root(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out)
    {
        const Byte c = s[i];
        // Comes before the word branch, since r is also a letter. An r with no quote after it
        // falls through and is read as a word.
        if (c == 'r' || isQuote(c)) {
            if (openString(s, i, contentEnd, out, Scope::String)) return i;
        }
        if (c == '/' && i + 1 < contentEnd) {
            if (s[i + 1] == '*' && stack_.push(BlockComment)) {
                fill(out, i, i + 2, Scope::Comment);
                return i + 2;
            }
            if (s[i + 1] == '/') {
                const bool doc = i + 2 < contentEnd && s[i + 2] == '/';
                const std::size_t end = detail::lineEndOfComment(s, i + 2, contentEnd);
                if (doc)
                    fill(out, i, end, Scope::Comment);
                else
                    detail::fillComment(s, out, i, end, Scope::Comment, Scope::Doctag);
                return end;
            }
        }
        if (detail::isAlpha(c)) {
            if (c == 'c' || c == 'i') {
                if (const std::size_t j = beginKeywordAt(s, i, contentEnd, "class", "interface")) {
                    if (stack_.push(ClassHeader)) {
                        fill(out, i, j, Scope::ClassKeyword);
                        return j;
                    }
                }
            }
            bool cut;
            std::size_t j = wordEndBeforeRawString(s, i, contentEnd, &cut);
            // int? is looked up with its question mark, as the table holds such forms of the
            // built-in types; var? is not in it and becomes plain.
            if (!cut && j < contentEnd && s[j] == '?') ++j;
            const Scope scope = detail::dartKeyword(std::string_view(reinterpret_cast<const char*>(s + i), j - i));
            fill(out, i, j, scope);
            return j;
        }
        if (c == '-' || c == '.' || detail::isDigit(c)) {
            if (const std::size_t n = detail::numberLength(s, i, contentEnd)) {
                fill(out, i, i + n, Scope::Number);
                return i + n;
            }
        }
        if (c == '@' && i + 1 < contentEnd && detail::isAlpha(s[i + 1])) {
            std::size_t j = i + 1;
            while (j < contentEnd && detail::isAlpha(s[j])) ++j;
            fill(out, i, j, Scope::Meta);
            return j;
        }
        std::size_t j = i + 1;
        while (j < lineEnd && !kRootStarts[s[j]]) ++j;
        fill(out, i, j, Scope::Plain);
        return j;
    }

    // Follows a class header up to its {, over line ends if need be, then goes back to the mode
    // below. In class A extends B { the names become Title, extends becomes ClassKeyword and the
    // spaces between become Class.
    std::size_t classHeader(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out)
    {
        const Byte c = s[i];
        if (c == '{') {
            stack_.pop();
            out[i] = Scope::Plain;
            return i + 1;
        }
        if (detail::isAlpha(c) || c == '_') {
            if (c == 'e' || c == 'i') {
                if (const std::size_t j = beginKeywordAt(s, i, contentEnd, "extends", "implements")) {
                    fill(out, i, j, Scope::ClassKeyword);
                    return j;
                }
            }
            const std::size_t j = detail::wordEnd(s, i, contentEnd);
            fill(out, i, j, Scope::Title);
            return j;
        }
        std::size_t j = i + 1;
        while (j < lineEnd && s[j] != '{' && s[j] != '_' && !detail::isAlpha(s[j])) ++j;
        fill(out, i, j, Scope::Class);
        return j;
    }

    // Reads the code inside ${...}; the first } met in this mode closes it and goes back to the
    // string below. Strings and numbers are tried before words because r and digits are word bytes
    // too.
    std::size_t braced(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out)
    {
        const Byte c = s[i];
        if (c == '}') {
            stack_.pop();
            out[i] = Scope::Subst;
            return i + 1;
        }
        if (c == 'r' || isQuote(c)) {
            if (openString(s, i, contentEnd, out, Scope::SubstString)) return i;
        }
        if (c == '-' || c == '.' || detail::isDigit(c)) {
            if (const std::size_t n = detail::numberLength(s, i, contentEnd)) {
                fill(out, i, i + n, Scope::SubstNumber);
                return i + n;
            }
        }
        if (detail::isWord(c)) {
            bool cut;
            const std::size_t j = wordEndBeforeRawString(s, i, contentEnd, &cut);
            const bool keyword =
                detail::isDartSubstKeyword(std::string_view(reinterpret_cast<const char*>(s + i), j - i));
            fill(out, i, j, keyword ? Scope::SubstKeyword : Scope::Subst);
            return j;
        }
        // Has to stop at each byte that a branch above can start on, or a nested string, a number
        // or the closing brace would be painted over.
        std::size_t j = i + 1;
        while (j < lineEnd && s[j] != '}' && !isQuote(s[j]) && !detail::isWord(s[j]) && s[j] != '-' && s[j] != '.') ++j;
        fill(out, i, j, Scope::Subst);
        return j;
    }

    // Paints up to the closing quote, an interpolation or the line end, whichever comes first. For
    // 'a$b' one call paints a and $b and leaves the mode open, and the next call finds the closing
    // quote. A single-quoted string left open also goes on in the next line.
    std::size_t string(const Byte* s, std::size_t i, std::size_t contentEnd, std::size_t lineEnd, Scope* out,
                       std::uint8_t kind)
    {
        // Strings inside and outside ${...} share the same kinds, so the mode below decides the
        // scope.
        const Scope scope = stack_.below() == Braced ? Scope::SubstString : Scope::String;
        const Byte quote = quoteOf(kind);
        const bool raw = isRaw(kind);
        const bool triple = isTriple(kind);
        std::size_t j = i;
        while (j < lineEnd) {
            const Byte c = s[j];
            if (c == quote) {
                if (!triple || (j + 2 < lineEnd && s[j + 1] == quote && s[j + 2] == quote)) {
                    const std::size_t end = j + (triple ? 3 : 1);
                    fill(out, i, end, scope);
                    stack_.pop();
                    return end;
                }
            } else if (!raw && c == '\\') {
                // Skipping the escape whole keeps an escaped quote from ending the string and an
                // escaped $ from starting an interpolation.
                j += detail::escapeLength(s, j, lineEnd);
                continue;
            } else if (!raw && c == '$' && j + 1 < contentEnd) {
                if (detail::isWord(s[j + 1])) {
                    fill(out, i, j, scope);
                    const std::size_t end = detail::wordEnd(s, j + 1, contentEnd);
                    fill(out, j, end, Scope::Subst);
                    return end;
                }
                if (s[j + 1] == '{' && stack_.push(Braced)) {
                    fill(out, i, j, scope);
                    fill(out, j, j + 2, Scope::Subst);
                    return j + 2;
                }
            }
            ++j;
        }
        fill(out, i, lineEnd, scope);
        return lineEnd;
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
};

}  // namespace

std::unique_ptr<Highlighter::Grammar> makeDartGrammar() { return std::make_unique<DartGrammar>(); }

}  // namespace highlight
