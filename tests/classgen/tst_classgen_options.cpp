/*
 * Exercises the generator's options and the helpers around it: the JSON summary, the ISO date
 * test, the JSON error finder and the file name rule. Option tests pass flag text through
 * generate(), which turns it into options and returns the generated code, and then compare that
 * code with a fixture or search it for pieces that must or must not occur. The helper tests call
 * their function directly with small tables of input and expected result. The summary test feeds
 * one sample through two JSON readers and expects the same facts from both.
 */
#include "classgen/compact_json.h"
#include "classgen/dart_code_generator.h"
#include "classgen/extension.h"
#include "classgen/iso_date.h"
#include "classgen/json_error.h"
#include "classgen/summarizer.h"
#include "option_flags.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sstream>

namespace {

QString optionsDir() { return QStringLiteral(KORVANE_SOURCE_DIR "/tests/classgen/options"); }

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Flags that do not parse come back as a plain message instead of code, so a mistyped flag in a
// fixture or row shows up in the failed comparison.
std::string generate(const std::string& json, const std::string& flags)
{
    const auto options = optionsFromFlags(flags);
    if (!options) return "unknown flags: " + flags;
    classgen::DartCodeGenerator generator;
    generator.rootClassName = "KorvaneClass";
    generator.options = *options;
    std::ostringstream out, err;
    return generator.generate(json, out, err);
}

// The summary node of member `name` of the element class of list member `list` of the root.
const classgen::ValueDef* elementMember(const classgen::ValueDef& root, const std::string& list,
                                        const std::string& name)
{
    // Gives null when the list member is missing or has no element node, so callers check the
    // result before using it.
    const classgen::ValueDef* l = root.member(list);
    if (!l || !l->elementNode()) return nullptr;
    return l->elementNode()->member(name);
}

}  // namespace

class TestClassgenOptions final : public QObject {
    Q_OBJECT

private slots:
    // Every option and style, laid out as the reference formatter lays out the same unformatted text
    // (regenerate_option_fixtures.sh).
    void fixturesMatchTheReferenceLayout_data()
    {
        QTest::addColumn<QString>("base");
        // A case is three files with one base name: the ".flags" file makes it a case, ".json" is
        // the input and ".dart" the expected text.
        const QStringList cases = QDir(optionsDir()).entryList({QStringLiteral("*.flags")}, QDir::Files, QDir::Name);
        QVERIFY(!cases.isEmpty());
        // Cutting 6 characters removes ".flags", leaving the base to which the test adds the other
        // endings.
        for (const QString& c : cases) QTest::newRow(qPrintable(c.chopped(6))) << optionsDir() + '/' + c.chopped(6);
    }
    void fixturesMatchTheReferenceLayout()
    {
        QFETCH(QString, base);
        QVERIFY2(QFile::exists(base + ".dart"), "the reference rejected the text, or the fixture is missing");
        // The flags are trimmed because a text file usually ends in a line break, which is not
        // part of the flags.
        const std::string text =
            generate(readFile(base + ".json").toStdString(), readFile(base + ".flags").trimmed().toStdString());
        QCOMPARE(QString::fromStdString(text), QString::fromUtf8(readFile(base + ".dart")));
    }

