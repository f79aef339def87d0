/*
 * Escapes in two passes: a scan finds the first character that needs it, then the clean part
 * before it is copied whole and the rest goes through the switch. needsEscape and the switch must
 * agree, since a character known only to the switch would stay raw in a text with nothing else to
 * escape.
 */
#include "classgen/dart_literal.h"

namespace classgen {
namespace {

// Takes an unsigned char because a signed one would make bytes from 0x80 up negative, hence below
// 0x20, and UTF-8 text would count as control characters.
bool needsEscape(unsigned char c) { return c < 0x20 || c == '\\' || c == '\'' || c == '$'; }

}  // namespace

std::string dartStringContent(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && !needsEscape(static_cast<unsigned char>(text[first]))) ++first;
    if (first == text.size()) return std::string(text);

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(text.substr(0, first));
    out.reserve(text.size() + 8);
    for (std::size_t i = first; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '$':
                out += "\\$";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\v':
                out += "\\v";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Dart's \x takes exactly two hex digits, so the leading zero stays: byte 0x01
                // becomes \x01, 0x1F becomes \x1F.
                if (c < 0x20) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
                break;
        }
    }
    return out;
}

}  // namespace classgen
