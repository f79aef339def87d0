/*
 * Reads tokens on demand into fixed pages and translates between token pointers and text-wide
 * indexes. readUpTo appends at read_, dropBefore moves whole leading pages to spare_ and advances
 * firstPage_, and indexOf adds firstPage_ back in. A window over a complete list bypasses the
 * paging.
 */
#include "token_window.h"

#include "syntax_error.h"
#include "tokenizer.h"

#include <functional>

namespace dart_format {

TokenWindow::TokenWindow(Tokenizer& tokenizer) : tokenizer_(&tokenizer) { tokenizer_->skipScriptTag(); }

TokenWindow::~TokenWindow() = default;

bool TokenWindow::readUpTo(std::size_t i)
{
    while (read_ <= i) {
        if (ended_) return false;
        const std::size_t slot = read_ & kPageMask;
        if (slot == 0) {
            if (spare_.empty()) {
                pages_.push_back(std::make_unique<Page>());
            } else {
                pages_.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
        }
        Token& t = pages_.back()->tokens[slot];
        try {
            t = tokenizer_->nextToken();
        } catch (const SyntaxError&) {
            // Remembered so that readRest does not resume a tokenizer that stopped inside a
            // malformed token.
            failed_ = true;
            throw;
        }
        ended_ = t.kind == TokenKind::Eof;
        ++read_;
    }
    return true;
}

void TokenWindow::readRest()
{
    if (list_ || ended_ || failed_) return;
    while (tokenizer_->nextToken().kind != TokenKind::Eof) {
    }
    ended_ = true;
}

std::size_t TokenWindow::indexOf(const Token* t) const
{
    // std::less orders pointers into different pages, which the built-in < does not guarantee.
    const std::less<const Token*> before;
    if (list_) {
        const Token* first = list_->data();
        return !before(t, first) && before(t, first + list_->size()) ? static_cast<std::size_t>(t - first) : npos;
    }
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const Token* first = pages_[p]->tokens.data();
        if (!before(t, first) && before(t, first + kPageSize)) {
            const std::size_t i = (firstPage_ + p) * kPageSize + static_cast<std::size_t>(t - first);
            // Slots from read_ on are blank or left from the page's earlier use, so they do not
            // count.
            return i < read_ ? i : npos;
        }
    }
    return npos;
}

void TokenWindow::dropBefore(std::size_t i)
{
    if (list_ || read_ == 0) return;
    if (i >= read_) i = read_ - 1;  // the last token read stays
    // With read_ 600, firstPage_ 0 and i 520, 520 >> 8 is 2: two pages go, and token 520 becomes
    // slot 8 of pages_[0].
    const std::size_t drop = (i >> kPageBits) - firstPage_;
    for (std::size_t p = 0; p < drop; ++p) spare_.push_back(std::move(pages_[p]));
    pages_.erase(pages_.begin(), pages_.begin() + static_cast<std::ptrdiff_t>(drop));
    firstPage_ += drop;
}

}  // namespace dart_format
