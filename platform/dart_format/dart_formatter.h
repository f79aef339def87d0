#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dart_format {

struct FormatOptions {
    int pageWidth = 80;
    int indent = 0;          // extra leading indent, none by default
    std::string lineEnding;  // empty: taken from the first line break of the input ("\n" when none)
};

struct FormatError {
    std::string message;     // human-readable, e.g. "Expected an identifier but found 'class'."
    std::size_t offset = 0;  // byte offset in the source
    int line = 0;            // 1-based
    int column = 0;          // 1-based
};

struct FormatResult {
    bool ok = false;
    std::string code;   // formatted text when ok
    FormatError error;  // when !ok
};

// Lays out one Dart compilation unit in the standard short style.
FormatResult format(std::string_view source, const FormatOptions& options = {});

}  // namespace dart_format
