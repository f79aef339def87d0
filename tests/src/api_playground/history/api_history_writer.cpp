// Usage: api_history_writer FILE. Adds history entries one after another to a store file that is already
// open elsewhere, printing each key once its transaction has committed, until it is killed.
#include "src/api_playground/history/history_table.h"
#include "src/api_playground/history/worker_connection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    WorkerConnection connection(QString::fromLocal8Bit(argv[1]));
    if (!connection.isOpen()) return 3;
    for (int n = 0;; ++n) {
        HistoryEntry entry;
        entry.sentAt = n;
        entry.method = RequestType::post;
        entry.url = QStringLiteral("http://127.0.0.1/item/%1").arg(n);
        entry.setRequestBody(QByteArray(20000, 'r'));
        entry.meta.answered = true;
        entry.meta.status = 201;
        entry.setResponseBody(QByteArray(20000, 'a'));
        QString error;
        bool busy = false;
        const auto key = history_table::insert(connection.db(), entry, HistoryBounds{}, error, busy);
        if (!key) return 4;
        std::printf("%lld\n", static_cast<long long>(*key));
        std::fflush(stdout);
    }
}
