#pragma once

#include "token.h"

#include <string_view>
#include <vector>

namespace dart_format {

// Splits Dart source into tokens; comments and line breaks ride on the token that follows them.
class Tokenizer final {
public:
    explicit Tokenizer(std::string_view source) : m_src(source) {}

    // Throws SyntaxError on a malformed token (unterminated string or comment, stray character).
    TokenList tokenize();
    // One token at a time, for checking a text against a list without building a second list:
    // skipScriptTag() first, then nextToken() until it gives Eof.
    void skipScriptTag();
    Token nextToken() { return next(m_depth); }

    // Comments met so far, those inside interpolations included.
    std::size_t commentCount() const { return m_comments; }
    // Whether a string or block comment met so far runs over more than one line.
    bool sawMultiLineToken() const { return m_multiLine; }

private:
    TokenList run(bool untilCloseBrace);
    Token next(int& braceDepth);
    void skipTrivia(Token& into);
    void lexString(Token& tok, bool raw);
    void lexNumber(Token& tok);
    bool atEnd() const { return m_pos >= m_src.size(); }
    char peek(std::size_t ahead = 0) const { return m_pos + ahead < m_src.size() ? m_src[m_pos + ahead] : '\0'; }

    std::string_view m_src;
    std::size_t m_pos = 0;
    int m_pendingNewlines = 0;
    int m_depth = 0;
    std::size_t m_comments = 0;
    bool m_multiLine = false;
};

bool isReservedWord(std::string_view word);

}  // namespace dart_format
