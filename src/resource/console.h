#pragma once

#include <QString>

#include <string_view>

// Diagnostic lines: plain text, one write per line, flushed at once so interleaving stays readable.
namespace console {
void printLine(const QString& line);
void printLine(std::string_view line);
void printErrorLine(const QString& line);
}  // namespace console
