/*
 * Checks the basic helpers of the generator: finding and merging types, turning keys into camel
 * case, and decoding JSON within its limits. Slots ending in _data fill a table, and Qt runs the
 * slot of the same base name once per row, which fetches the columns by name. The tests share no
 * state and can run in any order. Type merging is checked over the full table of pairs, the rest
 * by chosen edge cases.
 */
#include "classgen/class_type.h"
#include "classgen/extension.h"
#include "classgen/json_input.h"

#include <QtTest>

using namespace classgen;
using Kind = std::optional<ClassType>;
Q_DECLARE_METATYPE(Kind)

class TestClassgenBasics final : public QObject {
    Q_OBJECT

private slots:
    void getTypeOfDecodedValues_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("kind");
        QTest::newRow("integer") << "3"
                                 << "int";
        QTest::newRow("negative integer") << "-7"
                                          << "int";
        // The spelling decides, not the value: 3.0 is whole but has a fraction part, so it must
        // not turn into an int.
        QTest::newRow("fraction is double") << "3.0"
                                            << "double";
        QTest::newRow("exponent is double") << "3e2"
                                            << "double";
        // This is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one, so it must
        // not be reported as int.
        QTest::newRow("beyond int64 is double") << "18446744073709551615"
                                                << "double";
        QTest::newRow("string") << "\"x\""
                                << "String";
        QTest::newRow("bool") << "false"
                              << "bool";
        QTest::newRow("null") << "null"
                              << "Null";
        QTest::newRow("array") << "[]"
                               << "List";
        QTest::newRow("object") << "{}"
                                << "object";
    }
    void getTypeOfDecodedValues()
    {
        QFETCH(QString, json);
        QFETCH(QString, kind);
        const auto decoded = decodeJson(json.toStdString());
        // QVERIFY leaves the function on failure, so the value is read only after a successful
        // decode.
        QVERIFY(decoded.ok);
        QCOMPARE(QString::fromStdString(std::string(text(getType(decoded.value)))), kind);
    }

    void mergeTypeTable()
    {
        // Rows and columns in the order int double String bool List object dynamic Null unset.
        const std::vector<Kind> kinds{ClassType::Int,     ClassType::Double, ClassType::String,
                                      ClassType::Bool,    ClassType::List,   ClassType::Object,
                                      ClassType::Dynamic, ClassType::Null,   std::nullopt};
        // The row is the first argument and the column the second. The order matters for one pair
        // only: Null with unset gives unset, while unset with Null gives Null. Bool with a number
        // becomes String, whereas a list or object with a scalar becomes dynamic.
        const char* table[9][9] = {
            {"int", "double", "String", "String", "dynamic", "dynamic", "dynamic", "int", "int"},
            {"double", "double", "String", "String", "dynamic", "dynamic", "dynamic", "double", "double"},
            {"String", "String", "String", "String", "dynamic", "dynamic", "dynamic", "String", "String"},
            {"String", "String", "String", "bool", "dynamic", "dynamic", "dynamic", "bool", "bool"},
            {"dynamic", "dynamic", "dynamic", "dynamic", "List", "dynamic", "dynamic", "List", "List"},
            {"dynamic", "dynamic", "dynamic", "dynamic", "dynamic", "object", "dynamic", "object", "object"},
            {"dynamic", "dynamic", "dynamic", "dynamic", "dynamic", "dynamic", "dynamic", "dynamic", "dynamic"},
            {"int", "double", "String", "bool", "List", "object", "dynamic", "Null", "unset"},
            {"int", "double", "String", "bool", "List", "object", "dynamic", "Null", "unset"},
        };
        // Covers all 81 pairs. The bound must match the length of kinds and both sides of the
        // table, which follow the same order.
        for (int a = 0; a < 9; ++a) {
            for (int b = 0; b < 9; ++b) {
                const Kind merged = mergeType(kinds[a], kinds[b]);
                const std::string got = merged ? std::string(text(*merged)) : std::string("unset");
                // The message carries row and column because this loop has no named rows to point
                // at the failing pair.
                QVERIFY2(
                    got == table[a][b],
                    qPrintable(QStringLiteral("row %1 column %2: %3").arg(a).arg(b).arg(QString::fromStdString(got))));
            }
        }
        QVERIFY(isPrimitive(ClassType::Bool));
        QVERIFY(!isPrimitive(ClassType::Dynamic));
        QVERIFY(!isPrimitive(ClassType::List));
    }

    void camelCasing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("snake case") << "user_name"
                                    << "UserName"
                                    << "userName";
        QTest::newRow("blank") << "user name"
                               << "UserName"
                               << "userName";
        QTest::newRow("already camel") << "userName"
                                       << "UserName"
                                       << "userName";
        QTest::newRow("inner capitals kept") << "userID"
                                             << "UserID"
                                             << "userID";
        // A digit has no upper or lower case, so the first run stays "2nd" in both results and
        // only the second run gains a capital.
        QTest::newRow("leading digit") << "2nd place"
                                       << "2ndPlace"
                                       << "2ndPlace";
        // Only the first letter is lowered, so an acronym becomes uRL and not url.
        QTest::newRow("acronym") << "URL"
                                 << "URL"
                                 << "uRL";
        QTest::newRow("single letters") << "a_b"
                                        << "AB"
                                        << "aB";
        // None of these characters is kept, so the name comes out empty; code that uses such a
        // name has to be ready for that.
        QTest::newRow("only Chinese") << QString::fromUtf8("名字") << ""
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // The é ends the run and is dropped, leaving "caf" and "latte". The underscore right after
        // it adds no further part.
        QTest::newRow("non-ASCII splits runs") << QString::fromUtf8("café_latte") << "CafLatte"
                                               << "cafLatte";
    }
    void camelCasing()
    {
        QFETCH(QString, input);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        const std::string in = input.toStdString();
        QCOMPARE(QString::fromStdString(upperCamel(in)), upper);
        QCOMPARE(QString::fromStdString(lowerCamel(in)), lower);
    }

    // Only the first character changes, so iOS becomes IOS with its other capitals untouched, and
    // empty input stays empty.
    void capitalizeKeepsTheRest()
    {
        QCOMPARE(capitalize("a"), std::string("A"));
        QCOMPARE(capitalize("iOS"), std::string("IOS"));
        QCOMPARE(capitalize(""), std::string());
    }

    // The repeated key b keeps its first place in the order but takes its last value, so b comes
    // before a and holds "x".
    void decoderKeepsOrderAndLastDuplicate()
    {
        const auto decoded = decodeJson(R"({"b": 1, "a": 2, "b": "x"})");
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.value.dump(), std::string(R"({"b":"x","a":2})"));
    }

    // Texts that lenient parsers often take, such as trailing commas, single quotes and comments,
    // must fail here. So must a second value after the first, since the whole text has to be one
    // value.
    void decoderRejects_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << "";
        QTest::newRow("open list") << "[";
        QTest::newRow("trailing comma") << "[1,]";
        QTest::newRow("single quotes") << "{'a': 1}";
        QTest::newRow("comment") << "// x\n{}";
        QTest::newRow("two values") << "{} {}";
    }
    void decoderRejects()
    {
        QFETCH(QString, json);
        const auto decoded = decodeJson(json.toStdString());
        QVERIFY(!decoded.ok);
        // A refusal must also come with a message, not just a cleared flag.
        QVERIFY(!decoded.error.empty());
    }

    void nestingBeyondTheLimitIsAnError()
    {
        const int deep = kMaxNestingDepth + 1;
        // The brackets balance, so depth is the only reason to refuse this text.
        const auto tooDeep = decodeJson(std::string(deep, '[') + std::string(deep, ']'));
        QVERIFY(!tooDeep.ok);
        QVERIFY(tooDeep.error.find("nesting deeper than") != std::string::npos);
        // The limit is inclusive: exactly kMaxNestingDepth levels are accepted, and one more is
        // not.
        const auto atLimit = decodeJson(std::string(kMaxNestingDepth, '[') + std::string(kMaxNestingDepth, ']'));
        QVERIFY(atLimit.ok);
        // Brackets inside strings do not count.
        QVERIFY(decodeJson("\"" + std::string(5000, '[') + "\"").ok);
    }
};

// No application object is created, as nothing here needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestClassgenBasics)
#include "tst_classgen_basics.moc"
