#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dart_format {

enum class TokenKind : unsigned char { Identifier, Keyword, Number, String, Symbol, Eof };

struct Comment {
    std::string text;
    bool isLine = false;        // "//" comment (runs to the end of its line)
    int newlinesBefore = 0;     // line breaks between the previous token/comment and this comment
    bool atColumnZero = false;  // starts a line with no indentation: it stays flush left
    std::size_t offset = 0;
};

struct Token;

// The tokens of an interpolation, complete before anything points into them (the text around them is
// read through a TokenWindow).
using TokenList = std::vector<Token>;

// One piece of a string literal: raw text, or an interpolated expression "${...}".
struct StringPiece {
    std::string text;                   // raw text when tokens is empty
    std::shared_ptr<TokenList> tokens;  // interpolated tokens, ending with Eof
    bool isInterpolation = false;
};

// A list that most tokens leave empty (their comments, the pieces of a string with interpolation): one
// pointer wide until something is added.
template <typename T>
class RareList {
public:
    RareList() = default;
    RareList(const RareList& other) : items_(other.items_ ? std::make_unique<std::vector<T>>(*other.items_) : nullptr)
    {
    }
    RareList(RareList&&) noexcept = default;
    RareList& operator=(const RareList& other)
    {
        if (this != &other) items_ = other.items_ ? std::make_unique<std::vector<T>>(*other.items_) : nullptr;
        return *this;
    }
    RareList& operator=(RareList&&) noexcept = default;

    bool empty() const { return !items_ || items_->empty(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }
    void push_back(T item)
    {
        if (!items_) items_ = std::make_unique<std::vector<T>>();
        items_->push_back(std::move(item));
    }

private:
    std::unique_ptr<std::vector<T>> items_;
};

struct Token {
    // Ordered to pack: a long text holds hundreds of thousands of these. The text is a view into the
    // source being formatted (or a literal), so tokens live no longer than that source; sources are
    // below 4 GiB (format() rejects larger ones).
    std::string_view text;
    std::uint32_t offset = 0;
    std::uint32_t end = 0;
    RareList<Comment> comments;    // comments standing before this token
    RareList<StringPiece> pieces;  // strings with interpolation only
    int newlinesBefore = 0;        // line breaks between the previous token (or comment) and this token
    TokenKind kind = TokenKind::Eof;
    bool isMultiline = false;  // string literal spanning lines

    // Literal operands compare their known length first: the parser asks this several times per token.
    template <std::size_t N>
    bool is(const char (&s)[N]) const
    {
        return (kind == TokenKind::Symbol || kind == TokenKind::Keyword) && text.size() == N - 1 &&
               std::memcmp(text.data(), s, N - 1) == 0;
    }
    bool is(std::string_view s) const { return (kind == TokenKind::Symbol || kind == TokenKind::Keyword) && text == s; }
};

}  // namespace dart_format
