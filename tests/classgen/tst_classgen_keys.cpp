// Keys go into Dart string literals escaped, and every key gets a field name of its own in its class.
#include "classgen/dart_code_generator.h"
#include "classgen/dart_literal.h"
#include "platform/dart_format/dart_formatter.h"

#include <QtTest>

#include <sstream>

using classgen::FieldRename;

namespace {

struct Run {
    QString unformatted;
    QString formatted;
    std::vector<FieldRename> renames;
};

// The streams are shared by both calls because nothing reads them. The renames come from
// generate() alone, through the pointer passed to it.
Run run(const QString& json)
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = "KorvaneClass";
    std::ostringstream out, err;
    Run r;
    r.formatted = QString::fromStdString(generator.generate(json.toStdString(), out, err, &r.renames));
    r.unformatted = QString::fromStdString(generator.unformatted(json.toStdString(), out, err).value_or(""));
    return r;
}

// Writes each rename as class.wanted->given [key], for example "KorvaneClass.x->x2 [${x}]", in the
// order of the vector. No renames give an empty string, which is what rows with "" as their last
// column expect.
QString renameList(const std::vector<FieldRename>& renames)
{
    QStringList out;
    for (const FieldRename& r : renames)
        out << QString::fromStdString(r.className + "." + r.wanted + "->" + r.given + " [" + r.key + "]");
    return out.join(QStringLiteral(", "));
}

}  // namespace

