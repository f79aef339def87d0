#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/environment/environment.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/closed_tab.h"
#include "src/api_playground/store/stored_response.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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
    // The keys in the strip's order as stored (tabs never moved are not listed); nullopt when unreadable.
    std::optional<std::vector<std::int64_t>> selectOrder() const;
    // The newest closed tab; nullopt when there is none or it cannot be read.
    std::optional<ClosedTab> selectLastClosed() const;
    // The environments in their order, each with its variables; nullopt when unreadable.
    std::optional<EnvironmentList> selectEnvironments() const;
    // SQLite's data_version: it changes when another connection has written the file; -1 when unknown.
    std::int64_t dataVersion() const;

    // --- writes, made inside a write transaction; on failure `error` holds SQLite's words
    // Inserts a new record (without a key) or replaces the one of its key; gives the key.
    std::optional<std::int64_t> put(const ApiTool& record, QString& error) const;
    // Deletes the record and what is kept beside it; `deleted` is set when a record went.
    bool remove(std::int64_t id, QString& error, bool& deleted) const;
    bool putResponse(std::int64_t id, const StoredResponse& response, QString& error) const;
    bool putRequest(std::int64_t id, const QByteArray& request, QString& error) const;
    // Replaces the stored order of the strip.
    bool putOrder(const std::vector<std::int64_t>& ids, QString& error) const;
    // Puts a closed tab on the stack, of which only the newest `keptClosedTabs` stay.
    static constexpr int keptClosedTabs = 25;
    bool pushClosed(const ClosedTab& tab, QString& error) const;
    bool removeClosed(std::int64_t seq, QString& error) const;
    // Replaces every environment and variable by `list` (ids are given anew).
    bool putEnvironments(const EnvironmentList& list, QString& error) const;

private:
    QSqlDatabase database() const;

    QString connectionName_;
};
