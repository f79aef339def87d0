// The program proper opens its window without the tools and loads them, from beside it, once the first frame is
// drawn; a program whose tools are missing says so and keeps running.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QProcessEnvironment environmentIn(const QTemporaryDir& home)
{
    // A home of its own: its settings, its store and its one-window key are the test's alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QByteArray mappedFiles(const QProcess& process)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(5000);
}

}  // namespace

class TestToolsModule final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads which libraries a process has mapped from /proc");
#endif
    }

    void theToolsAreLoadedOnceTheWindowIsUp()
    {
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(environmentIn(home));
        program.start(QStringLiteral(KORVANE_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(mappedFiles(program).contains("korvane_tools"), 20000);
        // With them come the libraries only they use. The loader maps the module before the libraries it needs, so
        // a look between the two sees the module alone: wait for them as well.
        QTRY_VERIFY_WITH_TIMEOUT(mappedFiles(program).contains("libQt6Network"), 20000);
        QCOMPARE(program.state(), QProcess::Running);
        stop(program);
        QVERIFY2(!program.readAllStandardError().contains("Could not load the tools"), "the tools failed to load");
    }

    void missingToolsAreReportedAndTheWindowStays()
    {
        QTemporaryDir home;
        // The program alone, away from its tools.
        const QString alone = home.filePath(QStringLiteral("korvane"));
        QVERIFY(QFile::copy(QStringLiteral(KORVANE_PROGRAM), alone));
        QProcess program;
        program.setProcessEnvironment(environmentIn(home));
        program.start(alone, {});
        QVERIFY(program.waitForStarted());
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += program.readAllStandardError()).contains("Could not load the tools: "),
                                 20000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        QVERIFY(!mappedFiles(program).contains("libQt6Network"));
        stop(program);
    }
};

QTEST_GUILESS_MAIN(TestToolsModule)
#include "test_tools_module.moc"
