#include "src/api_playground/store/store_tables.h"

#include <QRegularExpression>

namespace store_tables {

const std::array<Table, 7> sideTables{{
    {"ApiToolExtra",
     "CREATE TABLE IF NOT EXISTS \"ApiToolExtra\" ("
     "\"id\" INTEGER PRIMARY KEY, \"request\" TEXT, \"responseMeta\" TEXT, \"responseBody\" BLOB)",
     2},
    // A tab's place in the strip; tabs without one follow in key order.
    {"ApiToolOrder", "CREATE TABLE IF NOT EXISTS \"ApiToolOrder\" (\"id\" INTEGER PRIMARY KEY, \"position\" INTEGER)",
     3},
    // Closed tabs, newest last, with everything they held, so they can be reopened.
    {"ApiToolClosed",
     "CREATE TABLE IF NOT EXISTS \"ApiToolClosed\" ("
     "\"seq\" INTEGER PRIMARY KEY AUTOINCREMENT, \"title\" TEXT, \"url\" TEXT, \"reqestBody\" TEXT, "
     "\"type\" INTEGER, \"position\" INTEGER, \"request\" TEXT, \"responseMeta\" TEXT, \"responseBody\" BLOB)",
     3},
    // Every request sent: the size column comes before the bodies, so summing it reads no body pages.
    {"ApiHistory",
     "CREATE TABLE IF NOT EXISTS \"ApiHistory\" ("
     "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"sentAt\" INTEGER, \"size\" INTEGER, \"method\" TEXT, "
     "\"url\" TEXT, \"status\" INTEGER, \"responseLine\" TEXT, \"requestHeaders\" TEXT, \"requestBody\" BLOB, "
     "\"requestBodyCut\" INTEGER, \"responseHeaders\" TEXT, \"responseBody\" BLOB, \"responseBodyCut\" INTEGER)",
     3},
    {"ApiEnvironment",
     "CREATE TABLE IF NOT EXISTS \"ApiEnvironment\" ("
     "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"name\" TEXT, \"position\" INTEGER, \"active\" INTEGER)",
     3},
    {"ApiVariable",
     "CREATE TABLE IF NOT EXISTS \"ApiVariable\" ("
     "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"environmentId\" INTEGER, \"position\" INTEGER, \"name\" TEXT, "
     "\"value\" TEXT, \"secret\" INTEGER)",
     3},
    // The start of each history entry's bodies as text, what the history's filter searches, so a search
    // reads a few kilobytes per entry rather than its bodies.
    {"ApiHistoryText", "CREATE TABLE IF NOT EXISTS \"ApiHistoryText\" (\"id\" INTEGER PRIMARY KEY, \"text\" TEXT)", 4},
}};

QStringList columnsOf(const Table& table)
{
    QStringList columns;
    const QString create = QString::fromLatin1(table.create);
    const QString inner = create.mid(create.indexOf(QLatin1Char('(')) + 1);
    static const QRegularExpression column(QStringLiteral("(?:^|, )\"(\\w+)\""));
    for (auto it = column.globalMatch(inner); it.hasNext();) columns << it.next().captured(1);
    return columns;
}

}  // namespace store_tables
