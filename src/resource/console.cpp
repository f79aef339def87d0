/*
 * Joins the text and its newline in one buffer, so a single fwrite carries the whole line before
 * the flush; QString input is turned into UTF-8 first.
 */
#include "src/resource/console.h"

#include <cstdio>
#include <string>

namespace console {
namespace {
void writeLine(std::FILE* stream, std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}
}  // namespace

void printLine(const QString& line) { writeLine(stdout, line.toStdString()); }
void printLine(std::string_view line) { writeLine(stdout, line); }
void printErrorLine(const QString& line) { writeLine(stderr, line.toStdString()); }

}  // namespace console
