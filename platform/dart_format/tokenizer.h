#pragma once

#include "token.h"

#include <string_view>
#include <vector>

namespace dart_format {

// Splits Dart source into tokens; comments and line breaks ride on the token that follows them.
class Tokenizer final {
public:
    explicit Tokenizer(std::string_view source) : src_(source) {}

    // One token at a time: skipScriptTag() first, then nextToken() until it gives Eof. Throws SyntaxError
    // on a malformed token (unterminated string or comment, stray character).
    void skipScriptTag();
    Token nextToken() { return next(depth_); }

    // Comments met so far, those inside interpolations included.
    std::size_t commentCount() const { return comments_; }
    // Whether a string or block comment met so far runs over more than one line.
    bool sawMultiLineToken() const { return multiLine_; }

private:
    TokenList interpolation();  // the tokens of "${...}" up to its "}", which becomes an Eof
    Token next(int& braceDepth);
    void skipTrivia(Token& into);
    void lexString(Token& tok, bool raw);
    void lexNumber(Token& tok);
    bool atEnd() const { return pos_ >= src_.size(); }
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }

    std::string_view src_;
    std::size_t pos_ = 0;
    int pendingNewlines_ = 0;
    int depth_ = 0;
    std::size_t comments_ = 0;
    bool multiLine_ = false;
};

bool isReservedWord(std::string_view word);

}  // namespace dart_format
