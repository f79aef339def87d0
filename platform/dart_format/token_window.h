#pragma once

#include "token.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace dart_format {

class Tokenizer;

// The tokens of a text as the parser asks for them, read from a Tokenizer on demand and kept in pages that
// never move, so that nodes may point at them. Once a declaration has been laid out, the pages before the
// next one are handed back and reused: a long text is read in a working set of a page or two instead of
// one list as large as the text. A window may also show a complete list (the tokens of an interpolation).
//
// Indexes count from the start of the text and stay valid when pages are dropped; any index past the end
// gives the final Eof token.
class TokenWindow final {
public:
    // Reads nothing yet: a malformed token shows when the parser reaches it.
    explicit TokenWindow(Tokenizer& tokenizer);
    explicit TokenWindow(const TokenList& tokens) : list_(&tokens) {}
    ~TokenWindow();

    TokenWindow(const TokenWindow&) = delete;
    TokenWindow& operator=(const TokenWindow&) = delete;

    const Token& operator[](std::size_t i)
    {
        if (list_) return i < list_->size() ? (*list_)[i] : list_->back();
        if (i >= read_ && !readUpTo(i)) i = read_ - 1;
        return pages_[(i >> kPageBits) - firstPage_]->tokens[i & kPageMask];
    }

    // The index of the first token still held.
    std::size_t firstHeld() const { return list_ ? 0 : firstPage_ * kPageSize; }
    // The index of `t` when it is one of the tokens held here, npos otherwise.
    std::size_t indexOf(const Token* t) const;
    // Gives up the tokens before index `i`: the pages holding only those are kept for reuse.
    void dropBefore(std::size_t i);
    // Reads the rest of the text without keeping it, for a malformed token there (throws SyntaxError).
    // After another error this finds what reading every token first would have reported instead.
    void readRest();

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    static constexpr std::size_t kPageBits = 8;
    static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
    static constexpr std::size_t kPageMask = kPageSize - 1;
    struct Page {
        std::array<Token, kPageSize> tokens;
    };

    // Reads tokens until index i exists; false when the text ends first.
    bool readUpTo(std::size_t i);

    const TokenList* list_ = nullptr;
    Tokenizer* tokenizer_ = nullptr;
    std::vector<std::unique_ptr<Page>> pages_;  // pages_[0] holds the tokens from firstPage_ * kPageSize
    std::vector<std::unique_ptr<Page>> spare_;
    std::size_t firstPage_ = 0;
    std::size_t read_ = 0;  // tokens read so far
    bool ended_ = false;    // the Eof token has been read
    bool failed_ = false;   // the tokenizer met a malformed token
};

}  // namespace dart_format
