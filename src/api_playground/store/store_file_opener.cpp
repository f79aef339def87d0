#include "src/api_playground/store/store_file_opener.h"

#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/sql_error.h"
#include "src/api_playground/store/store_tables.h"
#include "src/api_playground/store/write_transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using sql_error::errorOf;
using sql_error::isBusy;

constexpr qint64 sizeLimitBytes = qint64{1024} * 1024 * 1024;

// The key only ever grows: AUTOINCREMENT never hands out a key that was used before, even after deletes.
const char* const createTable =
    "CREATE TABLE IF NOT EXISTS \"ApiTool\" ("
    "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\"hashCode\" INTEGER, \"index\" INTEGER, \"reqestBody\" TEXT, \"response\" TEXT, "
    "\"title\" TEXT, \"type\" INTEGER, \"url\" TEXT)";

// The history is read newest first and dropped oldest first.
const char* const createHistoryIndex = "CREATE INDEX IF NOT EXISTS \"ApiHistorySentAt\" ON \"ApiHistory\" (\"sentAt\")";

}  // namespace

bool StoreFileOpener::checkOwnership(const QSqlDatabase& db, QString& error, bool& adopt)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 applicationId = query.value(0).toLongLong();
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 version = query.value(0).toLongLong();
    query.finish();
    QStringList tables;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        error = errorOf(query);
        return false;
    }
    while (query.next()) tables << query.value(0).toString();
    query.finish();
    const auto columnsOf = [&](const QString& table, QStringList& columns) {
        if (!tables.contains(table)) return true;
        // The name is one of our own constants, never outside input.
        if (!query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            error = errorOf(query);
            return false;
        }
        while (query.next()) columns << query.value(1).toString();
        query.finish();
        return true;
    };
    QStringList columns;
    if (!columnsOf(QStringLiteral("ApiTool"), columns)) return false;
    std::vector<std::pair<QString, QStringList>> sideColumns;
    for (const store_tables::Table& table : store_tables::sideTables) {
        QStringList found;
        if (!columnsOf(QLatin1String(table.name), found)) return false;
        sideColumns.emplace_back(QLatin1String(table.name), found);
    }
    QStringList ours{QStringLiteral("ApiTool"), QStringLiteral("sqlite_sequence")};
    if (applicationId == api_tool_schema::applicationId)
        for (const store_tables::Table& table : store_tables::sideTables) ours << QLatin1String(table.name);
    QStringList others = tables;
    others.removeIf([&](const QString& t) { return ours.contains(t); });
    const auto layoutProblem = [&]() -> QString {
        if (!others.isEmpty())
            return QStringLiteral("it holds other tables (%1)").arg(others.join(QStringLiteral(", ")));
        if (tables.contains(QLatin1String("ApiTool"))) {
            QStringList expected{QStringLiteral("id")};
            for (const char* name : api_tool_schema::propertyNames) expected << QLatin1String(name);
            for (std::size_t i = 0; i < store_tables::sideTables.size(); ++i) {
                const auto& [name, found] = sideColumns[i];
                const QStringList layout = store_tables::columnsOf(store_tables::sideTables[i]);
                if (tables.contains(name) && found != layout)
                    return QStringLiteral("its %1 table has the columns %2 instead of %3")
                        .arg(name, found.join(QStringLiteral(", ")), layout.join(QStringLiteral(", ")));
            }
            if (columns != expected)
                return QStringLiteral("its ApiTool table has the columns %1 instead of %2")
                    .arg(columns.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
        }
        return {};
    };
    const QString refused = QStringLiteral("the file is not a Korvane request store, so it is left untouched: ");
    if (applicationId == api_tool_schema::applicationId) {
        if (version > api_tool_schema::storeVersion) {
            error = refused + QStringLiteral("it was written by a newer Korvane (store version %1, this one knows %2)")
                                  .arg(version)
                                  .arg(api_tool_schema::storeVersion);
            return false;
        }
        if (const QString problem = layoutProblem(); !problem.isEmpty()) {
            error = refused + problem;
            return false;
        }
        return true;
    }
    if (applicationId != 0) {
        error = refused + QStringLiteral("it belongs to another program (application id 0x%1)")
                              .arg(quint32(applicationId), 8, 16, QLatin1Char('0'));
        return false;
    }
    // No application id: a new file, or one written by the previous version (only our table).
    if (version != 0) {
        error = refused + QStringLiteral("it carries another program's version number (%1)").arg(version);
        return false;
    }
    if (const QString problem = layoutProblem(); !problem.isEmpty()) {
        error = refused + problem;
        return false;
    }
    adopt = !tables.isEmpty();
    return true;
}

