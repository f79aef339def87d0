/*
 * Checks the text by position: ten fixed characters for the date, then p moves over the optional
 * time, fraction and offset. A text passes only when p reaches its end exactly, so trailing
 * characters are refused.
 */
#include "classgen/iso_date.h"

namespace classgen {
namespace {

// False also when the range runs past the end, so callers may probe without checking the length
// first.
bool digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Needs a range that digits has accepted, as it checks neither bounds nor characters.
int number(std::string_view text, std::size_t at, std::size_t count)
{
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) n = n * 10 + (text[i] - '0');
    return n;
}

}  // namespace

bool isIsoDate(std::string_view t)
{
    // The length test must come before t[4] and t[7] are read.
    if (!digits(t, 0, 4) || t.size() < 10 || t[4] != '-' || !digits(t, 5, 2) || t[7] != '-' || !digits(t, 8, 2))
        return false;
    const int month = number(t, 5, 2);
    const int day = number(t, 8, 2);
    // The day limit is the same for every month, so 2023-02-30 passes.
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    std::size_t p = 10;
    if (p == t.size()) return true;
    if (t[p] != 'T' && t[p] != 't' && t[p] != ' ') return false;
    ++p;
    if (!digits(t, p, 2) || p + 2 >= t.size() || t[p + 2] != ':' || !digits(t, p + 3, 2)) return false;
    if (number(t, p, 2) > 24 || number(t, p + 3, 2) > 59) return false;
    p += 5;
    if (p < t.size() && t[p] == ':') {
        if (!digits(t, p + 1, 2) || number(t, p + 1, 2) > 59) return false;
        p += 3;
        if (p < t.size() && (t[p] == '.' || t[p] == ',')) {
            const std::size_t start = ++p;
            while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
            // A separator needs at least one digit after it: "12:30:15." is refused.
            if (p == start) return false;
        }
    }
    if (p == t.size()) return true;
    if ((t[p] == 'Z' || t[p] == 'z') && p + 1 == t.size()) return true;
    if (t[p] != '+' && t[p] != '-') return false;
    ++p;
    if (!digits(t, p, 2)) return false;
    p += 2;
    if (p == t.size()) return true;
    // With or without the colon exactly two digits must remain, so +0530 and +05:30 pass but +05:
    // does not.
    if (t[p] == ':') ++p;
    return digits(t, p, 2) && p + 2 == t.size();
}

}  // namespace classgen
