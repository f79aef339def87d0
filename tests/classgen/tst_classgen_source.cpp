/*
 * Checks the Dart source text that DartCodeGenerator produces for small JSON samples, mostly as
 * exact lines and fragments, together with what it prints. Nearly every test goes through
 * unformatted(), which runs one fresh generator and packs its result and both streams into a
 * Generated. classNames() reduces a text to its class names in order, so naming tests need not
 * spell out whole classes. One test builds the node tree by hand and calls classCodeOf directly.
 */
#include "classgen/class_collector.h"
#include "classgen/class_writer.h"
#include "classgen/dart_code_generator.h"
#include "classgen/json_def.h"

#include <QRegularExpression>
#include <QtTest>

#include <sstream>

using namespace classgen;

namespace {

struct Generated {
    // Tells an empty result from no result: the JSON 42 gives true with an empty text, while an
    // unclosed [ gives false, also with an empty text.
    bool decoded = false;
    QString text;
    // Receives the first stream, where the ios comparison lines go; undecodable JSON must leave it
    // empty.
    QString out;
    QString err;
};

// Uses a new generator and new streams per call, so no root name or printed line carries over from
// one row to the next.
Generated unformatted(const QString& json, const QString& rootName = QStringLiteral("KorvaneClass"))
{
    DartCodeGenerator generator;
    generator.rootClassName = rootName.toStdString();
    std::ostringstream out, err;
    const auto text = generator.unformatted(json.toStdString(), out, err);
    // An absent result becomes an empty string, because value() on an empty optional would throw;
    // decoded keeps the difference.
    return {text.has_value(), QString::fromStdString(text.value_or(std::string())), QString::fromStdString(out.str()),
            QString::fromStdString(err.str())};
}

QStringList classNames(const QString& text)
{
    QStringList names;
    // A class header stands at the start of the text, after a newline, or after the four spaces
    // that end the root class, so all three leads are accepted. Without the multiline option ^
    // matches the start of the text alone.
    static const QRegularExpression re(QStringLiteral("(?:^|\\n| )class (\\S+) \\{\\n"));
    for (auto it = re.globalMatch(text); it.hasNext();) names << it.next().captured(1);
    return names;
}

}  // namespace

// Qt Test runs the private slots as tests, and calls a _data slot first to fill the rows of the
// slot it is named after. The two names must stay in step, or QFETCH finds no data.
class TestClassgenSource final : public QObject {
    Q_OBJECT

private slots:
    void firstSampleGivesEighteenLines()
    {
        const auto g = unformatted(QStringLiteral("{\n \"id\":0,\n \"name\":\"korvane\"\n }"));
        // One entry per output line. Fields share a line and so do constructor arguments, but each
        // member has its own line in fromJson and toJson. The last entry is the tail of four
        // spaces after the closing brace, so the text does not end in a newline.
        const QStringList expected{
            "class KorvaneClass {",
            "int? id;String? name;",
            "",
            "KorvaneClass({this.id,this.name,});",
            "",
            "KorvaneClass.fromJson(Map<String, dynamic> json) {",
            "id = json['id'];",
            "name = json['name']?.toString();",
            "}",
            "",
            "Map<String, dynamic> toJson() {",
            "return {",
            "'id' : id,",
            "'name' : name,",
            "};",
            "}",
            "}",
            "    ",
        };
        QCOMPARE(g.text, expected.join('\n'));
        QCOMPARE(g.out, QString());
        QCOMPARE(g.err, QString());
    }

