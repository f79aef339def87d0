/*
 * Runs the SQL for the request tabs, their side data, order and closed tabs, and the environments,
 * on a connection looked up by name. Rows pass through StoredObject on their way to and from
 * ApiTool. A failed read gives nullopt, or -1 from dataVersion; a failed write puts the SQL error
 * in `error`. No method opens a transaction, so the ones that run several statements are
 * all-or-nothing only inside a transaction of the caller.
 */
#include "src/api_playground/store/api_tool_table.h"

#include "src/api_playground/store/sql_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {

using sql_error::errorOf;

// objectAt reads these columns by position, so a change in their order must be made there too.
const char* const selectColumns =
    "SELECT \"id\", \"hashCode\", \"index\", \"reqestBody\", \"response\", \"title\", \"type\", \"url\" "
    "FROM \"ApiTool\"";

// SQLite columns may hold values of another type than declared. Text such as "12" converts to 12,
// while "abc" counts as missing, just like NULL, and does not turn into 0.
std::optional<std::int64_t> integerAt(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    if (value.isNull()) return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

// A blob in a text column is decoded as UTF-8. NULL stays distinct from an empty text, so the
// caller chooses the default.
std::optional<QString> textAt(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    if (value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

api_tool_schema::StoredObject objectAt(const QSqlQuery& query)
{
    api_tool_schema::StoredObject object;
    object.id = query.value(0).toLongLong();
    object.hashCode = integerAt(query, 1);
    object.index = integerAt(query, 2);
    object.reqestBody = textAt(query, 3);
    object.response = textAt(query, 4);
    object.title = textAt(query, 5);
    object.type = integerAt(query, 6);
    object.url = textAt(query, 7);
    return object;
}

}  // namespace

ApiToolTable::ApiToolTable(QString connectionName) : connectionName_(std::move(connectionName)) {}

// The `false` keeps Qt from opening a closed connection as a side effect of the lookup; statements
// on it then fail and are reported as errors.
QSqlDatabase ApiToolTable::database() const { return QSqlDatabase::database(connectionName_, false); }

// The order by id is part of the contract: ApiToolListCache finds records in this list by binary
// search. An empty table gives an empty list, and nullopt is kept for failure.
std::optional<ApiToolList> ApiToolTable::selectAll(std::optional<qint64> limit, QString& error) const
{
    QSqlQuery query(database());
    // Forward-only spares Qt from caching rows already passed, which counts here because they can
    // carry large response texts.
    query.setForwardOnly(true);
    const QString sql = QLatin1String(selectColumns) + QStringLiteral(" ORDER BY \"id\"") +
                        (limit ? QStringLiteral(" LIMIT ?") : QString());
    bool ok = query.prepare(sql);
    // The value is bound only when the statement has the LIMIT placeholder; without a limit there
    // is nothing to bind to.
    if (ok && limit) query.addBindValue(*limit);
    ok = ok && query.exec();
    if (!ok) {
        error = errorOf(query);
        return std::nullopt;
    }
    ApiToolList list;
    while (query.next()) list.push_back(api_tool_schema::fromStored(objectAt(query)));
    return list;
}

// Returns the stored form without defaults, so the caller can still tell a missing property from
// an empty one. No such row and a failed statement both give nullopt.
std::optional<api_tool_schema::StoredObject> ApiToolTable::selectObject(std::int64_t id) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(selectColumns) + QStringLiteral(" WHERE \"id\" = ?"))) return std::nullopt;
    query.addBindValue(qint64{id});
    if (!query.exec() || !query.next()) return std::nullopt;
    return objectAt(query);
}

std::optional<QByteArray> ApiToolTable::selectRequest(std::int64_t id) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT \"request\" FROM \"ApiToolExtra\" WHERE \"id\" = ?")))
        return std::nullopt;
    query.addBindValue(qint64{id});
    // A missing row, a NULL request and a failed statement all read as "no request stored". The
    // NULL case is normal: putResponse can create the row before any request is written.
    if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toString().toUtf8();
}

std::optional<StoredResponse> ApiToolTable::selectResponse(std::int64_t id) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("SELECT \"responseMeta\", \"responseBody\" FROM \"ApiToolExtra\" WHERE \"id\" = ?")))
        return std::nullopt;
    query.addBindValue(qint64{id});
    // The meta column alone decides whether there is a response. A row made by putRequest has it
    // NULL, whereas a NULL body beside a present meta just reads as empty bytes.
    if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
    return StoredResponse::fromStored(query.value(0).toString().toUtf8(), query.value(1).toByteArray());
}

