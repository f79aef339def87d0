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
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = isIdentStart(static_cast<char>(c)) || isDigit(static_cast<char>(c));
    return t;
}();
bool isIdentPart(char c) { return kIdentPart[static_cast<unsigned char>(c)]; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

constexpr std::array<std::string_view, 33> kReserved = {
    "assert", "break", "case", "catch", "class", "const", "continue", "default", "do", "else", "enum",
    "extends", "false", "final", "finally", "for", "if", "in", "is", "new", "null", "rethrow", "return",
    "super", "switch", "this", "throw", "true", "try", "var", "void", "while", "with"};

// Longest first, so the first match wins.
constexpr std::array<std::string_view, 45> kSymbols = {
    "...?", ">>>=", "<<=", "...", "?\?=", "?..", "~/=", "==", "!=", "<=", "&&", "||", "++", "--", "+=", "-=",
    "*=", "/=", "%=", "&=", "|=", "^=", "=>", "??", "?.", "..", "<<", "~/", "{", "}", "(", ")", "[", "]",
    ";", ",", ".", "=", "<", ">", "?", ":", "+", "-", "*"};
constexpr std::array<std::string_view, 9> kSingle = {"/", "%", "!", "~", "&", "|", "^", "@", "#"};

// The candidates of each table by their first character, in table order, so a lookup tries only the few
// that can match.
using ByFirstChar = std::array<std::vector<std::string_view>, 256>;

template <std::size_t N>
void addByFirstChar(ByFirstChar& table, const std::array<std::string_view, N>& words)
{
    for (std::string_view w : words)
        table[static_cast<unsigned char>(w.front())].push_back(w);
}

const ByFirstChar& reservedByFirstChar()
{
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
    if (word.empty())
        return false;
    const auto& candidates = reservedByFirstChar()[static_cast<unsigned char>(word.front())];
    return std::find(candidates.begin(), candidates.end(), word) != candidates.end();
}

void Tokenizer::skipScriptTag()
{
    if (m_src.size() >= 2 && m_src[0] == '#' && m_src[1] == '!') {
        while (!atEnd() && peek() != '\n') ++m_pos;
    }
}

TokenList Tokenizer::tokenize()
{
    skipScriptTag();
    return run(false);
}

TokenList Tokenizer::run(bool untilCloseBrace)
{
    TokenList out;
    // Room for a token per four bytes, the density of generated code: the list then never moves while it
    // grows, and untouched room costs no memory.
    if (!untilCloseBrace) out.reserve(m_src.size() / 4 + 16);
    int depth = 0;
    const std::size_t start = m_pos;
    for (;;) {
        Token t = next(depth);
        if (t.kind == TokenKind::Eof) {
            if (untilCloseBrace) throw SyntaxError("Unterminated string interpolation.", start);
            out.push_back(std::move(t));
            return out;
        }
        if (untilCloseBrace && t.kind == TokenKind::Symbol && t.text == "}" && depth < 0) {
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
    int newlines = m_pendingNewlines;
    m_pendingNewlines = 0;
    while (!atEnd()) {
        const char c = peek();
        if (c == '\n') {
            ++newlines;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++m_pos;
        } else if (c == '/' && peek(1) == '/') {
            Comment cm;
            cm.offset = m_pos;
            cm.isLine = true;
            cm.newlinesBefore = newlines;
            // Doc comments follow the code's indentation; other comments at column 0 stay there.
            cm.atColumnZero = (m_pos == 0 || m_src[m_pos - 1] == '\n') && m_src.substr(m_pos, 3) != "///";
            newlines = 0;
            const std::size_t b = m_pos;
            while (!atEnd() && peek() != '\n') ++m_pos;
            std::size_t e = m_pos;
            while (e > b && (m_src[e - 1] == '\r' || m_src[e - 1] == ' ' || m_src[e - 1] == '\t')) --e;
            cm.text = std::string(m_src.substr(b, e - b));
            ++m_comments;
            into.comments.push_back(std::move(cm));
        } else if (c == '/' && peek(1) == '*') {
            Comment cm;
            cm.offset = m_pos;
            cm.newlinesBefore = newlines;
            cm.atColumnZero = m_pos == 0 || m_src[m_pos - 1] == '\n';
            newlines = 0;
            const std::size_t b = m_pos;
            m_pos += 2;
            int nest = 1;
            while (nest > 0) {
                if (atEnd()) throw SyntaxError("Unterminated multi-line comment.", b);
                if (peek() == '/' && peek(1) == '*') {
                    ++nest;
                    m_pos += 2;
                } else if (peek() == '*' && peek(1) == '/') {
                    --nest;
                    m_pos += 2;
                } else {
                    ++m_pos;
                }
            }
            cm.text = std::string(m_src.substr(b, m_pos - b));
            if (cm.text.find('\n') != std::string::npos) m_multiLine = true;
            ++m_comments;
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
    tok.offset = m_pos;
    if (atEnd()) {
        tok.kind = TokenKind::Eof;
        tok.end = m_pos;
        return tok;
    }
    const char c = peek();
    if ((c == 'r') && (peek(1) == '\'' || peek(1) == '"')) {
        ++m_pos;
        lexString(tok, true);
    } else if (c == '\'' || c == '"') {
        lexString(tok, false);
    } else if (isIdentStart(c)) {
        const std::size_t b = m_pos;
        const char* const data = m_src.data();
        const std::size_t size = m_src.size();
        std::size_t p = m_pos + 1;
        while (p < size && isIdentPart(data[p])) ++p;
        m_pos = p;
        tok.text = std::string_view(data + b, p - b);
        tok.kind = isReservedWord(tok.text) ? TokenKind::Keyword : TokenKind::Identifier;
    } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        lexNumber(tok);
    } else {
        tok.kind = TokenKind::Symbol;
        bool matched = false;
        for (std::string_view s : symbolsByFirstChar()[static_cast<unsigned char>(c)]) {
            if (m_src.compare(m_pos, s.size(), s) == 0) {
                tok.text = s;
                m_pos += s.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Operators that end in '=' are glued on here ("/=", "%=", ...), the others stand alone.
            std::string msg = "Illegal character '";
            const unsigned char uc = static_cast<unsigned char>(c);
            if (uc >= 0x20 && uc < 0x7f) msg += c; else msg = "Illegal character (byte " + std::to_string(uc) + ")";
            if (uc >= 0x20 && uc < 0x7f) msg += "'";
            throw SyntaxError(msg + ".", m_pos);
        }
        // "/" "%" "!" etc. followed by '=' form compound operators.
        if ((isOneOf(tok.text, '/') || isOneOf(tok.text, '%') || isOneOf(tok.text, '&') || isOneOf(tok.text, '|')
             || isOneOf(tok.text, '^') || isOneOf(tok.text, '!')) && peek() == '=') {
            ++m_pos;
            tok.text = m_src.substr(tok.offset, m_pos - tok.offset);
        }
        if (isOneOf(tok.text, '>') && peek() == '=') {
            tok.text = ">=";
            ++m_pos;
        }
        if (isOneOf(tok.text, '{')) ++braceDepth;
        if (isOneOf(tok.text, '}')) --braceDepth;
    }
    tok.end = m_pos;
    return tok;
}

void Tokenizer::lexNumber(Token& tok)
{
    tok.kind = TokenKind::Number;
    const std::size_t b = m_pos;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        m_pos += 2;
        if (!isHex(peek())) throw SyntaxError("A hexadecimal digit is expected.", m_pos);
        while (isHex(peek())) ++m_pos;
    } else {
        while (isDigit(peek())) ++m_pos;
        if (peek() == '.' && isDigit(peek(1))) {
            ++m_pos;
            while (isDigit(peek())) ++m_pos;
        }
        if (peek() == 'e' || peek() == 'E') {
            std::size_t p = m_pos + 1;
            if (p < m_src.size() && (m_src[p] == '+' || m_src[p] == '-')) ++p;
            if (p < m_src.size() && isDigit(m_src[p])) {
                m_pos = p;
                while (isDigit(peek())) ++m_pos;
            } else {
                throw SyntaxError("Numbers in exponential notation should always contain an exponent (an integer number with an optional sign).", m_pos);
            }
        }
    }
    tok.text = m_src.substr(b, m_pos - b);
}

void Tokenizer::lexString(Token& tok, bool raw)
{
    tok.kind = TokenKind::String;
    const std::size_t b = raw ? m_pos - 1 : m_pos;
    const char q = peek();
    const bool triple = peek(1) == q && peek(2) == q;
    m_pos += triple ? 3 : 1;
    std::string piece(m_src.substr(b, m_pos - b));
    bool hasInterp = false;
    for (;;) {
        if (atEnd()) throw SyntaxError("Unterminated string literal.", b);
        const char c = peek();
        if (!triple && (c == '\n' || c == '\r')) throw SyntaxError("Unterminated string literal.", b);
        if (c == q && (!triple || (peek(1) == q && peek(2) == q))) {
            const std::size_t n = triple ? 3 : 1;
            piece += m_src.substr(m_pos, n);
            m_pos += n;
            break;
        }
        if (c == '\n') tok.isMultiline = m_multiLine = true;
        if (c == '\\' && !raw) {
            if (m_pos + 1 >= m_src.size()) throw SyntaxError("Unterminated string literal.", b);
            // Keep an escaped character whole, even when it is a multi-byte one.
            std::size_t n = 2;
            const unsigned char next = static_cast<unsigned char>(m_src[m_pos + 1]);
            if (next >= 0xC0) {
                while (m_pos + n < m_src.size() && (static_cast<unsigned char>(m_src[m_pos + n]) & 0xC0) == 0x80) ++n;
            }
            if (!triple && (next == '\n' || next == '\r')) throw SyntaxError("Unterminated string literal.", b);
            piece += m_src.substr(m_pos, n);
            m_pos += n;
            continue;
        }
        if (c == '$' && !raw) {
            if (peek(1) == '{') {
                hasInterp = true;
                tok.pieces.push_back({piece, nullptr, false});
                piece.clear();
                m_pos += 2;
                const int savedNewlines = m_pendingNewlines;
                m_pendingNewlines = 0;
                auto inner = std::make_shared<TokenList>(run(true));
                m_pendingNewlines = savedNewlines;
                StringPiece ip;
                ip.tokens = inner;
                ip.isInterpolation = true;
                tok.pieces.push_back(std::move(ip));
                continue;
            }
            if (isIdentStart(peek(1)) && peek(1) != '$') {
                piece += '$';
                ++m_pos;
                while (!atEnd() && isIdentPart(peek()) && peek() != '$') {
                    piece += peek();
                    ++m_pos;
                }
                continue;
            }
            throw SyntaxError("Expected an identifier.", m_pos + 1);
        }
        piece += c;
        ++m_pos;
    }
    if (hasInterp) tok.pieces.push_back({piece, nullptr, false});
    tok.text = m_src.substr(b, m_pos - b);
}

}  // namespace dart_format
