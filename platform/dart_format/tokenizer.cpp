/*
 * Cuts Dart source into tokens, moving one cursor, pos_, forward through the text. For each token,
 * next first lets skipTrivia attach the preceding comments and line breaks, then picks a string,
 * identifier, number or symbol by the first character. A "${" inside a string recurses: lexString
 * calls interpolation, which calls next until the matching brace and hands back a token list of
 * its own. Malformed input throws SyntaxError with an offset into the source.
 */
#include "tokenizer.h"

#include "syntax_error.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dart_format {

namespace {

constexpr bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Generated names run to hundreds of characters, so the identifier scan is a table lookup per character.
constexpr std::array<bool, 256> kIdentPart = [] {
    // Bytes from 0x80 up stay false, so a non-ASCII character ends an identifier.
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = isIdentStart(static_cast<char>(c)) || isDigit(static_cast<char>(c));
    return t;
}();
// The cast matters where char is signed: a byte above 0x7f would otherwise give a negative index.
bool isIdentPart(char c) { return kIdentPart[static_cast<unsigned char>(c)]; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Words left out of this table, such as "import" or "async", come out as Identifier tokens, so
// Token::is does not match them.
constexpr std::array<std::string_view, 33> kReserved = {
    "assert",  "break", "case",   "catch",   "class", "const", "continue", "default", "do",   "else",  "enum",
    "extends", "false", "final",  "finally", "for",   "if",    "in",       "is",      "new",  "null",  "rethrow",
    "return",  "super", "switch", "this",    "throw", "true",  "try",      "var",     "void", "while", "with"};

// Longest first, so the first match wins.
constexpr std::array<std::string_view, 45> kSymbols = {
    "...?", ">>>=", "<<=", "...", "?\?=", "?..", "~/=", "==", "!=", "<=", "&&", "||", "++", "--", "+=",
    "-=",   "*=",   "/=",  "%=",  "&=",   "|=",  "^=",  "=>", "??", "?.", "..", "<<", "~/", "{",  "}",
    "(",    ")",    "[",   "]",   ";",    ",",   ".",   "=",  "<",  ">",  "?",  ":",  "+",  "-",  "*"};
constexpr std::array<std::string_view, 9> kSingle = {"/", "%", "!", "~", "&", "|", "^", "@", "#"};

// The candidates of each table by their first character, in table order, so a lookup tries only the few
// that can match.
using ByFirstChar = std::array<std::vector<std::string_view>, 256>;

template <std::size_t N>
void addByFirstChar(ByFirstChar& table, const std::array<std::string_view, N>& words)
{
    for (std::string_view w : words) table[static_cast<unsigned char>(w.front())].push_back(w);
}

const ByFirstChar& reservedByFirstChar()
{
    // Built on the first call and then shared; the views in it point at string literals, which
    // last as long as the program.
    static const ByFirstChar table = [] {
        ByFirstChar t;
        addByFirstChar(t, kReserved);
        return t;
    }();
    return table;
}

// Symbols before single characters, each longest first, as the lexer must try them.
const ByFirstChar& symbolsByFirstChar()
{
    static const ByFirstChar table = [] {
        ByFirstChar t;
        addByFirstChar(t, kSymbols);
        addByFirstChar(t, kSingle);
        return t;
    }();
    return table;
}

bool isOneOf(std::string_view text, char c) { return text.size() == 1 && text[0] == c; }

}  // namespace

bool isReservedWord(std::string_view word)
{
    // front() on an empty view is undefined, so this check has to come first.
    if (word.empty()) return false;
    const auto& candidates = reservedByFirstChar()[static_cast<unsigned char>(word.front())];
    return std::find(candidates.begin(), candidates.end(), word) != candidates.end();
}

// Must run before the first token, since it tests the start of the source and not pos_. It stops
// at the line break without consuming it, so the first token still counts that break.
void Tokenizer::skipScriptTag()
{
    if (src_.size() >= 2 && src_[0] == '#' && src_[1] == '!') {
        while (!atEnd() && peek() != '\n') ++pos_;
    }
}

// Starts just after "${" with depth 0. In "${ {1}.length }" the inner braces take depth to 1 and
// back to 0, and the last one takes it to -1, which ends the expression. Braces inside a nested
// string do not disturb the count, because that string is lexed as a single token.
TokenList Tokenizer::interpolation()
{
    TokenList out;
    int depth = 0;
    const std::size_t start = pos_;
    for (;;) {
        Token t = next(depth);
        if (t.kind == TokenKind::Eof) throw SyntaxError("Unterminated string interpolation.", start);
        if (t.kind == TokenKind::Symbol && t.text == "}" && depth < 0) {
            // The closing brace is replaced by an empty Eof that takes over its comments and line
            // breaks; otherwise a comment standing just before the brace would be lost.
            Token eof;
            eof.kind = TokenKind::Eof;
            eof.offset = t.offset;
            eof.end = t.offset;
            eof.comments = std::move(t.comments);
            eof.newlinesBefore = t.newlinesBefore;
            out.push_back(std::move(eof));
            return out;
        }
        out.push_back(std::move(t));
    }
}

void Tokenizer::skipTrivia(Token& into)
{
    // Counts line breaks since the last token or comment. For "a;", a blank line, "// x" and then
    // "b" on the next line, the comment gets 2 and b gets 1.
    int newlines = pendingNewlines_;
    pendingNewlines_ = 0;
    while (!atEnd()) {
        const char c = peek();
        if (c == '\n') {
            ++newlines;
            ++pos_;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && peek(1) == '/') {
            Comment cm;
            cm.offset = pos_;
            cm.isLine = true;
            cm.newlinesBefore = newlines;
            // Doc comments follow the code's indentation; other comments at column 0 stay there.
            cm.atColumnZero = (pos_ == 0 || src_[pos_ - 1] == '\n') && src_.substr(pos_, 3) != "///";
            newlines = 0;
            const std::size_t b = pos_;
            while (!atEnd() && peek() != '\n') ++pos_;
            // Trailing blanks are left out of the text, and so is the '\r' of a CRLF line end. The
            // '\n' itself is not consumed, so the main loop counts it for whatever comes next.
            std::size_t e = pos_;
            while (e > b && (src_[e - 1] == '\r' || src_[e - 1] == ' ' || src_[e - 1] == '\t')) --e;
            cm.text = std::string(src_.substr(b, e - b));
            ++comments_;
            into.comments.push_back(std::move(cm));
        } else if (c == '/' && peek(1) == '*') {
            Comment cm;
            cm.offset = pos_;
            cm.newlinesBefore = newlines;
            cm.atColumnZero = pos_ == 0 || src_[pos_ - 1] == '\n';
            newlines = 0;
            const std::size_t b = pos_;
            pos_ += 2;
            int nest = 1;
            while (nest > 0) {
                if (atEnd()) throw SyntaxError("Unterminated multi-line comment.", b);
                if (peek() == '/' && peek(1) == '*') {
                    ++nest;
                    pos_ += 2;
                } else if (peek() == '*' && peek(1) == '/') {
                    --nest;
                    pos_ += 2;
                } else {
                    ++pos_;
                }
            }
            cm.text = std::string(src_.substr(b, pos_ - b));
            // Breaks inside the comment are not added to newlines, which measures only the gaps
            // around it; they set the same flag as a multi-line string.
            if (cm.text.find('\n') != std::string::npos) multiLine_ = true;
            ++comments_;
            into.comments.push_back(std::move(cm));
        } else {
            break;
        }
    }
    into.newlinesBefore = newlines;
}

Token Tokenizer::next(int& braceDepth)
{
    Token tok;
    skipTrivia(tok);
    tok.offset = pos_;
    if (atEnd()) {
        tok.kind = TokenKind::Eof;
        tok.end = pos_;
        return tok;
    }
    const char c = peek();
    // Tested before identifiers, since 'r' could also start a name. pos_ moves on to the quote,
    // while tok.offset still points at the 'r'.
    if ((c == 'r') && (peek(1) == '\'' || peek(1) == '"')) {
        ++pos_;
        lexString(tok, true);
    } else if (c == '\'' || c == '"') {
        lexString(tok, false);
    } else if (isIdentStart(c)) {
        const std::size_t b = pos_;
        const char* const data = src_.data();
        const std::size_t size = src_.size();
        std::size_t p = pos_ + 1;
        while (p < size && isIdentPart(data[p])) ++p;
        pos_ = p;
        // A view into the source, not a copy, so the token depends on the source staying alive.
        tok.text = std::string_view(data + b, p - b);
        tok.kind = isReservedWord(tok.text) ? TokenKind::Keyword : TokenKind::Identifier;
    } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        lexNumber(tok);
    } else {
        tok.kind = TokenKind::Symbol;
        bool matched = false;
        for (std::string_view s : symbolsByFirstChar()[static_cast<unsigned char>(c)]) {
            if (src_.compare(pos_, s.size(), s) == 0) {
                tok.text = s;
                pos_ += s.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Operators that end in '=' are glued on here ("/=", "%=", ...), the others stand alone.
            std::string msg = "Illegal character '";
            // Only printable ASCII is quoted in the message. Anything else is given as a byte
            // value, so a stray "é" in UTF-8 is reported as byte 195 and the message never holds
            // half a character.
            const unsigned char uc = static_cast<unsigned char>(c);
            if (uc >= 0x20 && uc < 0x7f)
                msg += c;
            else
                msg = "Illegal character (byte " + std::to_string(uc) + ")";
            if (uc >= 0x20 && uc < 0x7f) msg += "'";
            throw SyntaxError(msg + ".", pos_);
        }
        // "/" "%" "!" etc. followed by '=' form compound operators.
        if ((isOneOf(tok.text, '/') || isOneOf(tok.text, '%') || isOneOf(tok.text, '&') || isOneOf(tok.text, '|') ||
             isOneOf(tok.text, '^') || isOneOf(tok.text, '!')) &&
            peek() == '=') {
            ++pos_;
            tok.text = src_.substr(tok.offset, pos_ - tok.offset);
        }
        // ">=" is glued here because kSymbols does not list it. ">>" is not listed either, so the
        // end of "List<List<int>>" gives two separate ">" tokens, one for each type argument list.
        if (isOneOf(tok.text, '>') && peek() == '=') {
            tok.text = ">=";
            ++pos_;
        }
        if (isOneOf(tok.text, '{')) ++braceDepth;
        if (isOneOf(tok.text, '}')) --braceDepth;
    }
    tok.end = pos_;
    return tok;
}

void Tokenizer::lexNumber(Token& tok)
{
    tok.kind = TokenKind::Number;
    const std::size_t b = pos_;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        pos_ += 2;
        if (!isHex(peek())) throw SyntaxError("A hexadecimal digit is expected.", pos_);
        while (isHex(peek())) ++pos_;
    } else {
        while (isDigit(peek())) ++pos_;
        // A dot belongs to the number only when a digit follows: "1.5" is one token, but
        // "1..abs()" gives "1" and then "..".
        if (peek() == '.' && isDigit(peek(1))) {
            ++pos_;
            while (isDigit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            // p looks past the sign before pos_ moves, so for "1e+" the error points at the 'e'.
            std::size_t p = pos_ + 1;
            if (p < src_.size() && (src_[p] == '+' || src_[p] == '-')) ++p;
            if (p < src_.size() && isDigit(src_[p])) {
                pos_ = p;
                while (isDigit(peek())) ++pos_;
            } else {
                throw SyntaxError(
                    "Numbers in exponential notation should always contain an exponent (an integer number with an "
                    "optional sign).",
                    pos_);
            }
        }
    }
    tok.text = src_.substr(b, pos_ - b);
}

void Tokenizer::lexString(Token& tok, bool raw)
{
    tok.kind = TokenKind::String;
    // For a raw string the text starts one character back, to take in the 'r' that next stepped
    // over.
    const std::size_t b = raw ? pos_ - 1 : pos_;
    const char q = peek();
    // An empty '' is followed by something other than a third quote, so it opens as a plain string
    // and closes at once.
    const bool triple = peek(1) == q && peek(2) == q;
    pos_ += triple ? 3 : 1;
    // Collects source text, quotes included, up to the next interpolation. 'a${b}c' gives the
    // pieces "'a", the tokens of b, and "c'".
    std::string piece(src_.substr(b, pos_ - b));
    bool hasInterp = false;
    for (;;) {
        if (atEnd()) throw SyntaxError("Unterminated string literal.", b);
        const char c = peek();
        if (!triple && (c == '\n' || c == '\r')) throw SyntaxError("Unterminated string literal.", b);
        if (c == q && (!triple || (peek(1) == q && peek(2) == q))) {
            const std::size_t n = triple ? 3 : 1;
            piece += src_.substr(pos_, n);
            pos_ += n;
            break;
        }
        if (c == '\n') tok.isMultiline = multiLine_ = true;
        // An escape is copied here as a unit, so an escaped quote or '$' never reaches the tests
        // for a closing quote or an interpolation. In a raw string the backslash is ordinary text.
        if (c == '\\' && !raw) {
            if (pos_ + 1 >= src_.size()) throw SyntaxError("Unterminated string literal.", b);
            // Keep an escaped character whole, even when it is a multi-byte one.
            std::size_t n = 2;
            const unsigned char next = static_cast<unsigned char>(src_[pos_ + 1]);
            // From 0xC0 up the byte leads a UTF-8 sequence, and the loop takes its continuation
            // bytes (10xxxxxx): a backslash before "é" gives n = 3.
            if (next >= 0xC0) {
                while (pos_ + n < src_.size() && (static_cast<unsigned char>(src_[pos_ + n]) & 0xC0) == 0x80) ++n;
            }
            if (!triple && (next == '\n' || next == '\r')) throw SyntaxError("Unterminated string literal.", b);
            piece += src_.substr(pos_, n);
            pos_ += n;
            continue;
        }
        if (c == '$' && !raw) {
            if (peek(1) == '{') {
                hasInterp = true;
                tok.pieces.push_back({piece, nullptr, false});
                piece.clear();
                pos_ += 2;
                // skipTrivia takes and clears this count, so the tokens inside start from zero and
                // the outer value is put back afterwards.
                const int savedNewlines = pendingNewlines_;
                pendingNewlines_ = 0;
                auto inner = std::make_shared<TokenList>(interpolation());
                pendingNewlines_ = savedNewlines;
                StringPiece ip;
                ip.tokens = inner;
                ip.isInterpolation = true;
                tok.pieces.push_back(std::move(ip));
                continue;
            }
            if (isIdentStart(peek(1)) && peek(1) != '$') {
                piece += '$';
                ++pos_;
                // isIdentPart accepts '$', but here it has to end the name: in '$a$b' the second
                // '$' goes back to the main loop and starts a name of its own. Such short forms
                // stay in the raw text and make no piece.
                while (!atEnd() && isIdentPart(peek()) && peek() != '$') {
                    piece += peek();
                    ++pos_;
                }
                continue;
            }
            throw SyntaxError("Expected an identifier.", pos_ + 1);
        }
        piece += c;
        ++pos_;
    }
    // Without a "${" the pieces stay empty and tok.text alone describes the string. Otherwise the
    // last piece is added even if it holds just the closing quote.
    if (hasInterp) tok.pieces.push_back({piece, nullptr, false});
    tok.text = src_.substr(b, pos_ - b);
}

}  // namespace dart_format