    // An object without members still yields the whole class frame, with an empty line where
    // fields, reads and entries would stand. The constructor then drops its braces: KorvaneClass()
    // rather than KorvaneClass({}).
    void classesWithoutFields_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty object") << "{}"
                                      << QStringList{"class KorvaneClass {",
                                                     "",
                                                     "",
                                                     "KorvaneClass();",
                                                     "",
                                                     "KorvaneClass.fromJson(Map<String, dynamic> json) {",
                                                     "",
                                                     "}",
                                                     "",
                                                     "Map<String, dynamic> toJson() {",
                                                     "return {",
                                                     "",
                                                     "};",
                                                     "}",
                                                     "}",
                                                     "    "};
        // A number and an object have no common kind, and at the top level this leaves a class
        // without a value field, a fromJson without a parameter and a toJson without a return
        // type. An empty list differs: it still gets a List<dynamic>? value field in
        // topLevelLists_data.
        QTest::newRow("elements of mixed kinds") << "[1, {}]"
                                                 << QStringList{"class KorvaneClass {",
                                                                "",
                                                                "",
                                                                "KorvaneClass();",
                                                                "",
                                                                "KorvaneClass.fromJson() {",
                                                                "",
                                                                "}",
                                                                "",
                                                                " toJson() {",
                                                                "",
                                                                "}",
                                                                "}",
                                                                "    "};
    }
    void classesWithoutFields()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, lines);
        QCOMPARE(unformatted(json).text, lines.join('\n'));
    }

    // A list at the top has no member name, so the class gets a single field called value, and
    // json itself is the list to convert.
    void topLevelLists_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fromJson");
        QTest::addColumn<QString>("toJson");
        QTest::newRow("empty") << "[]"
                               << "List<dynamic>? value;"
                               << "value = json;"
                               << "return value;";
        // Dart's map returns an Iterable, so toList() is needed to fit the List<int> field. On the
        // way out the ints are JSON values already and value is returned as it is.
        QTest::newRow("ints") << "[1, 2]"
                              << "List<int>? value;"
                              << "value = json.map<int>((e) => e as int).toList();"
                              << "return value;";
        // Each list level adds one map: the outer casts its element to List, the inner builds the
        // objects. toJson walks back through the same two levels.
        QTest::newRow("list of lists of objects")
            << R"([[{"a": 1}]])"
            << "List<List<KorvaneClassValue>?>? value;"
            << "value = json.map((e) => (e as List).map((e) => KorvaneClassValue.fromJson(e)).toList()).toList();"
            << "return value?.map((e) => e.map((e) => e.toJson()).toList()).toList();";
        // The clash is confined to the inner list. The outer list still knows that its elements
        // are lists, hence List<List<dynamic>?>?.
        QTest::newRow("list of lists of clashes") << R"([[1, {}]])"
                                                  << "List<List<dynamic>?>? value;"
                                                  << "value = json.map((e) => (e as List).toList()).toList();"
                                                  << "return value;";
        // A string beside a number makes the whole list strings; toString() then turns the 1 into
        // "1".
        QTest::newRow("strings") << R"(["a", 1])"
                                 << "List<String>? value;"
                                 << "value = json.map<String>((e) => e.toString()).toList();"
                                 << "return value;";
    }
    void topLevelLists()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, fromJson);
        QFETCH(QString, toJson);
        // Fixed positions work because each part of this one-field class takes one line: 1 is the
        // field, 3 the constructor, 5 and 6 fromJson, 9 and 10 toJson. value() gives an empty
        // string past the end, so a short text fails the comparison instead of reading out of
        // range.
        const QStringList lines = unformatted(json).text.split('\n');
        QCOMPARE(lines.value(1), field);
        QCOMPARE(lines.value(3), QStringLiteral("KorvaneClass({this.value});"));
        QCOMPARE(lines.value(5), QStringLiteral("KorvaneClass.fromJson(List<dynamic> json) {"));
        QCOMPARE(lines.value(6), fromJson);
        QCOMPARE(lines.value(9), QStringLiteral("List<dynamic>? toJson() {"));
        QCOMPARE(lines.value(10), toJson);
    }

    void listOfListsIsFollowedByElementClass()
    {
        const QString text = unformatted(R"([[{"a": 1}]])").text;
        // The four spaces before class are the tail of the root class; the first class after it
        // starts on that same line.
        QVERIFY(text.contains("}\n    class KorvaneClassValue {\nint? a;"));
        QCOMPARE(classNames(text), (QStringList{"KorvaneClass", "KorvaneClassValue"}));
    }

    // Each row holds one member, so the body of fromJson and the map in toJson consist of that
    // member's text alone.
    void rootMembers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fromJson");
        QTest::addColumn<QString>("toJson");
        QTest::newRow("double") << R"({"price": 2.5})"
                                << "double? price;"
                                << "price = json['price']?.toDouble();"
                                << "'price' : price,";
        QTest::newRow("bool") << R"({"ok": true})"
                              << "bool? ok;"
                              << "ok = json['ok'];"
                              << "'ok' : ok,";
        // The type dynamic already admits null, so the field carries no question mark.
        QTest::newRow("null") << R"({"note": null})"
                              << "dynamic note;"
                              << "note = json['note'];"
                              << "'note' : note,";
        // The null check comes before the cast, since null as List would throw in Dart.
        QTest::newRow("list of strings") << R"({"labels": ["a", "b"]})"
                                         << "List<String>? labels;"
                                         << "if (json['labels'] != null) {\n labels = (json['labels'] as "
                                            "List).map<String>((e) => e.toString()).toList(); \n}"
                                         << "'labels' : labels,";
        // The two spaces after the question mark belong to the expected text, because the
        // comparison is exact.
        QTest::newRow("object") << R"({"owner": {"name": "x"}})"
                                << "KorvaneClassOwner? owner;"
                                << "owner = json['owner'] != null ?  KorvaneClassOwner.fromJson(json['owner']) : null;"
                                << "'owner' : owner?.toJson(),";
        QTest::newRow("list of objects") << R"({"items": [{"a": 1}]})"
                                         << "List<KorvaneClassItems>? items;"
                                         << "if (json['items'] != null) {\n items = (json['items'] as List).map((e) => "
                                            "KorvaneClassItems.fromJson(e)).toList(); \n}"
                                         << "'items' : items?.map((e) => e.toJson()).toList(),";
        // A clash, an empty list and a list of nulls all leave the element kind open, so the three
        // share one expected text.
        for (const char* any : {R"({"any": [1, {}]})", R"({"any": []})", R"({"any": [null]})"}) {
            QTest::newRow(any) << any << "List<dynamic>? any;"
                               << "if (json['any'] != null) {\n any = json['any'] as List; \n}"
                               << "'any' : any,";
        }
        // The Dart name is camel cased, but json[...] and the returned map must keep user_name, or
        // the class would no longer match its data.
        QTest::newRow("snake case") << R"({"user_name": 1})"
                                    << "int? userName;"
                                    << "userName = json['user_name'];"
                                    << "'user_name' : userName,";
        QTest::newRow("list of double lists") << R"({"m": [[1, 2.5]]})"
                                              << "List<List<double>?>? m;"
                                              << "if (json['m'] != null) {\n m = (json['m'] as List).map((e) => (e as "
                                                 "List).map<double>((e) => e.toDouble()).toList()).toList(); \n}"
                                              << "'m' : m,";
        QTest::newRow("list of bools")
            << R"({"f": [true]})"
            << "List<bool>? f;"
            << "if (json['f'] != null) {\n f = (json['f'] as List).map<bool>((e) => e as bool).toList(); \n}"
            << "'f' : f,";
    }
    void rootMembers()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, fromJson);
        QFETCH(QString, toJson);
        const QString text = unformatted(json).text;
        QCOMPARE(text.split('\n').value(1), field);
        // List rows have line breaks inside fromJson, so line positions would not hold here.
        // Anchoring the fragment between the opening line and the closing brace also proves that
        // nothing else stands in the body.
        QVERIFY2(text.contains("json) {\n" + fromJson + "\n}"), qPrintable(text));
        QVERIFY2(text.contains("return {\n" + toJson + "\n};"), qPrintable(text));
    }

    // A class name joins the member names on the path from the root: b inside a gives
    // KorvaneClassAB. A top-level list counts as a member called value, however deeply it is
    // nested.
    void classNamesFollowMembers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("member class") << R"({"user_data": {"x": 1}})"
                                      << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassUserData"};
        QTest::newRow("nested members") << R"({"a": {"b": {"c": 1}}})"
                                        << "KorvaneClass"
                                        << QStringList{"KorvaneClass", "KorvaneClassA", "KorvaneClassAB"};
        QTest::newRow("element class") << R"({"items": [{"a": 1}]})"
                                       << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassItems"};
        QTest::newRow("element of top-level list")
            << R"([{"a": 1}])"
            << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassValue"};
        QTest::newRow("innermost of nested top-level list")
            << R"([[{"a": 1}]])"
            << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassValue"};
        QTest::newRow("root name unchanged, camel cased below") << R"({"user": {"a": 1}})"
                                                                << "my_class" << QStringList{"my_class", "MyClassUser"};
        QTest::newRow("typed root name") << R"({"user": {"a": 1}})"
                                         << "Order" << QStringList{"Order", "OrderUser"};
        // Only the shape counts, not the values: x is an int in both, so work uses the class named
        // after home, the first member.
        QTest::newRow("same shape shares a class") << R"({"home": {"x": 1}, "work": {"x": 2}})"
                                                   << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassHome"};
        // 1 against 1.5 makes x an int in one and a double in the other, so work needs a class of
        // its own.
        QTest::newRow("other kind, other class")
            << R"({"home": {"x": 1}, "work": {"x": 1.5}})"
            << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassHome", "KorvaneClassWork"};
        QTest::newRow("root never collected") << R"({"x": 1, "child": {"x": 2}})"
                                              << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassChild"};
        QTest::newRow("class order follows members")
            << R"({"b": {"x": 1}, "a": {"y": 2}})"
            << "KorvaneClass" << QStringList{"KorvaneClass", "KorvaneClassB", "KorvaneClassA"};
        // A class is followed by those nested in it before its next sibling: RA, then RAB, then
        // RC.
        QTest::newRow("pre-order") << R"({"a": {"b": {"z": 1}}, "c": {"d": 1}})"
                                   << "R" << QStringList{"R", "RA", "RAB", "RC"};
        // The element kind is part of the shape: labels is List<dynamic> in a but List<String> in
        // b. In the next row both are dynamic and one class serves both.
        QTest::newRow("empty list against filled list") << R"({"a": {"labels": []}, "b": {"labels": ["x"]}})"
                                                        << "K" << QStringList{"K", "KA", "KB"};
        QTest::newRow("two empty lists") << R"({"a": {"labels": []}, "b": {"labels": []}})"
                                         << "K" << QStringList{"K", "KA"};
    }
    void classNamesFollowMembers()
    {
        QFETCH(QString, json);
        QFETCH(QString, root);
        QFETCH(QStringList, names);
        const auto g = unformatted(json, root);
        QCOMPARE(classNames(g.text), names);
        QCOMPARE(g.out, QString());
    }

    void sharedShapeUsesFirstClass()
    {
        const QString text = unformatted(R"({"home": {"x": 1}, "work": {"x": 2}})").text;
        // The declaration and the fromJson call must agree on the shared class, or the generated
        // Dart would assign one class to a field of another.
        QVERIFY(text.contains("KorvaneClassHome? home;KorvaneClassHome? work;"));
        QVERIFY(text.contains("work = json['work'] != null ?  KorvaneClassHome.fromJson(json['work']) : null;"));
    }

    void elementClassOfTopLevelListUsesMemberName()
    {
        // The path is value, then a, which gives KorvaneClassValueA. Within the element class the
        // member is read as json['a'], without a trace of the list around it.
        const QString text = unformatted(R"([{"a": [{"b": 1}]}])").text;
        QCOMPARE(classNames(text), (QStringList{"KorvaneClass", "KorvaneClassValue", "KorvaneClassValueA"}));
        QVERIFY2(text.contains("'a' : a?.map((e) => e.toJson()).toList(),"), qPrintable(text));
        QVERIFY(text.contains("a = (json['a'] as List).map((e) => KorvaneClassValueA.fromJson(e)).toList();"));
    }

    void classesAreJoinedByBlankLines()
    {
        const QString text = unformatted(R"({"b": {"x": 1}, "a": {"y": 2}})").text;
        // The separators differ: the first class after the root follows its four trailing spaces
        // directly, while a later one comes after a blank line.
        QVERIFY(text.contains("}\n}\n    class KorvaneClassB {"));
        QVERIFY(text.contains("}\n}\n    \n\nclass KorvaneClassA {"));
        QVERIFY(text.endsWith("}\n}\n    "));
    }

    // Scalars and null decode correctly but have no members to build a class from, so success
    // comes with an empty text.
    void scalarRootGivesNoClass_data()
    {
        QTest::addColumn<QString>("json");
        for (const char* s : {"42", "\"x\"", "true", "null", "2.5"}) QTest::newRow(s) << s;
    }
    void scalarRootGivesNoClass()
    {
        QFETCH(QString, json);
        const auto g = unformatted(json);
        QVERIFY(g.decoded);
        QCOMPARE(g.text, QString());
    }

    void undecodableJsonWritesOneErrorMessage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << "";
        QTest::newRow("open list") << "[";
        QTest::newRow("half object") << R"({"a": )";
    }
    void undecodableJsonWritesOneErrorMessage()
    {
        QFETCH(QString, json);
        const auto g = unformatted(json);
        QVERIFY(!g.decoded);
        QVERIFY(g.err.startsWith(QString::fromUtf8("json資料格式化錯誤\n[json.exception.parse_error")));
        QVERIFY(g.err.endsWith('\n'));
        // One newline ends the heading and the other ends the exception text, which must therefore
        // stay on a single line.
        QCOMPARE(g.err.count('\n'), 2);
        QCOMPARE(g.out, QString());

        // generate() returns a plain string, so failure shows as an empty one, and its message
        // must equal that of unformatted().
        DartCodeGenerator generator;
        std::ostringstream out, err;
        QCOMPARE(generator.generate(json.toStdString(), out, err), std::string());
        QCOMPARE(QString::fromStdString(err.str()), g.err);
    }

    // Each class lookup collects the class nodes anew and prints the comparisons made against nodes
    // standing under the name "ios".
    void iosComparisonsArePrintedPerLookup_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        QTest::newRow("different shapes")
            << R"({"a": [{"ios": {"v": 1}, "b": {"w": 1}}]})" << QString::fromUtf8("ios檢查結果: false\n") << 8;
        // b matches ios inside the element already, so the list compares nothing against ios.
        QTest::newRow("same shape") << R"({"a": [{"ios": {"v": 1}, "b": {"v": 2}}]})" << QString() << 0;
        // One more list level doubles the lines to 16. The count is part of the expected
        // behaviour, so a collection that is reused has to print its lines again for each lookup.
        QTest::newRow("nested lists") << R"([[{"ios": {"v": 1}, "b": {"w": 1}}]])"
                                      << QString::fromUtf8("ios檢查結果: false\n") << 2 * 8;
        QTest::newRow("no list, no line") << R"({"ios": {"v": 1}, "b": {"w": 1}})" << QString() << 0;
    }
    void iosComparisonsArePrintedPerLookup()
    {
        QFETCH(QString, json);
        QFETCH(QString, line);
        QFETCH(int, count);
        QCOMPARE(unformatted(json).out, line.repeated(count));
    }

    // Not settled by the templates: members whose names have no ASCII letter or digit.
    void memberNamesWithoutLettersGetUniqueNames()
    {
        // A name without ASCII letters or digits falls back to field and a number. The first would
        // be field1, but a real member has that name, so it becomes field1_; the second takes
        // field2. The real field1 keeps its name although it comes last.
        const QString text = unformatted(QString::fromUtf8(R"({"名字": 1, "": "x", "field1": true})")).text;
        QVERIFY2(text.contains("int? field1_;String? field2;bool? field1;"), qPrintable(text));
        // The original key, even an empty one, stays in the JSON access; only the Dart identifier
        // is replaced.
        QVERIFY(text.contains(QString::fromUtf8("field1_ = json['名字'];")));
        QVERIFY(text.contains("field2 = json['']?.toString();"));
        QVERIFY(text.contains(QString::fromUtf8("'名字' : field1_,")));
    }

    // A member whose class cannot be found is declared dynamic, with the lookup failure printed.
    void memberWithoutClassIsDynamic()
    {
        NodeArena arena;
        // Must outlive its use by the nodes, because x stores its address.
        const Json one = 1;
        ValueDef* root = arena.make();
        root->type = ClassType::Object;
        root->form = ContentForm::MemberMap;
        root->rootClassName = "K";
        ValueDef* lost = arena.make();
        lost->type = ClassType::Object;
        lost->form = ContentForm::MemberMap;
        lost->key = "lost";
        ValueDef* x = arena.make();
        x->type = ClassType::Int;
        x->key = "x";
        x->value = &one;
        lost->members.emplace_back("x", x);
        // x is linked in both directions, while lost below is entered in the root's members
        // without a parent, so it prints without indent.
        x->parent = lost;
        root->members.emplace_back("lost", lost);  // never linked: the collection cannot reach it
        std::ostringstream out;
        const QString text = QString::fromStdString(classCodeOf(*root, out));
        QVERIFY2(text.contains("dynamic lost;"), qPrintable(text));
        QVERIFY(text.contains("lost = json['lost'];"));
        QVERIFY(text.contains("'lost' : lost,"));
        const QString printed = QString::fromStdString(out.str());
        // One member leaves the message twice, so its class is looked up more than once, and each
        // failure prints the whole node.
        QCOMPARE(printed, QString::fromUtf8("尋找出錯: Map(lost) {\n  int(x) 1\n}\n").repeated(2));
    }
};

// Supplies a main() without an application object. The moc output is included below because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_APPLESS_MAIN(TestClassgenSource)
#include "tst_classgen_source.moc"