StoreFileOpener::Outcome StoreFileOpener::open(const QString& connectionName, const QString& filePath)
{
    Outcome outcome;
    outcome.ok = openConnection(connectionName, filePath, outcome);
    return outcome;
}

bool StoreFileOpener::openConnection(const QString& connectionName, const QString& filePath, Outcome& outcome)
{
    QString& error = outcome.error;
    bool& busy = outcome.busy;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error = QStringLiteral("the SQLite driver of Qt is not installed");
        return false;
    }
    // A file we may read but not write (or whose folder cannot take the write-ahead log) is opened
    // read-only: its tabs load, and the screen says that edits cannot be saved.
    const QFileInfo file(filePath);
    outcome.readOnly = file.exists() && (!file.isWritable() || !QFileInfo(folder).isWritable());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    QSqlQuery query(db);
    // A read-only write-ahead-log store whose folder cannot take the log's index file is readable only as
    // an unchanging file; that is the second try.
    for (const bool immutable : {false, true}) {
        if (immutable && !outcome.readOnly) break;
        db.close();
        db.setDatabaseName(immutable ? QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
                                           QStringLiteral("?immutable=1")
                                     : filePath);
        // Short: no write waits long on the UI thread for another program's lock; what cannot be written
        // stays pending and is retried.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2%3")
                                 .arg(busyTimeoutMs)
                                 .arg(outcome.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString())
                                 .arg(immutable ? QStringLiteral(";QSQLITE_OPEN_URI") : QString()));
        if (!db.open()) {
            error = errorOf(db.lastError());
            busy = isBusy(db.lastError());
            continue;
        }
        query = QSqlQuery(db);
        // Checks come before anything that writes, so a file that is not a sound store is never changed.
        if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
            error = errorOf(query);
            busy = isBusy(query.lastError());
            if (busy) return false;
            continue;
        }
        error.clear();
        break;
    }
    if (!error.isEmpty()) return false;
    if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok")) {
        error = QStringLiteral("the file is damaged (%1)").arg(verdict.simplified());
        return false;
    }
    query.finish();
    // Ours before anything is written: a file of another program, or of another layout, is refused and
    // left exactly as it was (journal mode included).
    bool adopt = false;
    if (!checkOwnership(db, error, adopt)) return false;
    if (outcome.readOnly) {
        QSqlQuery tables(db);
        if (!tables.exec(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'ApiTool'")) ||
            !tables.next() || tables.value(0).toInt() == 0) {
            error = QStringLiteral("the file is read-only and holds no request tabs yet");
            return false;
        }
        outcome.writeProblem = QStringLiteral(
            "The request store is read-only: edits cannot be saved. They are kept "
            "while Korvane runs and written if the file becomes writable; new tabs appear then.");
        return true;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        busy = isBusy(query.lastError());
        error = errorOf(query);
        return false;
    }
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("cannot keep a write-ahead log beside it (is the folder writable?)");
        return false;
    }
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        error = errorOf(query);
        return false;
    }
    if (!query.exec(QStringLiteral("PRAGMA page_size")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 pageSize = std::max<qint64>(512, query.value(0).toLongLong());
    query.finish();
    // PRAGMA takes no bound parameters; the value is our own number.
    if (!query.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(sizeLimitBytes / pageSize))) {
        error = errorOf(query);
        return false;
    }
    query.finish();
    {
        WriteTransaction transaction(db);
        if (!transaction.began()) {
            error = transaction.error();
            busy = transaction.busy();
            return false;
        }
        // Stores of earlier versions (and those of the version before, without any mark) gain the side
        // tables here; their records stay as they were.
        bool made = query.exec(QLatin1String(createTable));
        for (const store_tables::Table& table : store_tables::sideTables)
            made = made && query.exec(QLatin1String(table.create));
        if (!made || !query.exec(QLatin1String(createHistoryIndex))) {
            error = errorOf(query);
            return false;
        }
        // PRAGMA takes no bound parameters; the values are our own numbers.
        if (!query.exec(QStringLiteral("PRAGMA application_id=%1").arg(api_tool_schema::applicationId)) ||
            !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(api_tool_schema::storeVersion))) {
            error = errorOf(query);
            return false;
        }
        if (!transaction.commit()) {
            error = transaction.error();
            busy = transaction.busy();
            return false;
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA table_info(\"ApiTool\")"))) {
        error = errorOf(query);
        return false;
    }
    QStringList columns;
    while (query.next()) columns << query.value(1).toString();
    for (const char* name : api_tool_schema::propertyNames) {
        if (!columns.contains(QLatin1String(name))) {
            error = QStringLiteral("its ApiTool table has no \"%1\" column").arg(QLatin1String(name));
            return false;
        }
    }
    return true;
}
