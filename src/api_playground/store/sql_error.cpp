/*
 * Reduces a Qt SQL error to one line of text and recognises lock contention, by result code first
 * and message wording second.
 */
#include "src/api_playground/store/sql_error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace sql_error {

QString errorOf(const QSqlError& error)
{
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.simplified();
}

QString errorOf(const QSqlQuery& query) { return errorOf(query.lastError()); }

bool isBusy(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The low byte holds the primary code, so extended code 261 (0x105) also counts as 5.
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6)) return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database is busy"));
}

}  // namespace sql_error
