/*
 * Checks that background work delivers its result on the thread that asked, and drops it once the
 * context dies, a newer request comes or the task is cancelled. Atomic flags hold workers back so
 * the test chooses the order of events. Where nothing may arrive, the tests first drain the
 * workers, then pump the event loop, so a wrongly posted result would land before the check.
 */
#include "platform/async/background.h"
#include "platform/async/latest_task.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

class TestAsync final : public QObject {
    Q_OBJECT

private slots:
    void resultArrivesOnTheUiThread()
    {
        QObject context;
        QThread* workThread = nullptr;
        QThread* doneThread = nullptr;
        int value = 0;
        async::run(
            &context,
            [&] {
                workThread = QThread::currentThread();
                return 42;
            },
            [&](int result) {
                // Set before value, so the thread is already recorded once the wait below sees 42.
                doneThread = QThread::currentThread();
                value = result;
            });
        QTRY_COMPARE(value, 42);
        QVERIFY(workThread != QThread::currentThread());
        QCOMPARE(doneThread, QThread::currentThread());
    }

    void deadContextGetsNothing()
    {
        auto context = std::make_unique<QObject>();
        std::atomic_bool release = false;
        std::atomic_bool finished = false;
        bool delivered = false;
        async::run(
            context.get(),
            [&] {
                while (!release) std::this_thread::sleep_for(1ms);
                finished = true;
                return 1;
            },
            [&](int) { delivered = true; });
        // The worker still spins on release here, so the context is gone before there is any
        // result to deliver.
        context.reset();
        release = true;
        QTRY_VERIFY(finished.load());
        async::waitForIdle();
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    void newestRequestWins()
    {
        QObject context;
        async::LatestTask task;
        std::atomic_bool releaseFirst = false;
        QList<int> delivered;
        // The first worker is held until the second result is in, so the stale 1 would arrive last
        // and show as {2, 1}.
        task.run(
            &context,
            [&] {
                while (!releaseFirst) std::this_thread::sleep_for(1ms);
                return 1;
            },
            [&](int v) { delivered << v; });
        task.run(
            &context, [] { return 2; }, [&](int v) { delivered << v; });
        QTRY_COMPARE(delivered, QList<int>{2});
        QVERIFY(!task.isRunning());
        releaseFirst = true;
        async::waitForIdle();
        QCoreApplication::processEvents();
        QCOMPARE(delivered, QList<int>{2});
    }

    void cancelStopsWorkAndDropsTheResult()
    {
        QObject context;
        async::LatestTask task;
        std::atomic_bool started = false;
        std::atomic_bool sawCancel = false;
        bool delivered = false;
        task.run(
            &context,
            [&](const async::CancelToken& token) {
                started = true;
                // The deadline ends the worker even if the cancel never reaches it; sawCancel then
                // stays false and the test fails instead of hanging.
                const auto until = std::chrono::steady_clock::now() + 10s;
                while (!token.isCancelled() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(1ms);
                sawCancel = token.isCancelled();
            },
            [&] { delivered = true; });
        // Cancelling before the worker has started might mean it never runs, and sawCancel could
        // not become true.
        QTRY_VERIFY(started.load());
        QVERIFY(task.isRunning());
        task.cancel();
        QVERIFY(!task.isRunning());
        async::waitForIdle();
        QCoreApplication::processEvents();
        QVERIFY(sawCancel.load());
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(TestAsync)
#include "test_async.moc"
