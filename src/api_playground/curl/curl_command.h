#pragma once

#include "src/api_playground/curl/tab_request.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A curl command line read into a request tab, and a tab written out as one. QtCore only.
//
// Read: method (-X, -G, -I), the URL (also --url), query, headers (-H, -A, -e, -b), the body (-d, --data,
// --data-raw, --data-binary, --data-ascii, --data-urlencode, --json), basic auth (-u), --compressed; options
// that change nothing the tab sends (-s, -S, -L, -v, -i, ...) are passed over. Words are split as a POSIX
// shell does (single, double and $'...' quotes, backslash and line continuations) or, for a command with `^`
// line ends or `^"` escapes, as Windows cmd and the C runtime do. Anything else is refused with a message
// naming it; a refused command changes nothing.
namespace curl_command {

struct Parsed {
    std::optional<TabRequest> request;  // set when the whole command was understood
    QString error;                      // why not, naming the option or word
};

Parsed parse(QStringView command);

// The words of a command line, quotes and continuations resolved; nullopt and `error` for an unclosed quote.
std::optional<QStringList> splitWords(QStringView command, QString* error = nullptr);

// A command that sends what the tab sends, one option per line joined by " \" continuations, every word
// that needs it in single quotes. parse(toCurl(tab)) gives the tab back for tabs in their normal form
// (params as the URL's query, no disabled rows, a body only where one is sent).
QString toCurl(const TabRequest& tab);

// `word` quoted for a POSIX shell: as it is when it holds only safe characters, otherwise in single quotes.
QString shellQuoted(const QString& word);

}  // namespace curl_command
