/*
 * Feeds short Dart texts and stored fuzz inputs to dart_format::format, then checks the error
 * fields when ok is false and the exact bytes of code when it is true. Qt Test calls a slot ending
 * in _data first, then runs the matching slot once per row, where QFETCH reads that row's values.
 * The tests share no state, so their order does not matter.
 */
#include "dart_formatter.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Invalid Dart is rejected with a readable message and the position of the fault.
class TstDartFormatErrors final : public QObject {
    Q_OBJECT

private slots:
    void rejects_data();
    void rejects();
    void lineEndingFollowsInput();
    void extraIndent();
    void fuzzFindingsSettle_data();
    void fuzzFindingsSettle();
};

void TstDartFormatErrors::rejects_data()
{
    // QFETCH in rejects() looks these columns up by name at run time, so names and types must
    // match there.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("reserved word as field name") << "class A {\n  int? class;\n}\n"
                                                 << "Expected an identifier but found 'class'." << 2 << 8;
    QTest::newRow("identifier starting with a digit") << "class A {\n  int? 1abc;\n}\n"
                                                      << "Expected an identifier but found '1'." << 2 << 8;
    QTest::newRow("unterminated string") << "var a = 'abc;\n"
                                         << "Unterminated string literal." << 1 << 9;
    QTest::newRow("unbalanced brace") << "class A {\n  int? a;\n"
                                      << "Expected '}' but found the end of the text." << 3 << 1;
    QTest::newRow("unbalanced paren") << "var a = f(1;\n"
                                      << "Expected ')' but found ';'." << 1 << 12;
    // The dollar is at column 10; the error points just past it, where a name had to start.
    QTest::newRow("lone dollar in string") << "var a = '$';\n"
                                           << "Expected an identifier." << 1 << 11;
    QTest::newRow("unterminated comment") << "var a = 1; /* open\n"
                                          << "Unterminated multi-line comment." << 1 << 12;
    QTest::newRow("reserved word as class name") << "class class {}\n"
                                                 << "Expected a class name but found 'class'." << 1 << 7;
    // In UTF-8 the ü takes two bytes, so counting bytes would give 15 for the semicolon, not 14.
    QTest::newRow("column counts characters") << "var a = 'ü' +;\n"
                                              << "Expected an expression but found ';'." << 1 << 14;
    // The explicit length 18 keeps the NUL and what follows; without it the string would stop
    // after 15 characters.
    QTest::newRow("NUL byte in a comment")
        << QString::fromLatin1("var a = 1; // x\0y\n", 18) << "Illegal character (byte 0)." << 1 << 16;
    // Long texts are read a declaration at a time; the fault is still found where it is, and a malformed
    // token anywhere is reported before a misplaced one.
    QString many;
    for (int i = 0; i < 300; ++i) many += QStringLiteral("var a%1 = f(%1, [%1]);\n").arg(i);
    QTest::newRow("fault in a later declaration") << many + "var b = f(1;\n"
                                                  << "Expected ')' but found ';'." << 301 << 12;
    QTest::newRow("malformed token after a fault") << "class {}\n" + many + "var s = 'open;\n"
                                                   << "Unterminated string literal." << 302 << 9;
}

void TstDartFormatErrors::rejects()
{
    QFETCH(QString, source);
    QFETCH(QString, message);
    QFETCH(int, line);
    QFETCH(int, column);
    // The string_view below does not own its bytes, so this array has to outlive the call.
    const QByteArray utf8 = source.toUtf8();
    const dart_format::FormatResult r = dart_format::format(std::string_view(utf8.constData(), utf8.size()));
    QVERIFY(!r.ok);
    QCOMPARE(QString::fromStdString(r.error.message), message);
    QCOMPARE(r.error.line, line);
    QCOMPARE(r.error.column, column);
    // Equality is allowed because a fault can lie at the very end of the text.
    QVERIFY(r.error.offset <= std::size_t(utf8.size()));
}

void TstDartFormatErrors::lineEndingFollowsInput()
{
    const dart_format::FormatResult r = dart_format::format("class A {\r\nint? a;\r\n}\r\n");
    QVERIFY(r.ok);
    QCOMPARE(QByteArray::fromStdString(r.code), QByteArray("class A {\r\n  int? a;\r\n}\r\n"));
}

void TstDartFormatErrors::extraIndent()
{
    dart_format::FormatOptions options;
    options.indent = 4;
    const dart_format::FormatResult r = dart_format::format("var a = 1;\nvar b = 2;\n", options);
    QVERIFY(r.ok);
    QCOMPARE(QByteArray::fromStdString(r.code), QByteArray("    var a = 1;\n    var b = 2;\n"));
}

// Texts the fuzzer found slow or unstable: each is laid out (or rejected) at once, and its layout is stable.
void TstDartFormatErrors::fuzzFindingsSettle_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(KORVANE_SOURCE_DIR "/tests/platform/dart_format/fuzz_findings"));
    const QStringList names = dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name);
    // An empty or moved folder fails here instead of leaving the test without rows.
    QVERIFY2(!names.isEmpty(), "fuzz findings missing");
    for (const QString& name : names) QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TstDartFormatErrors::fuzzFindingsSettle()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray src = file.readAll();
    const dart_format::FormatResult first = dart_format::format(std::string_view(src.constData(), src.size()));
    // Rejection is a valid outcome for a fuzz input, as long as it carries a message; there is
    // then no layout to compare.
    if (!first.ok) {
        QVERIFY(!first.error.message.empty());
        return;
    }
    // The second pass reads the first pass's output, so equal results show that the layout no
    // longer changes.
    const dart_format::FormatResult second = dart_format::format(first.code);
    QVERIFY(second.ok);
    QCOMPARE(QByteArray::fromStdString(second.code), QByteArray::fromStdString(first.code));
}

QTEST_APPLESS_MAIN(TstDartFormatErrors)
#include "tst_dart_format_errors.moc"
