#pragma once

#include <QString>

#include <functional>
#include <string_view>

// Diagnostic lines: plain text, one write per line, flushed at once so interleaving stays readable.
namespace console {

enum class Stream { out, err };

void printLine(const QString& line);
void printLine(std::string_view line);
void printLine(const char* line);
void printErrorLine(const QString& line);
void printErrorLine(std::string_view line);
void printErrorLine(const char* line);

// Sends every line to `sink` instead of the process streams while it is set (tests read them back).
using Sink = std::function<void(Stream, std::string_view)>;
void setSink(Sink sink);

// From now on Qt's own messages (warnings of the toolkit and its plugins) leave as error lines through this
// namespace too, one line each, so every diagnostic of the program takes one road.
void takeOverQtMessages();

}  // namespace console
