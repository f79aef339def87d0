/*
 * Checks the text the Dart generator returns for JSON input against stored fixtures, hand-written
 * pieces, or a direct call of the formatter. The tests go through run(), which asks one generator
 * for the formatted and then the unformatted text, so both come from the same input and root name.
 * Where formatting fails, the expected result is comment lines followed by the untouched
 * unformatted text, and the tests find that text by counting back from the end.
 */
#include "classgen/dart_code_generator.h"
#include "platform/dart_format/dart_formatter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sstream>

namespace {

QString corpusDir() { return QStringLiteral(KORVANE_SOURCE_DIR "/tests/classgen/corpus"); }

// A file that cannot be opened reads as empty, the same as an empty file, so callers that must
// tell the two apart check for existence first.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

struct Run {
    std::string formatted;
    std::string unformatted;
    std::string out;
};

Run run(const std::string& json, const std::string& rootName = "KorvaneClass")
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = rootName;
    std::ostringstream out, err, ignored;
    Run r;
    r.formatted = generator.generate(json, out, err);
    r.out = out.str();
    // The second call writes to a stream of its own, so `out` holds what generate() wrote and
    // nothing else. A missing result becomes an empty string.
    r.unformatted = generator.unformatted(json, ignored, ignored).value_or(std::string());
    return r;
}

}  // namespace

class TestClassgenFormatted final : public QObject {
    Q_OBJECT

private slots:
    // Fixtures made by the reference Dart formatter (regenerate_fixtures.sh).
    void corpusMatchesReferenceFormatter_data()
    {
        QTest::addColumn<QString>("base");
        const QStringList samples = QDir(corpusDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // A wrong directory would give an empty list and a test without samples; the minimum count
        // turns that into a failure.
        QVERIFY(samples.size() >= 50);
        for (const QString& sample : samples) {
            const QString base = corpusDir() + '/' + sample.chopped(5);
            QTest::newRow(qPrintable(sample)) << base;
        }
    }
    void corpusMatchesReferenceFormatter()
    {
        QFETCH(QString, base);
        const Run r = run(readFile(base + ".json").toStdString());
        // A ".rejected" file beside the sample selects the failure check, and no ".dart" fixture
        // is needed then. rfind with position 0 is a starts-with test.
        if (QFile::exists(base + ".rejected")) {
            QVERIFY2(r.formatted.rfind("// ", 0) == 0, r.formatted.c_str());
            // Must come before the subtraction below, which is unsigned and would wrap if the
            // formatted text were the shorter one.
            QVERIFY(r.formatted.size() > r.unformatted.size());
            QCOMPARE(r.formatted.substr(r.formatted.size() - r.unformatted.size()), r.unformatted);
            return;
        }
        QVERIFY2(QFile::exists(base + ".dart"), "fixture missing: run regenerate_fixtures.sh");
        QCOMPARE(QString::fromStdString(r.formatted), QString::fromUtf8(readFile(base + ".dart")));
    }

    // Text the formatter cannot take comes back whole, below the formatter's message as comments.
    void rejectedTextIsShownWithTheReason_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("root");
        QTest::newRow("reserved word member") << "{\"class\": 1}"
                                              << "KorvaneClass";
        QTest::newRow("member starting with a digit") << "{\"1st\": 1}"
                                                      << "KorvaneClass";
        QTest::newRow("root name not an identifier") << "{\"a\": 1}"
                                                     << "My-Class";
        QTest::newRow("root name a keyword") << "{\"a\": 1}"
                                             << "class";
    }
    void rejectedTextIsShownWithTheReason()
    {
        QFETCH(QString, json);
        QFETCH(QString, root);
        const Run r = run(json.toStdString(), root.toStdString());
        // An empty unformatted text would make the suffix comparison at the end pass for any
        // output.
        QVERIFY(!r.unformatted.empty());
        QVERIFY2(r.formatted.rfind("// ", 0) == 0, r.formatted.c_str());
        const std::string comments = r.formatted.substr(0, r.formatted.size() - r.unformatted.size());
        QVERIFY(comments.size() > 3);
        for (const QString& line : QString::fromStdString(comments).split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith("// "), qPrintable(line));
        QCOMPARE(r.formatted.substr(comments.size()), r.unformatted);
    }

    void scalarGivesEmptyFormattedText()
    {
        const Run r = run("42");
        // No class: the formatter gets the empty text and, like the reference formatter, answers one line break.
        QCOMPARE(r.formatted, std::string("\n"));
        QCOMPARE(r.out, std::string());
    }

    void firstSampleFormats()
    {
        const Run r = run("{\n \"id\":0,\n \"name\":\"korvane\"\n }");
        QCOMPARE(
            QString::fromStdString(r.formatted),
            QStringLiteral("class KorvaneClass {\n  int? id;\n  String? name;\n\n  KorvaneClass({\n    this.id,\n"
                           "    this.name,\n  });\n\n  KorvaneClass.fromJson(Map<String, dynamic> json) {\n"
                           "    id = json['id'];\n    name = json['name']?.toString();\n  }\n\n"
                           "  Map<String, dynamic> toJson() {\n    return {\n      'id': id,\n      'name': name,\n"
                           "    };\n  }\n}\n"));
    }

    // Large outputs are formatted in parts at once; the result must be the whole text formatted in one go,
    // also when the output cannot be formatted.
    void largeOutputFormatsAsOneText_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The outer brace stays open so that each row can end the object its own way. For i = 0
        // the loop adds "shape_0":{"a_0":1,"list_0":[{"b":"x"}]}, and later rounds put a comma in
        // front.
        std::string shapes = "{";
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            shapes += (i ? ",\"shape_" : "\"shape_") + n + "\":{\"a_" + n + "\":1,\"list_" + n + "\":[{\"b\":\"x\"}]}";
        }
        QTest::newRow("many classes") << QByteArray::fromStdString(shapes + "}");
        std::string deep;
        // Builds 120 objects nested in one another around the number 1, closed by 120 braces.
        for (int i = 0; i < 120; ++i) deep += "{\"child\":";
        deep += "1" + std::string(120, '}');
        QTest::newRow("long class names") << QByteArray::fromStdString(deep);
        QTest::newRow("a class that does not format") << QByteArray::fromStdString(shapes + ",\"class\":{\"x\":1}}");
    }

    void largeOutputFormatsAsOneText()
    {
        QFETCH(QByteArray, json);
        const Run r = run(json.toStdString());
        // Keeps the rows large: a text of 65536 bytes or less fails here instead of passing as a
        // small case.
        QVERIFY(r.unformatted.size() > 64 * 1024);
        const dart_format::FormatResult whole = dart_format::format(r.unformatted);
        // The expected outcome comes from formatting the whole text in one call, not from the row,
        // so success and failure must both agree with it.
        if (whole.ok) {
            QVERIFY(r.formatted == whole.code);
        } else {
            QVERIFY(r.formatted.rfind("// Could not format the generated code", 0) == 0);
            QVERIFY(r.formatted.size() > r.unformatted.size());
            QCOMPARE(r.formatted.substr(r.formatted.size() - r.unformatted.size()), r.unformatted);
        }
    }
};

QTEST_APPLESS_MAIN(TestClassgenFormatted)
#include "tst_classgen_formatted.moc"
