#include "classgen/dart_code_generator.h"

#include "classgen/json_def.h"
#include "platform/dart_format/dart_formatter.h"

#include <algorithm>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

namespace classgen {
namespace {

// Every line of `message` as a Dart line comment.
std::string commentLines(const std::string& message)
{
    std::string out;
    std::istringstream lines(message);
    std::string line;
    while (std::getline(lines, line)) out += "// " + line + "\n";
    return out;
}

dart_format::FormatOptions formatOptions()
{
    dart_format::FormatOptions options;
    options.pageWidth = 80;
    options.indent = 0;
    return options;
}

// Formats classes [begin, end) as one text, joined as in the whole text; nullopt when the formatter rejects it.
std::optional<std::string> formatRange(const std::vector<std::string>& classes, std::size_t begin, std::size_t end)
{
    dart_format::FormatResult r = dart_format::format(joinClassCodes(classes, begin, end), formatOptions());
    if (!r.ok) return std::nullopt;
    return std::move(r.code);
}

// Outputs this large are formatted in two halves at once. Every class is a top-level declaration laid out
// on its own, and one blank line stands between two, so the halves joined by a line break are the text the
// whole would give.
constexpr std::size_t kParallelFormatBytes = 64 * 1024;

// The formatted text of all classes, or nullopt when some class does not format.
std::optional<std::string> formatInParts(const std::vector<std::string>& classes)
{
    std::size_t total = 0;
    for (const std::string& c : classes) total += c.size();
    if (total < kParallelFormatBytes || classes.size() < 2 || std::thread::hardware_concurrency() < 2)
        return formatRange(classes, 0, classes.size());
    // Split where the bytes balance, between two collected classes (which a blank line separates).
    std::size_t middle = 0;
    for (std::size_t bytes = 0; middle + 1 < classes.size() && bytes + classes[middle].size() <= total / 2; ++middle)
        bytes += classes[middle].size();
    middle = std::max<std::size_t>(middle, 2);
    if (middle >= classes.size()) return formatRange(classes, 0, classes.size());
    auto second =
        std::async(std::launch::async, [&classes, middle] { return formatRange(classes, middle, classes.size()); });
    std::optional<std::string> first = formatRange(classes, 0, middle);
    std::optional<std::string> rest = second.get();
    if (!first || !rest) return std::nullopt;
    *first += '\n';
    *first += *rest;
    return first;
}

}  // namespace

std::string DartCodeGenerator::generate(std::string_view jsonText, std::ostream& out, std::ostream& err,
                                        std::vector<FieldRename>* renames) const
{
    std::optional<std::vector<std::string>> classes;
    try {
        classes = unformattedClasses(jsonText, out, err, renames);
    } catch (const std::exception& e) {
        return commentLines(std::string("The classes could not be generated: ") + e.what());
    }
    if (!classes) return {};
    try {
        if (std::optional<std::string> formatted = formatInParts(*classes)) return *std::move(formatted);
        // Some class did not format: the whole text again, for a message placed in the whole text.
        const std::string text = joinClassCodes(*classes);
        const dart_format::FormatResult formatted = dart_format::format(text, formatOptions());
        if (formatted.ok) return formatted.code;
        std::string where;
        if (formatted.error.line > 0)
            where = " (line " + std::to_string(formatted.error.line) + ", column " +
                    std::to_string(formatted.error.column) + ")";
        return commentLines("Could not format the generated code" + where + ":\n" + formatted.error.message) + "\n" +
               text;
    } catch (const std::exception& e) {
        return commentLines(std::string("Could not format the generated code:\n") + e.what()) + "\n" +
               joinClassCodes(*classes);
    }
}

std::string DartCodeGenerator::generate(std::string_view jsonText) const
{
    return generate(jsonText, std::cout, std::cerr);
}

}  // namespace classgen
