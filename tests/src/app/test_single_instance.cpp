/*
 * Checks that a second start hands over to the copy already running and ends, and that crashed
 * copies and unrelated socket traffic do not disturb this. Most tests launch real processes
 * through Running, which collects their printed lines so a test can wait for one before its next
 * step. Processes given the same name share one key and so meet each other. The socket test
 * instead holds the primary role inside the test process and plays the client itself, and the last
 * test runs the actual program with a home folder of its own.
 */
#include "src/app/single_instance.h"
#include "src/app/start_mode.h"
#include "tests/src/app/app_test_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// A process of the probe (or of the program) whose printed lines the test reads.
class Running final {
public:
    Running(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        // An empty environment means that the child inherits the test's own.
        if (!environment.isEmpty()) process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        // start() returns before the child is up, so callers wait for a printed line or for a
        // process state.
        process_.start();
    }
    // The first copy is normally still running when a test ends, also when a check fails early;
    // killing it here keeps it from outliving the test.
    ~Running()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Returns true once a whole trimmed line equals the given text. Lines stay in lines_ after
    // they are read, so one that came before the call is found at once.
    bool waitForLine(const QString& line, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!lines_.contains(line)) {
            if (deadline.hasExpired()) return false;
            // waitForReadyRead returns false both on its 50 ms timeout and when the process has
            // ended; the state tells them apart. After an end, one last read takes what is still
            // buffered, so callers may ask for a line of a finished process.
            if (!process_.waitForReadyRead(50) && process_.state() == QProcess::NotRunning) {
                read();
                return lines_.contains(line);
            }
            read();
        }
        return true;
    }
    QString linesSeen() const { return lines_.join(QStringLiteral(" | ")); }
    QProcess& process() { return process_; }

private:
    // Takes complete lines only; a half-written one stays in the process buffer until its line
    // break arrives.
    void read()
    {
        while (process_.canReadLine()) lines_ << QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
    QStringList lines_;
};

QString probe() { return QStringLiteral(SINGLE_INSTANCE_PROBE); }

}  // namespace

class TestSingleInstance final : public AppTestFixture {
    Q_OBJECT

private slots:
    void onlyAWindowStartTakesPart_data();
    void onlyAWindowStartTakesPart();
    void secondStartBringsTheWindowToTheFront_data();
    void secondStartBringsTheWindowToTheFront();
    void aCrashedCopyDoesNotBlockTheNextStart();
    void strangersOnTheSocketChangeNothing();
    void theProgramItselfHandsOverAndEndsWithZero();

private:
    // A fresh name for each test gives it its own key, so it meets neither copies from another
    // test nor a korvane the developer has open.
    void initTest() override { name_ = QStringLiteral("korvane-test-") + QUuid::createUuid().toString(QUuid::Id128); }

    QString name_;
};

void TestSingleInstance::onlyAWindowStartTakesPart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    // The list starts with the program's name, as in argv, so a single element means no arguments.
    QTest::newRow("no arguments") << QStringList{"korvane"} << true;
    QTest::newRow("a command") << QStringList{"korvane", "classes", "in.json"} << false;
    QTest::newRow("--version") << QStringList{"korvane", "--version"} << false;
    QTest::newRow("--help") << QStringList{"korvane", "--help"} << false;
}

void TestSingleInstance::onlyAWindowStartTakesPart()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QCOMPARE(startModeOf(arguments) == StartMode::Window, window);
}

void TestSingleInstance::secondStartBringsTheWindowToTheFront_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("window behind others") << false;
    QTest::newRow("minimised window is restored") << true;
}

void TestSingleInstance::secondStartBringsTheWindowToTheFront()
{
    QFETCH(bool, minimised);
    QStringList firstArguments{name_};
    if (minimised) firstArguments << QStringLiteral("--minimised");
    Running first(probe(), firstArguments);
    // Without this wait the second process could start first and take the primary role itself.
    QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.linesSeen()));

    Running second(probe(), {name_});
    QVERIFY2(second.process().waitForFinished(10000), "the second start did not end");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY(second.waitForLine(QStringLiteral("handed over")));

    QVERIFY2(first.waitForLine(QStringLiteral("front minimised=0 active=1")), qPrintable(first.linesSeen()));
    // Handing over must end the second process and leave the first one running.
    QCOMPARE(first.process().state(), QProcess::Running);
}

void TestSingleInstance::aCrashedCopyDoesNotBlockTheNextStart()
{
    {
        Running crashed(probe(), {name_});
        QVERIFY(crashed.waitForLine(QStringLiteral("ready")));
        // Killed outright: its lock file and, on Unix, its socket file stay behind.
        crashed.process().kill();
        QVERIFY(crashed.process().waitForFinished(5000));
    }
    // Confirms that the stale lock file really is there; otherwise the next start would have
    // nothing to overcome.
    QVERIFY(QFile::exists(QDir(QDir::tempPath()).filePath(SingleInstance::keyForUser(name_) + ".lock")));

    Running next(probe(), {name_});
    QVERIFY2(next.waitForLine(QStringLiteral("ready")), qPrintable(next.linesSeen()));
    // And it answers later starts itself.
    Running third(probe(), {name_});
    QVERIFY(third.process().waitForFinished(10000));
    QCOMPARE(third.process().exitCode(), 0);
    QVERIFY(next.waitForLine(QStringLiteral("front minimised=0 active=1")));
}

void TestSingleInstance::strangersOnTheSocketChangeNothing()
{
    // start() settles the role, and answerLaterStarts() then begins to listen; the client below
    // can connect only after both.
    SingleInstance single(name_);
    QCOMPARE(single.start(), SingleInstance::Role::Primary);
    QVERIFY(single.answerLaterStarts());
    int asked = 0;
    connect(&single, &SingleInstance::activationRequested, this, [&asked] { ++asked; });

    QLocalSocket stranger;
    stranger.connectToServer(SingleInstance::keyForUser(name_));
    QVERIFY(stranger.waitForConnected(2000));
    // Sends one complete line that is no request, then 100000 bytes without a line break.
    stranger.write(QByteArray("rm -rf /\n") + QByteArray(100000, 'x'));
    stranger.flush();
    // The test never closes this socket, so the disconnect has to come from the listening side.
    QTRY_VERIFY(stranger.state() == QLocalSocket::UnconnectedState);
    QCOMPARE(asked, 0);

    // Still answering the real request afterwards.
    QLocalSocket asker;
    asker.connectToServer(SingleInstance::keyForUser(name_));
    QVERIFY(asker.waitForConnected(2000));
    asker.write("activate\n");
    // Exactly 1: the stranger's bytes added nothing, and the request counts once.
    QTRY_COMPARE(asked, 1);
}

void TestSingleInstance::theProgramItselfHandsOverAndEndsWithZero()
{
    // A home of its own: the program's key follows the user's home folder, and its preferences land there too.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // The offscreen platform lets the program open its window on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    Running first(QStringLiteral(KORVANE_PROGRAM), {}, environment);
    QVERIFY(first.process().waitForStarted(5000));
    // The window is up once the preference was read.
    QVERIFY2(first.waitForLine(QStringLiteral("Inside init theme : isDarkEnabled = true"), 20000),
             qPrintable(first.linesSeen()));

    // The same environment gives the same home folder and therefore the same key, which is how
    // this process finds the first.
    Running second(QStringLiteral(KORVANE_PROGRAM), {}, environment);
    QVERIFY2(second.process().waitForFinished(10000), "the second start did not end");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QCOMPARE(first.process().state(), QProcess::Running);
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
