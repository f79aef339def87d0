/*
 * Runs BEGIN IMMEDIATE on construction and COMMIT on request, keeping the error text and busy flag
 * of whichever statement failed.
 */
#include "src/api_playground/store/write_transaction.h"

#include "src/api_playground/store/sql_error.h"

#include <QSqlError>
#include <QSqlQuery>

WriteTransaction::WriteTransaction(const QSqlDatabase& db) : db_(db)
{
    QSqlQuery begin(db_);
    began_ = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!began_) {
        error_ = sql_error::errorOf(begin);
        busy_ = sql_error::isBusy(begin.lastError());
    }
}

WriteTransaction::~WriteTransaction()
{
    // A failed COMMIT leaves done_ false, so it is rolled back here too; a failed BEGIN has
    // nothing to undo.
    if (began_ && !done_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
}

bool WriteTransaction::commit()
{
    QSqlQuery commit(db_);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        error_ = sql_error::errorOf(commit);
        busy_ = sql_error::isBusy(commit.lastError());
        return false;
    }
    done_ = true;
    return true;
}