    // What each option writes, as a Dart developer would check it by eye.
    void whatTheOptionsWrite_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The three members differ across the two elements: "a" has a value in both, "b" is
        // missing from the second, and "c" is null in the first and 3 in the second. The next four
        // rows use this sample.
        const QString items = R"({"items":[{"a":1,"b":"x","c":null},{"a":2,"c":3}]})";
        // Only "a" is present with a value in both elements, so it alone becomes a non-nullable,
        // required field.
        QTest::newRow("member missing from an element stays nullable")
            << items << "--fields required-when-present"
            << QStringList{"  int a;", "  String? b;", "required this.a,", "a: json['a'] as int,",
                           "b: json['b']?.toString(),"}
            << QStringList{"required this.b"};
        // The type int comes from the second element's 3, while the null in the first keeps the
        // field nullable and optional.
        QTest::newRow("member null in an element stays nullable")
            << items << "--fields required-when-present" << QStringList{"  int? c;", "c: json['c'],"}
            << QStringList{"required this.c"};
        // This setting overrides what the sample shows: "b" and "c" become required too, and the
        // absent piece "?;" proves that no field declaration stays nullable.
        QTest::newRow("all required") << items << "--fields required"
                                      << QStringList{"  int a;", "  String b;", "  int c;", "required this.b,"}
                                      << QStringList{"?;"};
        QTest::newRow("nullable by default, classic fromJson kept")
            << items << "" << QStringList{"  int? a;", "KorvaneClassItems.fromJson(Map<String, dynamic> json) {"}
            << QStringList{"required", "factory"};
        QTest::newRow("final fields and const constructor")
            << R"({"id":1})"
            << "--final" << QStringList{"  final int? id;", "  const KorvaneClass({"} << QStringList{};
        QTest::newRow("copyWith") << R"({"id":1,"tags":["a"]})"
                                  << "--copy-with"
                                  << QStringList{"KorvaneClass copyWith({", "List<String>? tags,",
                                                 "tags: tags ?? this.tags,"}
                                  << QStringList{};
        // Dart lists compare by identity, so a plain == would call two equal lists different. The
        // generated text brings its own deep comparison and hash helpers, which saves the user a
        // package import.
        QTest::newRow("== and hashCode with a list written out")
            << R"({"id":1,"tags":["a"]})"
            << "--equality"
            << QStringList{"bool operator ==(Object other) {", "_deepEquals(other.tags, tags)",
                           "int get hashCode => Object.hash(id, _deepHash(tags));",
                           "bool _deepEquals(Object? a, Object? b) {"}
            << QStringList{"import 'package:collection"};
        // Object.hash takes at most 20 values, so a class with more fields has to pass a list to
        // Object.hashAll.
        QTest::newRow("hashCode of more than 20 fields")
            << QString::fromUtf8(readFile(optionsDir() + "/equality_many_fields.json")) << "--equality"
            << QStringList{"Object.hashAll(["} << QStringList{"Object.hash("};
        QTest::newRow("toString") << R"({"id":1,"name":"n"})"
                                  << "--to-string"
                                  << QStringList{"String toString() => 'KorvaneClass(id: $id, name: $name)';"}
                                  << QStringList{};
        // Both a single date and a list of dates are converted, on reading as well as on writing.
        QTest::newRow("ISO dates become DateTime") << R"({"at":"2024-05-01T10:00:00Z","days":["2024-01-01"]})"
                                                   << "--dates"
                                                   << QStringList{"DateTime? at;",
                                                                  "DateTime.tryParse(json['at'] ?? '')",
                                                                  "'at': at?.toIso8601String(),",
                                                                  "List<DateTime>? days;",
                                                                  "DateTime.parse(e)",
                                                                  "e.toIso8601String()"}
                                                   << QStringList{"String? at;"};
        // One value that is no date is enough: "soon" in the second element makes the member
        // String for the whole class.
        QTest::newRow("dates mixed with text stay String")
            << R"({"events":[{"at":"2024-01-01"},{"at":"soon"}]})"
            << "--dates" << QStringList{"String? at;"} << QStringList{"DateTime"};
        QTest::newRow("dates stay String without the option")
            << R"({"at":"2024-05-01"})"
            << "--final" << QStringList{"String? at;"} << QStringList{"DateTime"};
        // The annotation with the key is written where field name and key differ, so user_name
        // gets one and id does not. The part directive uses the class name in snake case.
        QTest::newRow("json_serializable")
            << R"({"user_name":"x","id":1})"
            << "--style json_serializable"
            << QStringList{"import 'package:json_annotation/json_annotation.dart';",
                           "part 'korvane_class.g.dart';",
                           "@JsonSerializable()\nclass KorvaneClass {",
                           "  @JsonKey(name: 'user_name')\n  String? userName;",
                           "_$KorvaneClassFromJson(json);",
                           "Map<String, dynamic> toJson() => _$KorvaneClassToJson(this);"}
            << QStringList{"@JsonKey(name: 'id')"};
        // freezed generates copyWith and the equality operator itself, so neither may appear in
        // the text.
        QTest::newRow("freezed") << R"({"user_name":"x","id":1})"
                                 << "--style freezed --fields required"
                                 << QStringList{"part 'korvane_class.freezed.dart';",
                                                "part 'korvane_class.g.dart';",
                                                "@freezed",
                                                "class KorvaneClass with _$KorvaneClass {",
                                                "const factory KorvaneClass({",
                                                "@JsonKey(name: 'user_name') required String userName,",
                                                "}) = _KorvaneClass;"}
                                 << QStringList{"copyWith", "operator =="};
        // With this option a reserved word gets the suffix Value as a field name, while the JSON
        // key in fromJson and toJson stays "class". Without options the field keeps the name
        // class, and the formatter rejects it.
        QTest::newRow("Dart keywords as keys") << R"({"class":1,"for":"x"})"
                                               << "--copy-with"
                                               << QStringList{"int? classValue;", "classValue: json['class'],",
                                                              "'class': classValue,", "String? forValue;"}
                                               << QStringList{"int? class;"};
        QTest::newRow("sorted members") << R"({"zeta":1,"alpha":2})"
                                        << "--sort" << QStringList{"  int? alpha;\n  int? zeta;"} << QStringList{};
    }
    void whatTheOptionsWrite()
    {
        QFETCH(QString, json);
        QFETCH(QString, flags);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString text = QString::fromStdString(generate(json.toStdString(), flags.toStdString()));
        // A leading comment means the formatter refused the code; the text below it could still
        // contain the expected pieces, so this is ruled out first.
        QVERIFY2(!text.startsWith(QStringLiteral("//")), qPrintable(text));
        for (const QString& p : present) QVERIFY2(text.contains(p), qPrintable(p + "\n--- not in ---\n" + text));
        for (const QString& a : absent) QVERIFY2(!text.contains(a), qPrintable(a + "\n--- found in ---\n" + text));
    }

    // The summary records presence and nullness per member the same way from both readers.
    void summaryRecordsPresenceAndNullness()
    {
        // Three elements cover the combinations: "a" is in all of them, "b" is missing from the
        // second, "c" is null in the first, and "d" occurs in the second alone.
        const std::string json = R"({"items":[{"a":1,"b":"2024-01-01","c":null},{"a":2,"c":"x","d":true},
                                              {"a":3,"b":"2024-02-01","c":"y"}]})";
        const auto compact = classgen::CompactJson::read(json);
        QVERIFY(compact);
        // Each reader gets an arena of its own, and both arenas live until the checks on the nodes
        // are done.
        classgen::NodeArena arena;
        const classgen::ValueDef* root = classgen::summarize(arena, *compact, nullptr, std::string("R"));
        const classgen::Json decoded = classgen::Json::parse(json);
        classgen::NodeArena arena2;
        const classgen::ValueDef* root2 = classgen::summarize(arena2, decoded, nullptr, std::string("R"));
        // Running the same checks on both roots is what shows that the two readers agree.
        for (const classgen::ValueDef* r : {root, root2}) {
            const auto* a = elementMember(*r, "items", "a");
            const auto* b = elementMember(*r, "items", "b");
            const auto* c = elementMember(*r, "items", "c");
            const auto* d = elementMember(*r, "items", "d");
            QVERIFY(a && b && c && d);
            QVERIFY(!a->sometimesAbsent && !a->sometimesNull);
            // An element without "b" does not spoil allDates, since both values that do occur are
            // dates.
            QVERIFY(b->sometimesAbsent && !b->sometimesNull && b->allDates);
            // "x" and "y" are no dates, and the null in the first element sets sometimesNull
            // without counting as absent.
            QVERIFY(!c->sometimesAbsent && c->sometimesNull && !c->allDates);
            QVERIFY(d->sometimesAbsent && !d->sometimesNull);
        }
    }

    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("date");
        QTest::newRow("date") << "2024-05-01" << true;
        QTest::newRow("date and time UTC") << "2024-05-01T10:00:00Z" << true;
        QTest::newRow("fraction and offset") << "2024-05-01T10:00:00.123+02:00" << true;
        QTest::newRow("blank separator, minutes only") << "2024-05-01 10:00" << true;
        QTest::newRow("offset without colon") << "2024-05-01T10:00:00-0530" << true;
        // The digits have the right shape, so this row shows that the month's range is checked as
        // well.
        QTest::newRow("month 13") << "2024-13-01" << false;
        QTest::newRow("no dashes") << "20240501" << false;
        QTest::newRow("word") << "soon" << false;
        QTest::newRow("empty") << "" << false;
        // The whole text has to match; a valid date at the start is not enough.
        QTest::newRow("trailing text") << "2024-05-01 and more" << false;
        // Once a time begins it needs minutes, although seconds may be left out, as in the row
        // with the blank separator.
        QTest::newRow("time without minutes") << "2024-05-01T10" << false;
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, date);
        QCOMPARE(classgen::isIsoDate(text.toStdString()), date);
    }

    // The message under the input panel: line, column (in characters) and what was expected.
    void badJsonMessages_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("offset");
        QTest::newRow("missing comma in an object") << "{\n  \"a\": 1,\n  \"b\": 2\n  \"c\": 3\n}"
                                                    << "Line 4, column 3: expected ',' or '}'" << 23;
        QTest::newRow("list left open") << "{\"a\": 1,\n  \"b\": [1, 2\n}"
                                        << "Line 3, column 1: expected ',' or ']'" << 22;
        // After a comma another member must follow, so the message offers no closing brace, unlike
        // the row where the bad text comes right after the opening one.
        QTest::newRow("trailing comma") << "{\"a\": 1,}"
                                        << "Line 1, column 9: expected a string key in quotes" << 8;
        QTest::newRow("missing colon") << "{\"a\" 1}"
                                       << "Line 1, column 6: expected ':'" << 5;
        QTest::newRow("single quotes") << "{'a': 1}"
                                       << "Line 1, column 2: expected a string key in quotes or '}'" << 1;
        // A misspelled literal is reported at its first letter, not at the letter where it goes
        // wrong.
        QTest::newRow("bad literal") << "[tru]"
                                     << "Line 1, column 2: expected a JSON value or ']'" << 1;
        // The position is that of the opening quote, because the string runs on to the end of the
        // text.
        QTest::newRow("unclosed string") << "{\"a\": \"x}"
                                         << "Line 1, column 7: string without its closing quote" << 6;
        QTest::newRow("text after the value") << "{} x"
                                              << "Line 1, column 4: unexpected text after the JSON value" << 3;
        QTest::newRow("empty") << ""
                               << "Line 1, column 1: expected a JSON value" << 0;
        // Each é takes two bytes in UTF-8 but one column, so the stray 2 is at byte offset 11 and
        // in column 10.
        QTest::newRow("column counts characters") << "{\"\u00e9\u00e9\": 1 2}"
                                                  << "Line 1, column 10: expected ',' or '}'" << 11;
        // The 0 is already a complete number, so the 1 after it is what the message points at.
        QTest::newRow("leading zero") << "[01]"
                                      << "Line 1, column 3: expected ',' or ']'" << 2;
        // At the end of the text the offset equals its length, 7, one past the last character.
        QTest::newRow("end of text in an object") << "{\"a\": 1"
                                                  << "Line 1, column 8: expected ',' or '}'" << 7;
    }
    void badJsonMessages()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        QFETCH(int, offset);
        const auto error = classgen::findJsonError(json.toStdString());
        // The error is optional and is read below, so a text wrongly accepted has to stop the test
        // here.
        QVERIFY(error);
        QCOMPARE(QString::fromStdString(error->text()), message);
        QCOMPARE(int(error->offset), offset);
        // The generator agrees that the text is no JSON.
        QCOMPARE(generate(json.toStdString(), ""), std::string());
    }
    void validJsonHasNoMessage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("object") << R"({"a": [1, 2.5e3, -0, true, null, "\u00e9\n"]})";
        QTest::newRow("scalar") << " 3 ";
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF{}";
    }
    void validJsonHasNoMessage()
    {
        QFETCH(QString, json);
        const QByteArray bytes = json.toUtf8();
        QVERIFY(!classgen::findJsonError(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("file");
        QTest::newRow("two words") << "KorvaneClass"
                                   << "korvane_class";
        // In a run of capitals the last one starts the next word when a small letter follows, so
        // HTTPServer splits before the S.
        QTest::newRow("acronym") << "HTTPServerConfig"
                                 << "http_server_config";
        // A digit belongs to the word before it; the capital after it opens a new one.
        QTest::newRow("digits") << "User2Profile"
                                << "user2_profile";
        // The dollar sign and the capital after it together give one underscore, not two.
        QTest::newRow("odd characters") << "My$Class"
                                        << "my_class";
        // A name without usable characters falls back to "classes", so the file name is not empty.
        QTest::newRow("nothing left") << "$$"
                                      << "classes";
    }
    void fileNames()
    {
        QFETCH(QString, className);
        QFETCH(QString, file);
        QCOMPARE(QString::fromStdString(classgen::snakeCase(className.toStdString())), file);
    }
};

// This main creates no application object, so a test added here cannot rely on one, for example
// for an event loop.
QTEST_APPLESS_MAIN(TestClassgenOptions)
#include "tst_classgen_options.moc"
