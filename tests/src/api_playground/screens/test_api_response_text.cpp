#include "src/api_playground/screens/response_text.h"

#include "src/api_playground/screens/canonical_reindenter.h"
#include "tests/support/random_json.h"

#include <QRandomGenerator>
#include <QTest>

#include <nlohmann/json.hpp>

// What the response panel shows for a stored response text.
class TestApiResponseText final : public QObject {
    Q_OBJECT

private slots:
    void reindents_data();
    void reindents();
    void deepNestingFallsBackToTheCompactText();
    void piecesMakeTheSameText();
    void quickWayMatchesTheParser();
};

namespace {
// The pieces reindentInto() hands over, joined; `pieces` counts them.
QByteArray joined(const QByteArray& stored, bool* ok, int* pieces = nullptr, std::function<bool()> cancelled = {})
{
    QByteArray all;
    int count = 0;
    *ok = response_text::reindentInto(
        stored,
        [&](QByteArrayView piece) {
            all.append(piece);
            ++count;
        },
        cancelled ? cancelled : [] { return false; });
    if (pieces) *pieces = count;
    return all;
}
}  // namespace

void TestApiResponseText::reindents_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("object with an array: seven lines")
        << QByteArray(R"({"a":1,"b":[1,2]})") << QByteArray("{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ]\n}");
    QTest::newRow("top-level array is indented too") << QByteArray("[1,2]") << QByteArray("[\n  1,\n  2\n]");
    QTest::newRow("members keep the order they were sent in")
        << QByteArray(R"({"z":1,"a":2,"m":3})") << QByteArray("{\n  \"z\": 1,\n  \"a\": 2,\n  \"m\": 3\n}");
    QTest::newRow("empty object and array stay on one line")
        << QByteArray(R"({"o":{},"l":[]})") << QByteArray("{\n  \"o\": {},\n  \"l\": []\n}");
    QTest::newRow("numbers keep their form")
        << QByteArray(R"([7,-3,1.50,1E5,0.1,123456789012345678901234,18446744073709551615])")
        << QByteArray(
               "[\n  7,\n  -3,\n  1.50,\n  1E5,\n  0.1,\n  123456789012345678901234,\n  18446744073709551615\n]");
    QTest::newRow("text response shows its plain text")
        << QByteArray(R"("hello \"you\"\n\u00e9")") << QByteArray("hello \"you\"\n\xc3\xa9");
    QTest::newRow("empty text response") << QByteArray(R"("")") << QByteArray();
    QTest::newRow("strings are escaped again") << QByteArray(R"({"k\"ey":"tab\there\u0001 \\ /"})")
                                               << QByteArray("{\n  \"k\\\"ey\": \"tab\\there\\u0001 \\\\ /\"\n}");
    QTest::newRow("unicode stays as it is")
        << QByteArray("[\"\xe2\x82\xac\"]") << QByteArray("[\n  \"\xe2\x82\xac\"\n]");
    QTest::newRow("scalars") << QByteArray("true") << QByteArray("true");
    QTest::newRow("null") << QByteArray("null") << QByteArray("null");
    QTest::newRow("the new-tab word is not JSON") << QByteArray("response") << QByteArray();
    QTest::newRow("truncated JSON") << QByteArray(R"({"a":[1,)") << QByteArray();
    QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)") << QByteArray();
    QTest::newRow("invalid UTF-8 in a string") << QByteArray("[\"\xff\"]") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestApiResponseText::reindents()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, shown);
    QCOMPARE(response_text::reindent(stored), shown);
    // Written in pieces it is the same text; only what is not JSON fails.
    bool ok = false;
    const QByteArray pieces = joined(stored, &ok);
    QCOMPARE(ok, nlohmann::ordered_json::accept(stored.begin(), stored.end()));
    if (ok) QCOMPARE(pieces, shown);
}

void TestApiResponseText::deepNestingFallsBackToTheCompactText()
{
    // Indenting 200k levels would need tens of gigabytes.
    const int depth = 200000;
    const QByteArray deep = QByteArray(depth, '[') + QByteArray(depth, ']');
    QCOMPARE(response_text::reindent(deep), deep);
    bool ok = true;
    joined(deep, &ok);
    QVERIFY(!ok);  // the pieces would not be that text
}

void TestApiResponseText::piecesMakeTheSameText()
{
    QByteArray stored("[");
    for (int i = 0; stored.size() < 3 * response_text::kPieceBytes; ++i)
        stored += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"tags":["a","\"b"],"o":{}})";
    stored += "]";
    bool ok = false;
    int pieces = 0;
    QCOMPARE(joined(stored, &ok, &pieces), response_text::reindent(stored));
    QVERIFY(ok);
    QVERIFY2(pieces > 3, qPrintable(QString::number(pieces)));
    // Asked to stop, it stops at the next piece and says the text is not whole.
    int asked = 0;
    const QByteArray part = joined(stored, &ok, &pieces, [&] { return ++asked > 1; });
    QVERIFY(!ok);
    QCOMPARE(pieces, 1);
    QVERIFY(response_text::reindent(stored).startsWith(part));
}

// The quick way for compact text and the parser for the same value with white space give the same text, in
// one piece and in pieces, for a thousand random values; the quick way takes every canonical one.
void TestApiResponseText::quickWayMatchesTheParser()
{
    QRandomGenerator random(20261217);
    int quick = 0;
    for (int round = 0; round < 1000; ++round) {
        random_json::Pair pair;
        // A text response (a top-level string) is shown as text; the containers are what matters here.
        pair.tight += "[";
        pair.loose += "[ ";
        random_json::randomValue(random, 0, pair);
        pair.tight += "]";
        pair.loose += " ]";
        const QByteArray expected = response_text::reindent(pair.loose);
        QCOMPARE(response_text::reindent(pair.tight), expected);
        bool ok = false;
        QCOMPARE(joined(pair.tight, &ok), expected);
        QCOMPARE(ok, !expected.isEmpty());
        const bool taken = CanonicalReindenter(pair.tight, 1 << 30).measure() == CanonicalReindenter::Result::Done;
        if (const std::optional<response_text::Size> size = response_text::quickSize(pair.tight)) {
            QCOMPARE(size->bytes, expected.size());
            qsizetype longest = 0;
            for (const QByteArray& line : expected.split('\n')) longest = std::max(longest, line.size());
            QCOMPARE(size->longestLine, longest);
        }
        if (pair.canonical) QVERIFY2(taken, pair.tight.constData());
        quick += taken;
    }
    QVERIFY(quick > 500);
}

QTEST_GUILESS_MAIN(TestApiResponseText)
#include "test_api_response_text.moc"
