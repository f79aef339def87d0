#pragma once

// Scanning single JSON tokens in text that is already known to be well-formed UTF-8.
namespace json_tokens {

// Just past the closing quote of the string whose opening quote is at `p`, or null when the string is not
// written the one way the response decoder writes strings: only \" \\ \b \f \n \r \t and, for the other control
// characters, \u00xx in lower-case hex; no raw control character.
const char* canonicalStringEnd(const char* p, const char* end);

// Just past the JSON number starting at `p`, or null when none starts there.
const char* numberEnd(const char* p, const char* end);

// Just past the literal true, false or null at `p`, or null when none is there.
const char* literalEnd(const char* p, const char* end);

// Whether the number token from `p` to `end` is written as an integer (no fraction, no exponent).
bool isIntegerToken(const char* p, const char* end);

// Whether the number token from `p` to `end` is beyond a double's range, which the parser refuses ("number
// overflow"); a number too small for a double is not (it reads as zero).
bool overflowsDouble(const char* p, const char* end);

}  // namespace json_tokens