class TestClassgenKeys final : public QObject {
    Q_OBJECT

private slots:
    void stringContent_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("plain") << QByteArray("user_name") << QByteArray("user_name");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // The literals are single-quoted in the generated code, so a double quote needs no escape,
        // and UTF-8 bytes pass through unchanged.
        QTest::newRow("double quotes and non-ASCII stay")
            << QByteArray("say \"hi\" \xE5\x90\x8D") << QByteArray("say \"hi\" \xE5\x90\x8D");
        // An unescaped dollar sign would start an interpolation in Dart, and the key would be read
        // as an expression.
        QTest::newRow("interpolation") << QByteArray("${x}") << QByteArray("\\${x}");
        QTest::newRow("dollar") << QByteArray("dol$lar") << QByteArray("dol\\$lar");
        QTest::newRow("single quote") << QByteArray("it's") << QByteArray("it\\'s");
        // A single backslash at the end would escape the closing quote of the literal.
        QTest::newRow("backslash at the end") << QByteArray("x\\") << QByteArray("x\\\\");
        QTest::newRow("line breaks and tab") << QByteArray("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
        // Control characters with a short Dart escape use it; the others become \x and two
        // uppercase hex digits, so byte 0x1F turns into \x1F.
        QTest::newRow("other control characters")
            << QByteArray("\x01\x1F\b\f\v", 5) << QByteArray("\\x01\\x1F\\b\\f\\v");
        // The length 3 is needed because QByteArray would otherwise stop at the NUL. Dart reads
        // exactly two digits after \x, so the "b" that follows stays a character of its own.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    }
    void stringContent()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, literal);
        QCOMPARE(QByteArray::fromStdString(classgen::dartStringContent(text.toStdString())), literal);
    }

    // Each sample must format without error and show the escaped literals and the unique names.
    void keysFormatWithUniqueNames_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");  // pieces of the formatted text
        QTest::addColumn<QString>("renames");
        // Both "${x}" and "x" lead to the name x. The key that already equals the name keeps it,
        // even though it comes later, and the other gets x2.
        QTest::newRow("interpolation key beside its name")
            << R"({"dol$lar":1,"${x}":2,"x":3})"
            << QStringList{"int? dolLar;\n  int? x2;\n  int? x;",
                           "dolLar = json['dol\\$lar'];",
                           "x2 = json['\\${x}'];",
                           "x = json['x'];",
                           "'\\${x}': x2,",
                           "'x': x,",
                           "KorvaneClass({\n    this.dolLar,\n    this.x2,\n    this.x,\n  });"}
            << "KorvaneClass.x->x2 [${x}]";
        QTest::newRow("keys differing by case") << R"({"A":1,"a":"s"})"
                                                << QStringList{"int? a2;\n  String? a;", "a2 = json['A'];",
                                                               "a = json['a']?.toString();", "'A': a2,", "'a': a,"}
                                                << "KorvaneClass.a->a2 [A]";
        // "userName" matches the wanted name exactly and keeps it; the other two are numbered from
        // 2 in key order.
        QTest::newRow("three keys, one name")
            << R"({"user_name":1,"userName":2,"UserName":3})"
            << QStringList{"int? userName2;\n  int? userName;\n  int? userName3;", "userName2 = json['user_name'];",
                           "userName3 = json['UserName'];"}
            << "KorvaneClass.userName->userName2 [user_name], KorvaneClass.userName->userName3 [UserName]";
        // "X" wants x, which the key "x" holds. The next candidate x2 belongs to a key as well, so
        // the search goes on to x3.
        QTest::newRow("a numbered name taken by a key")
            << R"({"X":1,"x":2,"x2":3})" << QStringList{"int? x3;\n  int? x;\n  int? x2;"} << "KorvaneClass.x->x3 [X]";
        // After a name that ends in a digit the number is set off by an underscore: v1 becomes
        // v1_2, not v12, which is another key's name here.
        QTest::newRow("a name ending in a digit")
            << R"({"V1":1,"v1":2,"v12":3})" << QStringList{"int? v1_2;\n  int? v1;\n  int? v12;"}
            << "KorvaneClass.v1->v1_2 [V1]";
        QTest::newRow("quotes") << "{\"it's\":1,\"say \\\"hi\\\"\":true}"
                                << QStringList{"itS = json['it\\'s'];", "sayHi = json['say \"hi\"'];", "'it\\'s': itS,",
                                               "'say \"hi\"': sayHi,"}
                                << "";
        QTest::newRow("backslash") << R"({"x\\":1.5,"y\\z":"s"})"
                                   << QStringList{"x = json['x\\\\']?.toDouble();", "'y\\\\z': yZ,"} << "";
        // The raw string holds JSON escapes, so the parser yields real control characters and the
        // generator has to escape them again for Dart.
        QTest::newRow("control characters")
            << R"({"a\nb":1,"c\td":2,"e\u0001f":3})"
            << QStringList{"aB = json['a\\nb'];", "cD = json['c\\td'];", "eF = json['e\\x01f'];", "'e\\x01f': eF,"}
            << "";
        // Names need to be unique within one class, so the clash of "id" and "Id" is settled
        // inside KorvaneClassUser. Keys that leave no usable characters, "$" and the empty key,
        // become field1 and field2 and are not listed as renames.
        QTest::newRow("renamed in a member class")
            << R"({"user":{"id":1,"Id":2},"list":[{"$":1,"":2}]})"
            << QStringList{"class KorvaneClassUser {\n  int? id;\n  int? id2;", "id2 = json['Id'];",
                           "field1 = json['\\$'];", "field2 = json[''];"}
            << "KorvaneClassUser.id->id2 [Id]";
        // The rename touches the field alone: the element class is still KorvaneClassItems while
        // the field is items2.
        QTest::newRow("list of objects under an escaped key")
            << R"({"$items":[{"a":1}],"items":[]})"
            << QStringList{"items2 = (json['\\$items'] as List)",
                           "'\\$items': items2?.map((e) => e.toJson()).toList(),", "items = json['items'] as List;",
                           "List<KorvaneClassItems>? items2;"}
            << "KorvaneClass.items->items2 [$items]";
    }
    void keysFormatWithUniqueNames()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QFETCH(QString, renames);
        const Run r = run(json);
        const dart_format::FormatResult formatted = dart_format::format(r.unformatted.toStdString());
        // Checked first so that a rejected sample reports the formatter's message rather than a
        // long text difference.
        QVERIFY2(formatted.ok, formatted.error.message.c_str());
        QCOMPARE(r.formatted, QString::fromStdString(formatted.code));
        for (const QString& piece : expected)
            QVERIFY2(r.formatted.contains(piece), qPrintable(piece + "\n" + r.formatted));
        QCOMPARE(renameList(r.renames), renames);
    }

    // A key that gives a reserved word still cannot be a field name; the text is shown with the reason, and
    // the other key that gives the same word still gets a name of its own.
    void keywordKeyStillShowsTheReason()
    {
        // Both keys want "class"; the exact match keeps it and "Class" gets class2. The formatter
        // rejects the first field, so the names are looked up in the unformatted text, which has
        // no line breaks between fields.
        const Run r = run(R"({"class":1,"Class":2})");
        QVERIFY(r.formatted.startsWith("// "));
        QVERIFY(r.unformatted.contains("int? class;int? class2;"));
        QVERIFY(r.unformatted.contains("class2 = json['Class'];"));
        QCOMPARE(renameList(r.renames), QStringLiteral("KorvaneClass.class->class2 [Class]"));
    }

    void samplesWithoutClashesRenameNothing()
    {
        // Turning "user_name" into a field name, or making one up for the empty key, does not
        // count as a rename; a clash within one class does. The two "id" keys sit in different
        // classes and do not clash.
        const Run r = run(R"({"id":1,"user_name":"x","items":[{"id":2,"名字":1}],"":3})");
        QVERIFY(r.renames.empty());
        QVERIFY(r.formatted.contains("int? id;"));
    }
};

QTEST_APPLESS_MAIN(TestClassgenKeys)
#include "tst_classgen_keys.moc"
