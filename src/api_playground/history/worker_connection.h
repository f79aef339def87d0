#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to an open request store, for work on a pool thread: made, used and removed on
// that thread. The file has been opened and checked by the store on the UI thread before; this only
// reads and writes it. A worker may wait longer for another program's lock than the UI thread does.
class WorkerConnection final {
public:
    static constexpr int busyTimeoutMs = 2000;

    explicit WorkerConnection(const QString& filePath, bool readOnly = false);
    ~WorkerConnection();
    WorkerConnection(const WorkerConnection&) = delete;
    WorkerConnection& operator=(const WorkerConnection&) = delete;

    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }
    const QSqlDatabase& db() const { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
    QString error_;
};
