/*
 * Walks over one JSON token in place, between two raw pointers, without copying or allocating. The
 * three end finders share one contract: they take the token's first byte and give back the
 * position just past it, or null when the token does not hold up. The two number tests expect a
 * span that numberEnd has already accepted, since they look only for the marks that tell numbers
 * apart and do not check the grammar again.
 */
#include "src/api_playground/json_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace json_tokens {

namespace {

// What a byte inside a string is to the walk.
enum Kind : unsigned char { plain = 0, quote, backslash, control };

// Built at compile time with one entry per byte value, so the walk classifies a byte with a single
// lookup. Bytes from 0x80 up stay plain, which lets multi-byte UTF-8 pass through.
constexpr std::array<unsigned char, 256> kinds = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = control;
    table['"'] = quote;
    table['\\'] = backslash;
    return table;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

}  // namespace

const char* canonicalStringEnd(const char* p, const char* end)
{
    // The opening quote is taken for granted: the byte at p is skipped without a look.
    ++p;
    while (p < end) {
        while (p < end && kinds[static_cast<unsigned char>(*p)] == plain) ++p;
        if (p >= end) return nullptr;
        switch (kinds[static_cast<unsigned char>(*p)]) {
            case plain:
                ++p;
                break;
            case quote:
                return p + 1;
            case control:
                return nullptr;
            case backslash: {
                if (end - p < 2) return nullptr;
                const char e = p[1];
                if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                    p += 2;
                    break;
                }
                // \u00XX only for the other control characters, in lower-case hex.
                if (e != 'u' || end - p < 6 || p[2] != '0' || p[3] != '0' || (p[4] != '0' && p[4] != '1') ||
                    !isLowerHex(p[5]))
                    return nullptr;
                const int code = (p[4] - '0') * 16 + (isDigit(p[5]) ? p[5] - '0' : p[5] - 'a' + 10);
                if (code == '\b' || code == '\f' || code == '\n' || code == '\r' || code == '\t') return nullptr;
                p += 6;
                break;
            }
        }
    }
    return nullptr;
}

const char* numberEnd(const char* p, const char* end)
{
    if (p < end && *p == '-') ++p;
    if (p >= end || !isDigit(*p)) return nullptr;
    // A leading zero stands alone: for 012 the walk ends before the 1 rather than failing.
    if (*p == '0') {
        ++p;
    } else {
        while (p < end && isDigit(*p)) ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        if (p >= end || !isDigit(*p)) return nullptr;
        while (p < end && isDigit(*p)) ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        if (p >= end || !isDigit(*p)) return nullptr;
        while (p < end && isDigit(*p)) ++p;
    }
    return p;
}

bool overflowsDouble(const char* p, const char* end)
{
    double value = 0;
    if (std::from_chars(p, end, value).ec != std::errc::result_out_of_range) return false;
    // Out of range either way: too large when the first significant digit stands above the units.
    if (p < end && *p == '-') ++p;
    long long intDigits = 0;
    long long firstSignificant = -1;  // among all digits before the exponent
    long long digits = 0;
    bool inFraction = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction) ++intDigits;
        if (firstSignificant < 0 && *p != '0') firstSignificant = digits;
        ++digits;
    }
    if (firstSignificant < 0) return false;  // zero
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        // Capped at a billion, so a very long exponent cannot overflow; the sign is put on
        // afterwards.
        for (; p < end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // The power of ten of the first significant digit. 1e400 gives 1 - 1 - 0 + 400 = 400, too
    // large; 0.001e-400 gives 1 - 1 - 3 - 400 = -403, too small.
    return intDigits - 1 - firstSignificant + exponent > 0;
}

const char* literalEnd(const char* p, const char* end)
{
    if (p == end) return nullptr;
    const char* word = *p == 't' ? "true" : *p == 'f' ? "false" : *p == 'n' ? "null" : nullptr;
    if (!word) return nullptr;
    const std::size_t size = std::strlen(word);
    // The length is compared first, so memcmp does not read past end. What follows the word is not
    // looked at.
    if (std::size_t(end - p) < size || std::memcmp(p, word, size) != 0) return nullptr;
    return p + size;
}

bool isIntegerToken(const char* p, const char* end)
{
    for (; p < end; ++p)
        if (*p == '.' || *p == 'e' || *p == 'E') return false;
    return true;
}

}  // namespace json_tokens