// SQLite moves this number on when another connection commits a change, not for writes made
// through this one. That is why the cache is patched after own writes and re-read only when the
// number differs. It has to be asked on the same connection each time, as values of different
// connections are not comparable.
std::int64_t ApiToolTable::dataVersion() const
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) return -1;
    return query.value(0).toLongLong();
}

std::optional<std::int64_t> ApiToolTable::put(const ApiTool& record, QString& error) const
{
    const api_tool_schema::StoredObject object = api_tool_schema::toStored(record);
    QSqlQuery query(database());
    const QString columns =
        QStringLiteral("\"hashCode\", \"index\", \"reqestBody\", \"response\", \"title\", \"type\", \"url\"");
    const bool withKey = record.id().has_value();
    // A record with an id replaces the row of that id or creates it; one without an id leaves the
    // key out, so that SQLite assigns it. The second form therefore has seven placeholders, not
    // eight.
    const QString sql = withKey
                            ? QStringLiteral(
                                  "INSERT OR REPLACE INTO \"ApiTool\" (\"id\", %1) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(columns)
                            : QStringLiteral("INSERT INTO \"ApiTool\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(columns);
    if (!query.prepare(sql)) {
        error = errorOf(query);
        return std::nullopt;
    }
    // Values are bound by position, so the key has to come first, and only when the statement has
    // a place for it.
    if (withKey) query.addBindValue(qint64{*record.id()});
    // The optionals are dereferenced unchecked because toStored sets each of them.
    query.addBindValue(qint64{*object.hashCode});
    query.addBindValue(qint64{*object.index});
    query.addBindValue(*object.reqestBody);
    query.addBindValue(*object.response);
    query.addBindValue(*object.title);
    query.addBindValue(qint64{*object.type});
    query.addBindValue(*object.url);
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    // The last insert id is asked for only when SQLite chose the key; otherwise the caller's own
    // id is the answer.
    if (withKey) return *record.id();
    return query.lastInsertId().toLongLong();
}

// `deleted` is only ever set to true, so the caller must start it at false. An id without rows is
// no error: the result is true and `deleted` stays as it was.
bool ApiToolTable::remove(std::int64_t id, QString& error, bool& deleted) const
{
    for (const QString& table :
         {QStringLiteral("ApiTool"), QStringLiteral("ApiToolExtra"), QStringLiteral("ApiToolOrder")}) {
        QSqlQuery query(database());
        // The table name is one of our own constants; the key is bound.
        if (!query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE \"id\" = ?").arg(table))) {
            error = errorOf(query);
            return false;
        }
        query.addBindValue(qint64{id});
        if (!query.exec()) {
            error = errorOf(query);
            return false;
        }
        // Only the main table tells whether a tab was there; rows left in the side tables alone do
        // not count as a deleted tab.
        if (table == QLatin1String("ApiTool") && query.numRowsAffected() > 0) deleted = true;
    }
    return true;
}

bool ApiToolTable::putResponse(std::int64_t id, const StoredResponse& response, QString& error) const
{
    QSqlQuery query(database());
    // The upsert touches just the two response columns, so a request saved earlier by putRequest
    // stays in the row. INSERT OR REPLACE would write a whole new row and lose it.
    if (!query.prepare(
            QStringLiteral("INSERT INTO \"ApiToolExtra\" (\"id\", \"responseMeta\", \"responseBody\") VALUES (?, ?, ?) "
                           "ON CONFLICT(\"id\") DO UPDATE SET \"responseMeta\" = excluded.\"responseMeta\", "
                           "\"responseBody\" = excluded.\"responseBody\""))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{id});
    // The meta is bound as text and the body as raw bytes, so a body that is not valid UTF-8 comes
    // back unchanged from selectResponse.
    query.addBindValue(QString::fromUtf8(response.metaJson()));
    query.addBindValue(response.body);
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    return true;
}

bool ApiToolTable::putRequest(std::int64_t id, const QByteArray& request, QString& error) const
{
    QSqlQuery query(database());
    // The counterpart of putResponse: it changes the request column alone and leaves a stored
    // response in place, so the two can be called in either order.
    if (!query.prepare(QStringLiteral("INSERT INTO \"ApiToolExtra\" (\"id\", \"request\") VALUES (?, ?) "
                                      "ON CONFLICT(\"id\") DO UPDATE SET \"request\" = excluded.\"request\""))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{id});
    query.addBindValue(QString::fromUtf8(request));
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    return true;
}

