/*
 * Tests JSON path expressions against one fixed document that covers nested objects, arrays,
 * escaped quotes and several ways to write a number. Matches are compared as bytes, because
 * evaluate() returns them as a JSON array made of the original source text. The good and the bad
 * expressions also go through checkExpression(), which gets no document and must come to the same
 * verdict. The last test covers broken JSON, cancelling and a large input.
 */
#include "src/api_playground/json_path/json_path.h"

#include <QTest>

class TestJsonPath final : public QObject {
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void errors_data();
    void errors();
    void cancels();
};

namespace {
// One document for every expression, with whitespace as a server might send it.
const QByteArray document = R"({
  "data": [
    {"id": 1, "name": "Ann", "tags": ["a", "b"]},
    {"id": 2, "name": "Bob", "active": true, "tags": []}
  ],
  "items": [
    {"sku": "x-1", "price": 5, "stock": {"id": 10}},
    {"sku": "x-2", "price": 12.50},
    {"sku": "x-3", "price": 1e2, "note": null},
    {"sku": "x-\"4\"", "price": "free"}
  ],
  "meta": {"id": "m", "total": 4, "we\"ird": 1}
})";
}  // namespace

void TestJsonPath::matches_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QByteArray>("matches");

    // The whole document is one match, wrapped in brackets with its line breaks and spaces kept.
    QTest::newRow("root") << "$" << QByteArray("[") + document + "]";
    QTest::newRow("first item's name") << "$.data[0].name" << QByteArray(R"(["Ann"])");
    QTest::newRow("brackets and quotes") << "$['data'][1][\"name\"]" << QByteArray(R"(["Bob"])");
    // The 10 comes from the stock object inside the first item, so nested objects are visited
    // where they stand in the text.
    QTest::newRow("every id, in document order") << "$..id" << QByteArray(R"([1,2,10,"m"])");
    // 12.50 and 1e2 keep their spelling. Parsing and printing them again would give 12.5 and 100.
    QTest::newRow("wildcard over an array") << "$.items[*].price" << QByteArray(R"([5,12.50,1e2,"free"])");
    QTest::newRow("dot wildcard over an object") << "$.meta.*" << QByteArray(R"(["m",4,1])");
    // The comparison uses the numeric value, so 1e2 counts as 100 and matches. The price "free" is
    // a string; it does not match and is no error either.
    QTest::newRow("filter by number")
        << "$.items[?(@.price > 10)]"
        << QByteArray(R"([{"sku": "x-2", "price": 12.50},{"sku": "x-3", "price": 1e2, "note": null}])");
    QTest::newRow("filter then member") << "$.items[?(@.price <= 5)].sku" << QByteArray(R"(["x-1"])");
    QTest::newRow("filter by string") << "$.items[?(@.sku == 'x-\"4\"')].price" << QByteArray(R"(["free"])");
    QTest::newRow("filter by existence") << "$.data[?(@.active)].name" << QByteArray(R"(["Bob"])");
    // && binds tighter than ||. Prices 5 and 12.50 pass the range, x-3 with its price of 100 fails
    // "< 100" but passes by its sku, and "free" passes neither side.
    QTest::newRow("filter with && and ||")
        << "$.items[?(@.price >= 5 && @.price < 100 || @.sku == 'x-3')].sku" << QByteArray(R"(["x-1","x-2","x-3"])");
    QTest::newRow("filter on a nested member") << "$.items[?(@.stock.id == 10)].sku" << QByteArray(R"(["x-1"])");
    QTest::newRow("filter by null") << "$.items[?(@.note == null)].sku" << QByteArray(R"(["x-3"])");
    QTest::newRow("filter by true") << "$.data[?(@.active == true)].id" << QByteArray("[2]");
    // Negative indexes count from the end: with four items, -1 is index 3.
    QTest::newRow("negative index") << "$.items[-1].sku" << QByteArray(R"(["x-\"4\""])");
    QTest::newRow("index list") << "$.items[0,2].sku" << QByteArray(R"(["x-1","x-3"])");
    // The end of a slice is not included, so 1:3 gives the items 1 and 2.
    QTest::newRow("slice") << "$.items[1:3].sku" << QByteArray(R"(["x-2","x-3"])");
    QTest::newRow("open slice from the end") << "$.items[-2:].sku" << QByteArray(R"(["x-3","x-\"4\""])");
    QTest::newRow("slice with a step") << "$.items[::2].sku" << QByteArray(R"(["x-1","x-3"])");
    // The matches follow the order of the names in the expression; in the document id comes before
    // total.
    QTest::newRow("name list") << "$.meta['total','id']" << QByteArray(R"([4,"m"])");
    // The key is written with a backslash in the document and without one in the expression, so
    // names are compared after the JSON escape is decoded.
    QTest::newRow("escaped member name") << "$.meta['we\"ird']" << QByteArray("[1]");
    // The second tags array is empty and simply adds nothing.
    QTest::newRow("descendant index") << "$..tags[0]" << QByteArray(R"(["a"])");
    // A container comes before its own content: the tags array is listed first as a whole and then
    // element by element.
    QTest::newRow("descendant wildcard count") << "$.data[0]..*" << QByteArray(R"([1,"Ann",["a", "b"],"a","b"])");
    QTest::newRow("no match") << "$.nothing.here" << QByteArray("[]");
    QTest::newRow("index past the end") << "$.data[5]" << QByteArray("[]");
    // A name does not reach into the elements of an array; that takes [*] or an index. The result
    // is empty and not an error.
    QTest::newRow("name on an array gives nothing") << "$.data.name" << QByteArray("[]");
}

