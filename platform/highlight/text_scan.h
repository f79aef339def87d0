#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/highlight/scope.h"

// Matchers shared by the grammars, written to agree with the JavaScript regular expressions of highlight.js
// (ASCII-only \w, \d and \b; "$" and "." stop at \r, \n, U+2028 and U+2029).
namespace highlight::detail {

using Byte = unsigned char;

enum CharBits : std::uint8_t {
    kWord = 1,   // [A-Za-z0-9_]
    kDigit = 2,  // [0-9]
    kAlpha = 4,  // [A-Za-z]
    kHex = 8,    // [0-9A-Fa-f]
};

constexpr std::array<std::uint8_t, 256> makeCharBits()
{
    std::array<std::uint8_t, 256> bits{};
    for (int c = '0'; c <= '9'; ++c) bits[c] = kWord | kDigit | kHex;
    for (int c = 'a'; c <= 'z'; ++c) bits[c] = kWord | kAlpha | ((c <= 'f') ? kHex : 0);
    for (int c = 'A'; c <= 'Z'; ++c) bits[c] = kWord | kAlpha | ((c <= 'F') ? kHex : 0);
    bits['_'] = kWord;
    return bits;
}

inline constexpr std::array<std::uint8_t, 256> kCharBits = makeCharBits();

inline bool isWord(Byte c) { return kCharBits[c] & kWord; }
inline bool isDigit(Byte c) { return kCharBits[c] & kDigit; }
inline bool isAlpha(Byte c) { return kCharBits[c] & kAlpha; }
inline bool isHex(Byte c) { return kCharBits[c] & kHex; }

inline void fill(Scope* out, std::size_t from, std::size_t to, Scope scope)
{
    if (to > from) std::memset(out + from, static_cast<int>(scope), to - from);
}

// Text handed to a grammar always begins at a line start, so the byte before it counts as a line end.
inline bool prevIsWord(const Byte* s, std::size_t i) { return i > 0 && isWord(s[i - 1]); }

inline std::size_t wordEnd(const Byte* s, std::size_t i, std::size_t end)
{
    while (i < end && isWord(s[i])) ++i;
    return i;
}

// Length of C_NUMBER_RE, (-?)(\b0[xX][a-fA-F0-9]+|(\b\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?), matched at i; 0 if none.
inline std::size_t numberLength(const Byte* s, std::size_t i, std::size_t end)
{
    std::size_t q = i;
    bool boundary;
    if (s[q] == '-') {
        ++q;
        if (q >= end) return 0;
        boundary = isWord(s[q]);
    } else {
        boundary = !prevIsWord(s, q);
    }
    std::size_t r = q;
    if (boundary && s[r] == '0' && r + 2 < end && (s[r + 1] | 0x20) == 'x' && isHex(s[r + 2])) {
        r += 3;
        while (r < end && isHex(s[r])) ++r;
        return r - i;
    }
    if (boundary && r < end && isDigit(s[r])) {
        while (r < end && isDigit(s[r])) ++r;
        if (r < end && s[r] == '.') {
            ++r;
            while (r < end && isDigit(s[r])) ++r;
        }
    } else if (r + 1 < end && s[r] == '.' && isDigit(s[r + 1])) {
        r += 2;
        while (r < end && isDigit(s[r])) ++r;
    } else {
        return 0;
    }
    if (r < end && (s[r] | 0x20) == 'e') {
        std::size_t t = r + 1;
        if (t < end && (s[t] == '+' || s[t] == '-')) ++t;
        if (t < end && isDigit(s[t])) {
            while (t < end && isDigit(s[t])) ++t;
            r = t;
        }
    }
    return r - i;
}

// Length of (?:TODO|FIXME|NOTE|BUG|OPTIMIZE|HACK|XXX): at i; 0 if none.
inline std::size_t doctagLength(const Byte* s, std::size_t i, std::size_t end)
{
    auto is = [&](const char* word, std::size_t n) {
        return i + n + 1 <= end && std::memcmp(s + i, word, n) == 0 && s[i + n] == ':' ? n + 1 : 0;
    };
    switch (s[i]) {
        case 'T':
            return is("TODO", 4);
        case 'F':
            return is("FIXME", 5);
        case 'N':
            return is("NOTE", 4);
        case 'B':
            return is("BUG", 3);
        case 'O':
            return is("OPTIMIZE", 8);
        case 'H':
            return is("HACK", 4);
        case 'X':
            return is("XXX", 3);
        default:
            return 0;
    }
}

inline bool mayStartDoctag(Byte c)
{
    return c == 'T' || c == 'F' || c == 'N' || c == 'B' || c == 'O' || c == 'H' || c == 'X';
}

// Where "$" first matches at or after i on a line whose content ends at `contentEnd`.
inline std::size_t lineEndOfComment(const Byte* s, std::size_t i, std::size_t contentEnd)
{
    while (i < contentEnd) {
        const void* hit = std::memchr(s + i, 0xE2, contentEnd - i);
        if (!hit) return contentEnd;
        const std::size_t p = static_cast<const Byte*>(hit) - s;
        if (p + 2 < contentEnd && s[p + 1] == 0x80 && (s[p + 2] == 0xA8 || s[p + 2] == 0xA9)) return p;
        i = p + 1;
    }
    return contentEnd;
}

// Fills [from, to) with `base`, marking doctags inside it with `tag`.
inline void fillComment(const Byte* s, Scope* out, std::size_t from, std::size_t to, Scope base, Scope tag)
{
    fill(out, from, to, base);
    for (std::size_t j = from; j < to; ++j) {
        if (mayStartDoctag(s[j])) {
            if (const std::size_t n = doctagLength(s, j, to)) {
                fill(out, j, j + n, tag);
                j += n - 1;
            }
        }
    }
}

// Bytes taken by \\[\s\S] at a backslash: the backslash and one character (one UTF-16 unit in JavaScript; the
// whole UTF-8 sequence here, which colours the same). Only the backslash when nothing follows.
inline std::size_t escapeLength(const Byte* s, std::size_t i, std::size_t end)
{
    std::size_t j = i + 1;
    if (j >= end) return 1;
    const Byte c = s[j];
    std::size_t n = 1;
    if (c >= 0xF0)
        n = 4;
    else if (c >= 0xE0)
        n = 3;
    else if (c >= 0xC0)
        n = 2;
    ++j;
    for (std::size_t k = 1; k < n && j < end && (s[j] & 0xC0) == 0x80; ++k) ++j;
    return j - i;
}

}  // namespace highlight::detail
