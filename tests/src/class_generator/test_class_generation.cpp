// Where and when the generator screen generates: small samples at once, larger ones on a worker, and only
// the newest request's result is ever shown or printed.
#include "generator_screen_fixture.h"
#include "platform/async/background.h"
#include "platform/code_panel/code_panel.h"
#include "src/class_generator/class_generation.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/output_code_field.h"

#include <Qsci/qsciscintilla.h>
#include <QSemaphore>
#include <QTest>

#include <memory>

namespace {

// A valid sample of exactly `size` characters: one member whose string value pads it out.
QString sampleOfSize(qsizetype size)
{
    const QString head = QStringLiteral(R"({"pad":")");
    const QString tail = QStringLiteral(R"("})");
    return head + QString(size - head.size() - tail.size(), QLatin1Char('x')) + tail;
}

// About `bytes` of records, enough to keep a worker busy for a while.
QString records(qsizetype bytes, const QString& member)
{
    QString out = QStringLiteral("[");
    for (int i = 0; out.size() < bytes; ++i)
        out += QStringLiteral(R"({"id": %1, "%2": "item %1", "tags": ["a"], "pos": {"x": 1.5, "y": 2}},)")
                   .arg(i)
                   .arg(member);
    return out + QStringLiteral(R"({"id": 0, "tags": [], "pos": {"x": 0, "y": 0}}])");
}

// Keeps every worker of the pool busy until opened, so a generation that has been requested cannot finish
// while the test is still setting up what must happen during it, however fast the machine is.
class WorkerGate {
public:
    WorkerGate() : workers_(async::detail::pool().maxThreadCount())
    {
        // Shared with the jobs: a test that fails early may end before they have woken up.
        for (int i = 0; i < workers_; ++i) async::detail::pool().start([open = open_] { open->acquire(); });
    }
    ~WorkerGate() { open(); }
    void open()
    {
        if (!opened_) open_->release(workers_);
        opened_ = true;
    }

private:
    int workers_;
    std::shared_ptr<QSemaphore> open_ = std::make_shared<QSemaphore>();
    bool opened_ = false;
};

}  // namespace

class TestClassGeneration final : public GeneratorScreenFixture {
    Q_OBJECT

private slots:
    void largerSamplesLeaveTheUiThread_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("at the limit") << ClassGeneration::kSynchronousLimit << true;
        QTest::newRow("one past the limit") << ClassGeneration::kSynchronousLimit + 1 << false;
        QTest::newRow("a megabyte") << qsizetype(1024 * 1024) << false;
    }
    void largerSamplesLeaveTheUiThread()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, atOnce);
        setJson(sampleOfSize(size));
        // Looked at before the event loop turns, which could deliver a worker's result.
        screen_ = std::make_unique<DataClassGeneratorTool>();
        QCOMPARE(outputText().contains("String? pad;"), atOnce);
        QCOMPARE(screen_->generating(), !atOnce);
        screen_->show();
        QTRY_VERIFY_WITH_TIMEOUT(outputText().contains("String? pad;"), 30000);
        QVERIFY(!screen_->generating());
        // One drawing so far, so one print of the result.
        QCOMPARE(out_.count(outputText()), 1);
    }

    // Only the newest request's result is shown and printed, whether the one it replaced ran on a worker or
    // the newest runs at once.
    void newestRequestWins_data()
    {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("waiting");  // large requests made after the first and before the newest
        const QString large = records(600 * 1024, QStringLiteral("fresh"));
        QTest::newRow("small after large") << QStringLiteral(R"({"fresh": 1})") << "int? fresh;" << 0;
        QTest::newRow("large after large") << large << "String? fresh;" << 0;
        QTest::newRow("small after a burst of large") << QStringLiteral(R"({"fresh": 1})") << "int? fresh;" << 3;
        QTest::newRow("large after a burst of large") << large << "String? fresh;" << 3;
    }
    void newestRequestWins()
    {
        QFETCH(QString, newest);
        QFETCH(QString, shown);
        QFETCH(int, waiting);
        setJson(records(600 * 1024, QStringLiteral("stale")));
        WorkerGate gate;
        makeScreen();
        QVERIFY(screen_->generating());
        // Made while the first is still on the worker: each waits for it and replaces the one waiting before.
        for (int i = 0; i < waiting; ++i) {
            setJson(records(600 * 1024 + i, QStringLiteral("stale%1").arg(i)));
            QCoreApplication::processEvents();
        }
        setJson(newest);
        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(outputText().contains(shown), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen_->generating(), 30000);
        async::waitForIdle();
        QCoreApplication::processEvents();
        QVERIFY(outputText().contains(shown));
        for (const QString& line : out_) QVERIFY2(!line.contains("stale"), "an older result was printed");
        QCOMPARE(out_.count(outputText()), 1);
    }

    void closingTheScreenDropsItsPendingResult()
    {
        setJson(records(600 * 1024, QStringLiteral("name")));
        WorkerGate gate;
        makeScreen();
        QVERIFY(screen_->generating());
        screen_.reset();
        gate.open();
        async::waitForIdle();
        QCoreApplication::processEvents();
        QCOMPARE(out_, QStringList{"isDark : true"});
    }
};

QTEST_MAIN(TestClassGeneration)
#include "test_class_generation.moc"
