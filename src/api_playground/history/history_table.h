#pragma once

#include "src/api_playground/history/history_entry.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The history's SQL on an open store connection. Every value from outside reaches SQL as a bound
// parameter. Used on a worker thread's own connection; nothing here keeps state.
namespace history_table {

// Adds the entry and drops the oldest entries beyond `bounds`, in one transaction (the newest entry is
// always kept). The new key, or nullopt with why in `error` (`busy` when another program holds the lock).
std::optional<std::int64_t> insert(const QSqlDatabase& db, const HistoryEntry& entry, const HistoryBounds& bounds,
                                   QString& error, bool& busy);

// The entries newest first, without their bodies. A non-empty `filter` keeps those whose URL, method,
// status or the start of a body holds it (any case for ASCII letters). nullopt when the read failed.
std::optional<std::vector<HistorySummary>> list(const QSqlDatabase& db, const QString& filter, QString& error);

// The whole entry; nullopt when there is none of that key or the read failed.
std::optional<HistoryEntry> load(const QSqlDatabase& db, std::int64_t id, QString& error);

// Empties the history in one transaction.
bool clear(const QSqlDatabase& db, QString& error, bool& busy);

// The number of entries and their total size (for tests and the bench).
struct Totals {
    qint64 count = 0;
    qint64 bytes = 0;
};
std::optional<Totals> totals(const QSqlDatabase& db, QString& error);

}  // namespace history_table
