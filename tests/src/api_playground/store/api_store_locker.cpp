// Usage: api_store_locker FILE write|exclusive. Holds a lock on the SQLite file as another program would,
// prints "locked" once it has it, and lets go when a line or end of input arrives on standard input.
//   write      a write transaction: others may read, nobody else may write
//   exclusive  exclusive locking mode: others can neither read nor write
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open()) return 3;
        QSqlQuery query(db);
        bool ok = true;
        if (mode == QLatin1String("exclusive")) {
            ok = query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) &&
                 query.exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
                 query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } else {
            ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
        if (!ok) {
            std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
            return 4;
        }
        query.finish();
        std::printf("locked\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        query.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    return 0;
}
