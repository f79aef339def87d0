/*
 * Runs each input of an on-disk corpus through dart_format::format and compares the result with
 * the files stored beside it. A row holds a path without its suffix, and the tests append
 * .input.dart, .expected.dart, .error or .again.dart to reach the files of that case. One test
 * formats the raw input, the other formats the expected text once more.
 */
#include "dart_formatter.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Compares the formatter with the reference formatter's output recorded in fixtures/
// (regenerate with generate_fixtures.js): byte-equal text, or both reject.
class TstDartFormatFixtures final : public QObject {
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    // Both tests use the same rows, so a new fixture is picked up by both.
    void formattedTextIsStable_data() { matchesReference_data(); }
    void formattedTextIsStable();
};

namespace {

QString fixtureDir() { return QStringLiteral(KORVANE_SOURCE_DIR "/tests/platform/dart_format/fixtures"); }

// Gives empty bytes for an unreadable file as well as an empty one, so optional files are probed
// with QFile::exists first. No text mode is set, which keeps line endings as stored.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

void TstDartFormatFixtures::matchesReference_data()
{
    QTest::addColumn<QString>("base");
    const QStringList inputs = QDir(fixtureDir()).entryList({QStringLiteral("*.input.dart")}, QDir::Files, QDir::Name);
    QVERIFY2(inputs.size() >= 200, "fixture corpus missing");
    for (const QString& name : inputs) {
        // sizeof counts the closing NUL, so 12 - 1 = 11 characters are cut: "a.input.dart" becomes
        // "a".
        const QString base = name.left(name.size() - int(sizeof(".input.dart")) + 1);
        QTest::newRow(base.toUtf8().constData()) << fixtureDir() + QLatin1Char('/') + base;
    }
}

void TstDartFormatFixtures::matchesReference()
{
    QFETCH(QString, base);
    const QByteArray input = readAll(base + QStringLiteral(".input.dart"));
    const dart_format::FormatResult r = dart_format::format(std::string_view(input.constData(), input.size()));
    // Only the presence of the .error file matters; its content is not read, so wording and
    // position may differ from the reference.
    if (QFile::exists(base + QStringLiteral(".error"))) {
        QVERIFY2(!r.ok, "the reference formatter rejects this text");
        QVERIFY(!r.error.message.empty());
        QVERIFY(r.error.line >= 1 && r.error.column >= 1);
        return;
    }
    QVERIFY2(r.ok, r.error.message.c_str());
    const QByteArray expected = readAll(base + QStringLiteral(".expected.dart"));
    QCOMPARE(QByteArray::fromStdString(r.code), expected);
}

void TstDartFormatFixtures::formattedTextIsStable()
{
    QFETCH(QString, base);
    // A rejected case has no expected text to format again, so its row passes here.
    if (QFile::exists(base + QStringLiteral(".error"))) return;
    const QByteArray expected = readAll(base + QStringLiteral(".expected.dart"));
    const dart_format::FormatResult r = dart_format::format(std::string_view(expected.constData(), expected.size()));
    QVERIFY2(r.ok, r.error.message.c_str());
    // Formatting the expected text again changes nothing, except where the reference itself changes it.
    const QString again = base + QStringLiteral(".again.dart");
    QCOMPARE(QByteArray::fromStdString(r.code), QFile::exists(again) ? readAll(again) : expected);
}

QTEST_APPLESS_MAIN(TstDartFormatFixtures)
#include "tst_dart_format_fixtures.moc"
