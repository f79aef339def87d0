#pragma once

#include <QString>

class QSqlError;
class QSqlQuery;

// What the store tells about a failed SQL call.
namespace sql_error {

// SQLite's own words when it has some, on one line.
QString errorOf(const QSqlError& error);
QString errorOf(const QSqlQuery& query);

// SQLITE_BUSY or SQLITE_LOCKED: another connection holds the lock; it goes away by itself.
bool isBusy(const QSqlError& error);

}  // namespace sql_error
