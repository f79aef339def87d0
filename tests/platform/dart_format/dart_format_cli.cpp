// Formats standard input; prints the text, or "ERROR" and the message with exit code 1.
#include "dart_formatter.h"

#include <iostream>
#include <iterator>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    const std::string src((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const dart_format::FormatResult r = dart_format::format(src);
    if (!r.ok) {
        std::cout << "ERROR " << r.error.line << ":" << r.error.column << " " << r.error.message << "\n";
        return 1;
    }
    std::cout << r.code;
    return 0;
}