// The id breaks ties between equal positions and so keeps the order stable. An empty vector means
// that no order is stored, nullopt that the query failed.
std::optional<std::vector<std::int64_t>> ApiToolTable::selectOrder() const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT \"id\" FROM \"ApiToolOrder\" ORDER BY \"position\", \"id\"")))
        return std::nullopt;
    std::vector<std::int64_t> ids;
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    return ids;
}

// The highest seq is the tab closed last. The row is only read here; it stays until removeClosed
// is called with the returned seq, and until then a second call gives the same tab.
std::optional<ClosedTab> ApiToolTable::selectLastClosed() const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT \"seq\", \"title\", \"url\", \"reqestBody\", \"type\", \"position\", "
                                   "\"request\", \"responseMeta\", \"responseBody\" FROM \"ApiToolClosed\" "
                                   "ORDER BY \"seq\" DESC LIMIT 1")) ||
        !query.next())
        return std::nullopt;
    ClosedTab tab;
    tab.seq = query.value(0).toLongLong();
    // The record gets no id, so passing it to put inserts a new row under a new key and cannot
    // overwrite a tab that exists.
    tab.record = ApiTool(std::nullopt, textAt(query, 1).value_or(QStringLiteral("New")),
                         textAt(query, 2).value_or(QStringLiteral("url")), 0, textAt(query, 3).value_or(QString()),
                         request_type::fromOrdinal(integerAt(query, 4).value_or(0)), QStringLiteral("response"));
    // -1 marks an unknown position, as opposed to 0, the first place.
    tab.position = int(integerAt(query, 5).value_or(-1));
    // The request and the response are set only when their columns are not NULL, which mirrors how
    // pushClosed writes them.
    if (const auto request = textAt(query, 6)) tab.request = request->toUtf8();
    if (const auto meta = textAt(query, 7))
        tab.response = StoredResponse::fromStored(meta->toUtf8(), query.value(8).toByteArray());
    return tab;
}

// Replaces the whole order: old rows go first, so tabs absent from `ids` lose their place, and an
// empty `ids` leaves the table empty.
bool ApiToolTable::putOrder(const std::vector<std::int64_t>& ids, QString& error) const
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("DELETE FROM \"ApiToolOrder\"")) ||
        !query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO \"ApiToolOrder\" (\"id\", \"position\") VALUES (?, ?)"))) {
        error = errorOf(query);
        return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The statement is prepared once and run for each id, so values are bound by index to
        // overwrite the last ones. For ids 7 and 3 it writes 7 at position 0 and 3 at position 1.
        query.bindValue(0, qint64{ids[i]});
        query.bindValue(1, qint64(i));
        if (!query.exec()) {
            error = errorOf(query);
            return false;
        }
    }
    return true;
}

