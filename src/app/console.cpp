/*
 * Sends each line to the installed sink or, without one, to stdout or stderr. The print functions
 * all end in writeLine(), and Qt's own messages join them as error lines once takeOverQtMessages()
 * has run.
 */
#include "src/app/console.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string>

namespace console {
namespace {

Sink& sink()
{
    static Sink current;
    return current;
}

// A sink gets the text without a line break; only the standard streams have one added. The flush
// makes the line appear at once even when the stream is buffered.
void writeLine(Stream stream, std::string_view text)
{
    if (const Sink& s = sink()) {
        s(stream, text);
        return;
    }
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text);
    line.push_back('\n');
    std::FILE* file = stream == Stream::out ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
}

}  // namespace

void printLine(const QString& line) { writeLine(Stream::out, line.toStdString()); }
void printLine(std::string_view line) { writeLine(Stream::out, line); }
void printErrorLine(const QString& line) { writeLine(Stream::err, line.toStdString()); }
void printErrorLine(std::string_view line) { writeLine(Stream::err, line); }
void printLine(const char* line) { writeLine(Stream::out, line); }
void printErrorLine(const char* line) { writeLine(Stream::err, line); }
// An empty sink brings back the standard streams.
void setSink(Sink s) { sink() = std::move(s); }

void takeOverQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        // A message of several lines stays one diagnostic line.
        QString line = message;
        // "a\nb" is printed as "a b".
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        printErrorLine(line);
    });
}

}  // namespace console