void TestJsonPath::matches()
{
    QFETCH(QString, expression);
    QFETCH(QByteArray, matches);
    const json_path::Result result = json_path::evaluate(document, expression);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.matches, matches);
    QVERIFY(json_path::checkExpression(expression).isEmpty());
}

void TestJsonPath::errors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("error");

    // Columns count from 1. When the expression ends too early, the column is one past its last
    // character: "$.data." has 7 characters and reports column 8.
    QTest::newRow("no dollar") << "data[0]"
                               << "a JSON path starts with $ (at column 1)";
    QTest::newRow("empty") << ""
                           << "a JSON path starts with $ (at column 1)";
    QTest::newRow("dot without a name") << "$.data."
                                        << "a name is missing after the dot (at column 8)";
    QTest::newRow("unclosed bracket") << "$.data[0"
                                      << "expected ], found end of the expression (at column 9)";
    QTest::newRow("unclosed quote") << "$['data"
                                    << "a quoted name is not closed (at column 8)";
    // The message points at the start of the operator: the "=" of "=~" is character 17.
    QTest::newRow("regex operator") << "$.items[?(@.sku =~ /x/)]"
                                    << "unknown operator '='; use == != < <= > >= (at column 17)";
    QTest::newRow("filter without @") << "$.items[?(price > 1)]"
                                      << "a filter compares @ (the item) with a value, found 'p' (at column 11)";
    QTest::newRow("filter without parentheses") << "$.items[?@.price]"
                                                << "a filter is written [?(...)] (at column 10)";
    QTest::newRow("bad literal") << "$.items[?(@.price > abc)]"
                                 << "expected a number, 'text', true, false or null, found 'a' (at column 21)";
    QTest::newRow("script expression") << "$.items[(@.length-1)]"
                                       << "unexpected '(' in brackets (at column 9)";
    QTest::newRow("stray character") << "$.data!"
                                     << "unexpected '!' (at column 7)";
    QTest::newRow("zero step") << "$.items[::0]"
                               << "a slice step cannot be 0 (at column 12)";
}

void TestJsonPath::errors()
{
    QFETCH(QString, expression);
    QFETCH(QString, error);
    const json_path::Result result = json_path::evaluate(document, expression);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    // The same text must come from the check without a document, so an expression can be judged
    // before there is a response.
    QCOMPARE(json_path::checkExpression(expression), error);
}

void TestJsonPath::cancels()
{
    const json_path::Result notJson = json_path::evaluate("{\"a\":", QStringLiteral("$.a"));
    // This position counts bytes from 0, unlike the columns above: the input has 5 bytes, so byte
    // 5 is its end, where the value is missing.
    QCOMPARE(notJson.error, QStringLiteral("the response is not JSON (at byte 5)"));
    QByteArray big = "[";
    for (int i = 0; i < 200000; ++i) big += "{\"id\":1},";
    // The last element closes the list after the trailing comma. It has no id, so the count stays
    // at 200000.
    big += "0]";
    // The callback asks to stop the first time it is called, and the input is large enough that
    // the evaluation has to ask before it is done.
    const json_path::Result cancelled = json_path::evaluate(big, QStringLiteral("$..id"), [] { return true; });
    QCOMPARE(cancelled.error, QStringLiteral("cancelled"));
    // The callback is optional; without it the same input runs to its end.
    const json_path::Result all = json_path::evaluate(big, QStringLiteral("$..id"));
    QCOMPARE(all.matchCount, 200000);
}

QTEST_APPLESS_MAIN(TestJsonPath)
#include "test_json_path.moc"
