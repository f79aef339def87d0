#include "src/api_playground/store/api_tool_table.h"

#include "src/api_playground/store/sql_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {

using sql_error::errorOf;

const char* const selectColumns =
    "SELECT \"id\", \"hashCode\", \"index\", \"reqestBody\", \"response\", \"title\", \"type\", \"url\" "
    "FROM \"ApiTool\"";

std::optional<std::int64_t> integerAt(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    if (value.isNull()) return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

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

QSqlDatabase ApiToolTable::database() const { return QSqlDatabase::database(connectionName_, false); }

std::optional<ApiToolList> ApiToolTable::selectAll(std::optional<qint64> limit, QString& error) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    const QString sql = QLatin1String(selectColumns) + QStringLiteral(" ORDER BY \"id\"") +
                        (limit ? QStringLiteral(" LIMIT ?") : QString());
    bool ok = query.prepare(sql);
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
    if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
    return StoredResponse::fromStored(query.value(0).toString().toUtf8(), query.value(1).toByteArray());
}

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
    if (withKey) query.addBindValue(qint64{*record.id()});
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
    if (withKey) return *record.id();
    return query.lastInsertId().toLongLong();
}

bool ApiToolTable::remove(std::int64_t id, QString& error, bool& deleted) const
{
    for (const QString& table : {QStringLiteral("ApiTool"), QStringLiteral("ApiToolExtra")}) {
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
        if (table == QLatin1String("ApiTool") && query.numRowsAffected() > 0) deleted = true;
    }
    return true;
}

bool ApiToolTable::putResponse(std::int64_t id, const StoredResponse& response, QString& error) const
{
    QSqlQuery query(database());
    if (!query.prepare(
            QStringLiteral("INSERT INTO \"ApiToolExtra\" (\"id\", \"responseMeta\", \"responseBody\") VALUES (?, ?, ?) "
                           "ON CONFLICT(\"id\") DO UPDATE SET \"responseMeta\" = excluded.\"responseMeta\", "
                           "\"responseBody\" = excluded.\"responseBody\""))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{id});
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
