#pragma once

#include <QSqlDatabase>
#include <QString>

// One write transaction, rolled back unless committed. BEGIN IMMEDIATE takes the write lock before the
// first read, so a read-modify-write cannot interleave with another writer.
class WriteTransaction final {
public:
    explicit WriteTransaction(const QSqlDatabase& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool began() const { return began_; }
    const QString& error() const { return error_; }
    bool busy() const { return busy_; }

    bool commit();

private:
    QSqlDatabase db_;
    bool began_ = false;
    bool done_ = false;
    bool busy_ = false;
    QString error_;
};
