#include "classgen/dart_code_generator.h"

#include "platform/dart_format/dart_formatter.h"

#include <iostream>
#include <sstream>

namespace classgen {
namespace {

// Every line of `message` as a Dart line comment.
std::string commentLines(const std::string& message)
{
    std::string out;
    std::istringstream lines(message);
    std::string line;
    while (std::getline(lines, line))
        out += "// " + line + "\n";
    return out;
}

}  // namespace

std::string DartCodeGenerator::generate(std::string_view jsonText, std::ostream& out, std::ostream& err) const
{
    std::optional<std::string> text;
    try {
        text = unformatted(jsonText, out, err);
    } catch (const std::exception& e) {
        return commentLines(std::string("The classes could not be generated: ") + e.what());
    }
    if (!text)
        return {};
    try {
        dart_format::FormatOptions options;
        options.pageWidth = 80;
        options.indent = 0;
        const dart_format::FormatResult formatted = dart_format::format(*text, options);
        if (formatted.ok)
            return formatted.code;
        std::string where;
        if (formatted.error.line > 0)
            where = " (line " + std::to_string(formatted.error.line) + ", column "
                + std::to_string(formatted.error.column) + ")";
        return commentLines("Could not format the generated code" + where + ":\n" + formatted.error.message) + "\n"
            + *text;
    } catch (const std::exception& e) {
        return commentLines(std::string("Could not format the generated code:\n") + e.what()) + "\n" + *text;
    }
}

std::string DartCodeGenerator::generate(std::string_view jsonText) const
{
    return generate(jsonText, std::cout, std::cerr);
}

}  // namespace classgen
