/*
 * Checks that console output leaves through one place. One test installs the console's message
 * handler, sends Qt messages and compares the lines the fixture captured. The other walks the
 * source tree under KORVANE_SOURCE_DIR, one data row per folder, and fails at the first line that
 * names a printing function or stream.
 */
#include "src/app/console.h"
#include "tests/src/app/app_test_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestConsole final : public AppTestFixture {
    Q_OBJECT

private slots:
    void qtMessagesLeaveAsOneErrorLineEach();
    void shellFoldersPrintOnlyThroughTheConsole_data();
    void shellFoldersPrintOnlyThroughTheConsole();
};

void TestConsole::qtMessagesLeaveAsOneErrorLineEach()
{
    console::takeOverQtMessages();
    // The line break must come out as a space, so that one message stays one entry in err.
    qWarning("first part\nsecond part");
    qDebug() << "plain";
    // Null puts Qt's default handler back before the comparisons, which return from the test when
    // they fail.
    qInstallMessageHandler(nullptr);
    QCOMPARE(printed().err, (QStringList{"first part second part", "plain"}));
    QVERIFY(printed().out.isEmpty());
}

void TestConsole::shellFoldersPrintOnlyThroughTheConsole_data()
{
    QTest::addColumn<QString>("folder");
    for (const char* folder : {"src/app", "src/widgets", "src/about", "src/container_studio"})
        QTest::newRow(folder) << QString::fromLatin1(folder);
}

void TestConsole::shellFoldersPrintOnlyThroughTheConsole()
{
    QFETCH(QString, folder);
    // Writing to the process streams, or through Qt's message functions, anywhere but console.cpp.
    static const QRegularExpression printing(QStringLiteral(
        R"(\b(qDebug|qInfo|qWarning|qCritical|printf|fprintf|puts|fputs|fwrite|stdout|stderr|std::cout|std::cerr|std::clog)\b)"));
    QDirIterator files(QStringLiteral(KORVANE_SOURCE_DIR "/") + folder,
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QStringLiteral("/src/app/console.cpp"))) continue;
        // The command line's output is its product, written to the process streams on purpose.
        if (path.contains(QStringLiteral("/src/app/command_line/"))) continue;
        ++seen;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            if (line.trimmed().startsWith(QStringLiteral("//"))) continue;
            // The word boundaries keep longer names out: snprintf does not match printf.
            const auto match = printing.match(line);
            QVERIFY2(!match.hasMatch(),
                     qPrintable(QStringLiteral("%1:%2 prints with %3").arg(path).arg(number).arg(match.captured(1))));
        }
    }
    // A mistyped folder yields no files, and without this check the loop would pass having read
    // nothing.
    QVERIFY(seen > 0);
}

QTEST_GUILESS_MAIN(TestConsole)
#include "test_console.moc"
