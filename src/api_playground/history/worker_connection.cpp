/*
 * Opens a SQLite connection under a name no other instance in the process gets, and on destruction
 * closes it and takes that name out of Qt's registry.
 */
#include "src/api_playground/history/worker_connection.h"

#include "src/api_playground/store/sql_error.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

WorkerConnection::WorkerConnection(const QString& filePath, bool readOnly)
{
    static std::atomic<quint64> next{1};
    name_ = QStringLiteral("korvane-worker-%1").arg(next.fetch_add(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(filePath);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                              .arg(busyTimeoutMs)
                              .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    open_ = db_.open();
    if (!open_) {
        error_ = sql_error::errorOf(db_.lastError());
        return;
    }
    // The store keeps a write-ahead log; a commit is in the file once the log has it.
    if (!readOnly) QSqlQuery(db_).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

WorkerConnection::~WorkerConnection()
{
    db_.close();
    // removeDatabase() needs every handle on the connection gone, so the member is emptied first;
    // a copy taken from db() must not outlive this object.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}
