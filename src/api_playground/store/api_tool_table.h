#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/stored_response.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class QSqlDatabase;

// The rows of an open request store: the records of the ApiTool table and what ApiToolExtra keeps beside
// them. Synchronous calls on the named connection; every value that comes from outside is bound.
class ApiToolTable final {
public:
    explicit ApiToolTable(QString connectionName);

    // --- reads
    // The records in key order, at most `limit` of them; nullopt, with SQLite's words in `error`, when the
    // read failed.
    std::optional<ApiToolList> selectAll(std::optional<qint64> limit, QString& error) const;
    std::optional<api_tool_schema::StoredObject> selectObject(std::int64_t id) const;
    // The tab's request options and its last answer as kept; nullopt when none were stored.
    std::optional<QByteArray> selectRequest(std::int64_t id) const;
    std::optional<StoredResponse> selectResponse(std::int64_t id) const;
    // SQLite's data_version: it changes when another connection has written the file; -1 when unknown.
    std::int64_t dataVersion() const;

    // --- writes, made inside a write transaction; on failure `error` holds SQLite's words
    // Inserts a new record (without a key) or replaces the one of its key; gives the key.
    std::optional<std::int64_t> put(const ApiTool& record, QString& error) const;
    // Deletes the record and what is kept beside it; `deleted` is set when a record went.
    bool remove(std::int64_t id, QString& error, bool& deleted) const;
    bool putResponse(std::int64_t id, const StoredResponse& response, QString& error) const;
    bool putRequest(std::int64_t id, const QByteArray& request, QString& error) const;

private:
    QSqlDatabase database() const;

    QString connectionName_;
};
