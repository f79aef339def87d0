#pragma once

#include <QString>

class QSqlDatabase;

// Opens the request store file on a named SQLite connection. Everything is checked before anything is
// written, so a damaged file or one that is not ours is left exactly as it was; a file of ours gets the
// current layout and the write-ahead log.
class StoreFileOpener final {
public:
    // Short: no write waits long on the UI thread for another program's lock; what cannot be written
    // stays pending and is retried.
    static constexpr int busyTimeoutMs = 50;

    struct Outcome {
        bool ok = false;
        // Why it failed, and whether only because another program holds a lock.
        QString error;
        bool busy = false;
        // Opened (or refused) as a file we may read but not write.
        bool readOnly = false;
        // What the screen says about a read-only store that opened.
        QString writeProblem;
    };

    // Leaves the connection open when it succeeds.
    static Outcome open(const QString& connectionName, const QString& filePath);

    // Whether the open file is a store of ours (or new, or of the previous version, then `adopt`).
    static bool checkOwnership(const QSqlDatabase& db, QString& error, bool& adopt);

private:
    static bool openConnection(const QString& connectionName, const QString& filePath, Outcome& outcome);
};