bool ApiToolTable::pushClosed(const ClosedTab& tab, QString& error) const
{
    QSqlQuery query(database());
    // The seq is left out so that the database assigns it; selectLastClosed and the trimming below
    // both take a higher seq to mean a later closing.
    if (!query.prepare(QStringLiteral("INSERT INTO \"ApiToolClosed\" (\"title\", \"url\", \"reqestBody\", \"type\", "
                                      "\"position\", \"request\", \"responseMeta\", \"responseBody\") "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(tab.record.title());
    query.addBindValue(tab.record.url());
    query.addBindValue(tab.record.reqestBody());
    query.addBindValue(qint64{request_type::ordinal(tab.record.type())});
    query.addBindValue(qint64{tab.position});
    // A null variant of the right type is stored as NULL, which keeps "no request" apart from an
    // empty request when the tab is read back.
    query.addBindValue(tab.request ? QVariant(QString::fromUtf8(*tab.request))
                                   : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(tab.response ? QVariant(QString::fromUtf8(tab.response->metaJson()))
                                    : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(tab.response ? QVariant(tab.response->body) : QVariant(QMetaType(QMetaType::QByteArray)));
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    QSqlQuery trim(database());
    // The limit works on seq numbers, not on a row count. If keptClosedTabs were 20 and the newest
    // seq 57, rows up to 37 would go and 38 to 57 stay. Numbers freed by removeClosed leave gaps,
    // so fewer tabs than the limit may remain.
    if (!trim.prepare(QStringLiteral("DELETE FROM \"ApiToolClosed\" WHERE \"seq\" <= "
                                     "(SELECT max(\"seq\") FROM \"ApiToolClosed\") - ?"))) {
        error = errorOf(trim);
        return false;
    }
    trim.addBindValue(keptClosedTabs);
    if (!trim.exec()) {
        error = errorOf(trim);
        return false;
    }
    return true;
}

// A seq that is no longer there deletes nothing and still returns true.
bool ApiToolTable::removeClosed(std::int64_t seq, QString& error) const
{
    QSqlQuery query(database());
    if (!query.prepare(QStringLiteral("DELETE FROM \"ApiToolClosed\" WHERE \"seq\" = ?"))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{seq});
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    return true;
}

// Reads the environments first and then the variables of each, so the result holds only variables
// whose environment exists. One failed query gives nullopt for the whole list instead of a partial
// one.
std::optional<EnvironmentList> ApiToolTable::selectEnvironments() const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT \"id\", \"name\", \"active\" FROM \"ApiEnvironment\" ORDER BY \"position\", \"id\"")))
        return std::nullopt;
    EnvironmentList list;
    while (query.next()) {
        Environment environment;
        environment.id = query.value(0).toLongLong();
        environment.name = textAt(query, 1).value_or(QString());
        environment.active = integerAt(query, 2).value_or(0) != 0;
        list.push_back(environment);
    }
    // The same query object is prepared again below, so the finished result is released first.
    query.finish();
    if (!query.prepare(QStringLiteral("SELECT \"name\", \"value\", \"secret\" FROM \"ApiVariable\" "
                                      "WHERE \"environmentId\" = ? ORDER BY \"position\", \"id\"")))
        return std::nullopt;
    for (Environment& environment : list) {
        // One prepared statement serves all environments; only the id changes between runs, and
        // finish() ends each result before the next run.
        query.bindValue(0, qint64{environment.id});
        if (!query.exec()) return std::nullopt;
        while (query.next())
            environment.variables.push_back({textAt(query, 0).value_or(QString()), textAt(query, 1).value_or(QString()),
                                             integerAt(query, 2).value_or(0) != 0});
        query.finish();
    }
    return list;
}

// Replaces everything stored by `list`, so the caller must pass the complete list; an empty one
// clears both tables.
bool ApiToolTable::putEnvironments(const EnvironmentList& list, QString& error) const
{
    QSqlQuery query(database());
    // Variables go before the environments they refer to, so that none points to a missing one in
    // between.
    if (!query.exec(QStringLiteral("DELETE FROM \"ApiVariable\"")) ||
        !query.exec(QStringLiteral("DELETE FROM \"ApiEnvironment\""))) {
        error = errorOf(query);
        return false;
    }
    // A second query object is needed because the two inserts alternate: each environment is
    // followed by its variables, and both statements stay prepared through the loop.
    QSqlQuery variable(database());
    if (!query.prepare(
            QStringLiteral("INSERT INTO \"ApiEnvironment\" (\"name\", \"position\", \"active\") VALUES (?, ?, ?)")) ||
        !variable.prepare(QStringLiteral("INSERT INTO \"ApiVariable\" (\"environmentId\", \"position\", \"name\", "
                                         "\"value\", \"secret\") VALUES (?, ?, ?, ?, ?)"))) {
        // Either statement may be the one that failed to prepare, so the error texts of both are
        // joined.
        error = errorOf(query) + errorOf(variable);
        return false;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        query.bindValue(0, list[i].name);
        // The place in the list becomes the position, which selectEnvironments sorts by, so the
        // order survives saving and loading.
        query.bindValue(1, qint64(i));
        query.bindValue(2, list[i].active ? 1 : 0);
        if (!query.exec()) {
            error = errorOf(query);
            return false;
        }
        // The ids in `list` are not written: each environment gets its key from this insert, and
        // its variables must use that one. Ids read before this call may no longer fit, so read
        // the environments again to get the current ones.
        const qint64 id = query.lastInsertId().toLongLong();
        for (qsizetype v = 0; v < list[i].variables.size(); ++v) {
            const Environment::Variable& row = list[i].variables[v];
            variable.bindValue(0, id);
            variable.bindValue(1, qint64(v));
            variable.bindValue(2, row.name);
            variable.bindValue(3, row.value);
            variable.bindValue(4, row.secret ? 1 : 0);
            if (!variable.exec()) {
                error = errorOf(variable);
                return false;
            }
        }
    }
    return true;
}
