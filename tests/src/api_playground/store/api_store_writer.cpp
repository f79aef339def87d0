// Usage: api_store_writer FOLDER. Adds records one after another and prints each key once its
// transaction has committed, until it is killed.
#include "src/api_playground/store/local_db_repo.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    LocalDb db({QString::fromLocal8Bit(argv[1]), QStringLiteral("default")});
    QObject context;
    std::function<void()> next;
    int n = 0;
    next = [&] {
        const ApiTool record(std::nullopt, QStringLiteral("Tab %1").arg(n), QStringLiteral("url"), n,
                             QString(200, QLatin1Char('x')), RequestType::post, QStringLiteral("response"));
        ++n;
        db.addApiToolInstance(record, &context, [&](std::int64_t key) {
            std::printf("%lld\n", static_cast<long long>(key));
            std::fflush(stdout);
            next();
        });
    };
    QTimer::singleShot(0, &context, next);
    return app.exec();
}
