/*
 * Stores history entries in two tables whose rows share an id: ApiHistory holds the request, the
 * answer and a size, and ApiHistoryText holds the text that the list filter searches. insert
 * writes both rows and drops old entries inside one write transaction, and clear empties both
 * tables the same way, so the tables stay in step. list reads summaries without touching the body
 * columns, while load rebuilds a whole entry from the JSON and body columns that insert wrote.
 * Failures are reported through the error argument and an empty or false result.
 */
#include "src/api_playground/history/history_table.h"

#include "src/api_playground/store/sql_error.h"
#include "src/api_playground/store/stored_response.h"
#include "src/api_playground/store/write_transaction.h"

#include <QSqlQuery>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <string>

namespace history_table {

namespace {

using sql_error::errorOf;

QByteArray requestJson(const HistoryEntry& entry)
{
    nlohmann::ordered_json json;
    json["resolvedUrl"] = entry.resolvedUrl.toStdString();
    const QByteArray options = entry.options.toJson();
    // The options text is parsed again so that it nests as an object instead of a string holding
    // JSON. readRequestJson expects that shape and ignores options that are not an object.
    json["options"] = nlohmann::ordered_json::parse(options.toStdString(), nullptr, false);
    const std::string text = json.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

void readRequestJson(const QByteArray& text, HistoryEntry& entry)
{
    // Parsing with exceptions turned off gives a discarded value for bad text, which fails the
    // is_object test. The entry then keeps its default URL and options instead of the whole load
    // failing.
    const auto json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (!json.is_object()) return;
    if (const auto it = json.find("resolvedUrl"); it != json.end() && it->is_string())
        entry.resolvedUrl = QString::fromStdString(it->get<std::string>());
    if (const auto it = json.find("options"); it != json.end() && it->is_object()) {
        const std::string options = it->dump();
        if (auto read = RequestOptions::fromJson(QByteArray(options.data(), qsizetype(options.size()))))
            entry.options = *read;
    }
}

QByteArray headersJson(const ResponseMeta& meta)
{
    // An array of pairs, not an object, keeps the order of the headers and repeated names such as
    // Set-Cookie. The byte 0xE9 becomes the character U+00E9 here, is written as UTF-8, and
    // headersFrom turns it back into 0xE9.
    auto json = nlohmann::ordered_json::array();
    // Header bytes are kept as Latin-1 text, which maps every byte to one character and back.
    for (const auto& [name, value] : meta.headers)
        json.push_back({QString::fromLatin1(name).toStdString(), QString::fromLatin1(value).toStdString()});
    const std::string text = json.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

QList<std::pair<QByteArray, QByteArray>> headersFrom(const QByteArray& text)
{
    QList<std::pair<QByteArray, QByteArray>> headers;
    const auto json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (!json.is_array()) return headers;
    for (const auto& pair : json) {
        // A damaged pair is skipped and the rest of the headers are still read.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
        headers.append({QString::fromStdString(pair[0].get<std::string>()).toLatin1(),
                        QString::fromStdString(pair[1].get<std::string>()).toLatin1()});
    }
    return headers;
}

// The response line without headers: status, reason, time, size and the reason of a failure.
QByteArray lineJson(const HistoryEntry& entry)
{
    StoredResponse line;
    line.meta = entry.meta;
    // Headers have a column of their own, so they are removed from this copy to avoid storing them
    // twice.
    line.meta.headers.clear();
    line.error = entry.error;
    return line.metaJson();
}

// `%` and `_` typed by the user are letters, not wildcards.
QString likePattern(const QString& text)
{
    // The backslash is escaped as well because list names it as the ESCAPE character. The filter
    // `5%` becomes `%5\%%`, which finds a literal `5%` anywhere in the text.
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace

// Returns the id of the new entry. busy is set only when the transaction cannot begin or commit; a
// failing statement leaves it as the caller passed it, so it should start out false. Each error
// path returns before commit.
std::optional<std::int64_t> insert(const QSqlDatabase& db, const HistoryEntry& entry, const HistoryBounds& bounds,
                                   QString& error, bool& busy)
{
    WriteTransaction transaction(db);
    if (!transaction.began()) {
        error = transaction.error();
        busy = transaction.busy();
        return std::nullopt;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO \"ApiHistory\" (\"sentAt\", \"size\", \"method\", \"url\", \"status\", \"responseLine\", "
        "\"requestHeaders\", \"requestBody\", \"requestBodyCut\", \"responseHeaders\", \"responseBody\", "
        "\"responseBodyCut\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound by position, so these calls must follow the column order of the statement
    // above.
    query.addBindValue(entry.sentAt);
    query.addBindValue(entry.size());
    query.addBindValue(request_type::label(entry.method));
    query.addBindValue(entry.url);
    // A request without an answer is stored with status 0.
    query.addBindValue(entry.meta.answered ? entry.meta.status : 0);
    query.addBindValue(QString::fromUtf8(lineJson(entry)));
    query.addBindValue(QString::fromUtf8(requestJson(entry)));
    // A null QByteArray would be bound as SQL NULL, so it is swapped for an empty, non-null one
    // and the column gets an empty value.
    query.addBindValue(entry.requestBody.isNull() ? QByteArray("") : entry.requestBody);
    query.addBindValue(entry.requestBodyCut ? 1 : 0);
    query.addBindValue(QString::fromUtf8(headersJson(entry.meta)));
    query.addBindValue(entry.responseBody.isNull() ? QByteArray("") : entry.responseBody);
    query.addBindValue(entry.responseBodyCut ? 1 : 0);
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    // Read before the query object is reused, because the search text must be stored under the
    // same id.
    const std::int64_t id = query.lastInsertId().toLongLong();
    query.finish();
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO \"ApiHistoryText\" (\"id\", \"text\") VALUES (?, ?)"));
    query.addBindValue(qint64(id));
    query.addBindValue(entry.searchText());
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    query.finish();
    // Newest first, counting entries and bytes: everything from the first entry past either bound is dropped.
    if (!query.exec(QStringLiteral("SELECT \"id\", \"size\" FROM \"ApiHistory\" ORDER BY \"id\" DESC"))) {
        error = errorOf(query);
        return std::nullopt;
    }
    qint64 count = 0;
    qint64 bytes = 0;
    std::optional<std::int64_t> firstDropped;
    while (query.next()) {
        ++count;
        bytes += query.value(1).toLongLong();
        // The newest entry is kept even when it alone passes maxBytes or maxEntries is 0, hence
        // count > 1. With maxEntries 3 and ids 10, 9, 8, 7, the count reaches 4 at id 7, so 7 and
        // everything older goes. An oversized entry further down also takes the older ones with
        // it, which keeps the history an unbroken run of the newest.
        if (count > 1 && (count > bounds.maxEntries || bytes > bounds.maxBytes)) {
            firstDropped = query.value(0).toLongLong();
            break;
        }
    }
    // The loop may stop partway through the rows, so the read is ended before the deletes and the
    // commit.
    query.finish();
    if (firstDropped) {
        for (const char* table : {"ApiHistory", "ApiHistoryText"}) {
            // The table name is one of our own constants.
            query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE \"id\" <= ?").arg(QLatin1String(table)));
            query.addBindValue(qint64(*firstDropped));
            if (!query.exec()) {
                error = errorOf(query);
                return std::nullopt;
            }
        }
    }
    if (!transaction.commit()) {
        error = transaction.error();
        busy = transaction.busy();
        return std::nullopt;
    }
    return id;
}

std::optional<std::vector<HistorySummary>> list(const QSqlDatabase& db, const QString& filter, QString& error)
{
    QSqlQuery query(db);
    // Rows are read once from first to last, so Qt need not cache them for moving back.
    query.setForwardOnly(true);
    const QString columns = QStringLiteral(
        "SELECT \"id\", \"sentAt\", \"method\", \"url\", \"status\", \"responseLine\" FROM \"ApiHistory\"");
    const QString order = QStringLiteral(" ORDER BY \"id\" DESC");
    if (filter.isEmpty()) {
        query.prepare(columns + order);
    } else {
        query.prepare(columns +
                      QStringLiteral(" WHERE \"url\" LIKE ? ESCAPE '\\' OR \"method\" LIKE ? ESCAPE '\\' OR "
                                     "CAST(\"status\" AS TEXT) LIKE ? ESCAPE '\\' OR \"id\" IN (SELECT \"id\" "
                                     "FROM \"ApiHistoryText\" WHERE \"text\" LIKE ? ESCAPE '\\')") +
                      order);
        // One pattern serves the four places searched: URL, method, status as text, and the stored
        // body text. The status matches in part too, so `40` finds both 400 and 404.
        const QString pattern = likePattern(filter);
        for (int i = 0; i < 4; ++i) query.addBindValue(pattern);
    }
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    std::vector<HistorySummary> rows;
    while (query.next()) {
        HistorySummary row;
        row.id = query.value(0).toLongLong();
        row.sentAt = query.value(1).toLongLong();
        row.method = query.value(2).toString();
        row.url = query.value(3).toString();
        row.status = query.value(4).toInt();
        // A response line that cannot be read leaves these fields at their defaults, and the row
        // is still listed.
        if (const auto line = StoredResponse::fromStored(query.value(5).toString().toUtf8(), {})) {
            row.answered = line->meta.answered;
            row.error = line->error;
            row.elapsedMs = line->meta.elapsedMs;
            row.bodyBytes = line->meta.bodyBytes;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<HistoryEntry> load(const QSqlDatabase& db, std::int64_t id, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT \"sentAt\", \"method\", \"url\", \"responseLine\", \"requestHeaders\", \"requestBody\", "
        "\"requestBodyCut\", \"responseHeaders\", \"responseBody\", \"responseBodyCut\" FROM \"ApiHistory\" "
        "WHERE \"id\" = ?"));
    query.addBindValue(qint64(id));
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    // A missing id returns nullopt with error untouched, which lets a caller that passed an empty
    // error tell it from a failed query.
    if (!query.next()) return std::nullopt;
    HistoryEntry entry;
    entry.id = id;
    entry.sentAt = query.value(0).toLongLong();
    entry.method = request_type::fromText(query.value(1).toString());
    entry.url = query.value(2).toString();
    if (const auto line = StoredResponse::fromStored(query.value(3).toString().toUtf8(), {})) {
        // This replaces the whole meta, so the headers have to be filled in after it. The flag
        // below is cleared whatever the line says, as the body comes from its own column.
        entry.meta = line->meta;
        entry.meta.bodyNotKept = false;
        entry.error = line->error;
    }
    readRequestJson(query.value(4).toString().toUtf8(), entry);
    entry.requestBody = query.value(5).toByteArray();
    entry.requestBodyCut = query.value(6).toInt() != 0;
    entry.meta.headers = headersFrom(query.value(7).toString().toUtf8());
    entry.responseBody = query.value(8).toByteArray();
    entry.responseBodyCut = query.value(9).toInt() != 0;
    return entry;
}

bool clear(const QSqlDatabase& db, QString& error, bool& busy)
{
    WriteTransaction transaction(db);
    if (!transaction.began()) {
        error = transaction.error();
        busy = transaction.busy();
        return false;
    }
    QSqlQuery query(db);
    // The second delete runs only if the first succeeded, so errorOf reports the statement that
    // failed.
    if (!query.exec(QStringLiteral("DELETE FROM \"ApiHistory\"")) ||
        !query.exec(QStringLiteral("DELETE FROM \"ApiHistoryText\""))) {
        error = errorOf(query);
        return false;
    }
    if (!transaction.commit()) {
        error = transaction.error();
        busy = transaction.busy();
        return false;
    }
    return true;
}

std::optional<Totals> totals(const QSqlDatabase& db, QString& error)
{
    QSqlQuery query(db);
    // sum over an empty table is NULL, and coalesce turns it into 0, so an empty history gives 0
    // entries and 0 bytes. The sizes are those saved by insert, the same ones it trims by.
    if (!query.exec(QStringLiteral("SELECT count(*), coalesce(sum(\"size\"), 0) FROM \"ApiHistory\"")) ||
        !query.next()) {
        error = errorOf(query);
        return std::nullopt;
    }
    return Totals{query.value(0).toLongLong(), query.value(1).toLongLong()};
}

}  // namespace history_table
