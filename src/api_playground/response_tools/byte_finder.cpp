/*
 * Finds a byte string in a large buffer, jumping ahead by a table instead of testing each
 * position. The constructor prepares the folded needle and both tables once; find then walks the
 * text in slices, lets search name a candidate and applies the whole-word test itself.
 */
#include "src/api_playground/response_tools/byte_finder.h"

#include <algorithm>
#include <utility>

namespace {

bool isWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' || u >= 0x80;
}

}  // namespace

ByteFinder::ByteFinder(QByteArray needle, bool matchCase, bool wholeWord)
    : needle_(std::move(needle)), wholeWord_(wholeWord)
{
    for (int c = 0; c < 256; ++c)
        fold_[std::size_t(c)] = static_cast<unsigned char>(!matchCase && c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (char& c : needle_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
    const qsizetype m = needle_.size();
    // A byte that is not in the needle moves the window by the needle's whole length.
    skip_.fill(std::max<qsizetype>(1, m));
    // The last byte is left out, or a mismatch ending on it could skip by 0 and search would not
    // move on. For "abcab" a skips 1, c 2, b 3 and other bytes 5.
    for (qsizetype i = 0; i + 1 < m; ++i) skip_[static_cast<unsigned char>(needle_[i])] = m - 1 - i;
    // A folded letter skips alike in both cases.
    if (!matchCase)
        for (int c = 'A'; c <= 'Z'; ++c) skip_[std::size_t(c)] = skip_[std::size_t(c + 32)];
}

const char* ByteFinder::search(const char* first, const char* last) const
{
    const qsizetype m = needle_.size();
    const auto* n = reinterpret_cast<const unsigned char*>(needle_.constData());
    // Needs a needle of at least one byte; find turns an empty one away first.
    const unsigned char tail = n[m - 1];
    while (last - first >= m) {
        const auto end = static_cast<unsigned char>(first[m - 1]);
        if (fold_[end] == tail) {
            qsizetype i = 0;
            while (i + 1 < m && fold_[static_cast<unsigned char>(first[i])] == n[i]) ++i;
            if (i + 1 >= m) return first;
        }
        first += skip_[end];
    }
    return last;
}

qsizetype ByteFinder::find(const QByteArray& hay, qsizetype from, const async::CancelToken& token) const
{
    const qsizetype m = needle_.size();
    if (m == 0 || from < 0) return -1;
    const char* begin = hay.constData();
    const char* end = begin + hay.size();
    // Searched in slices, so a stop request is heard within a few milliseconds.
    constexpr qsizetype slice = 8 * 1024 * 1024;
    qsizetype at = from;
    while (at <= hay.size() - m) {
        if (token.isCancelled()) return -1;
        // Each slice reaches m - 1 bytes into the next, so a match lying across the border is not
        // missed.
        const char* sliceEnd = begin + std::min(hay.size(), at + slice + m - 1);
        const char* found = search(begin + at, sliceEnd);
        if (found == sliceEnd) {
            at += slice;
            continue;
        }
        const qsizetype position = found - begin;
        const bool wordStart = position == 0 || !isWordByte(begin[position - 1]);
        const bool wordEnd = found + m >= end || !isWordByte(found[m]);
        if (!wholeWord_ || (wordStart && wordEnd)) return position;
        // Only one byte further, since the next candidate may overlap the rejected one.
        at = position + 1;
    }
    return -1;
}
