// The flat reader the generator takes first must accept what the full decoder accepts, with the same kinds,
// and give the same summary, classes and printed lines.
#include "literal_summary.h"

#include "classgen/compact_json.h"
#include "classgen/json_def.h"
#include "classgen/json_input.h"
#include "classgen/summarizer.h"

#include "tests/support/random_json.h"

#include <QtTest>

#include <random>
#include <sstream>

using namespace classgen;

namespace {

// What one route produces: the dumped summary tree, the code returned by classCodeOf, and the text
// that call wrote to its stream.
struct Generated {
    std::string tree;
    std::string code;
    std::string lines;
};

// The text must decode, as the result is not checked here. compareBoth calls this only once both
// readers have accepted the text.
Generated viaDecoder(const std::string& text)
{
    const DecodedJson decoded = decodeJson(text);
    NodeArena arena;
    const ValueDef* root = summarize(arena, decoded.value, nullptr, std::string("KorvaneClass"));
    std::ostringstream out;
    // classCodeOf fills the stream, so lines can be read only after this statement. All three
    // results are strings, so nothing in them depends on the arena, which ends with the function.
    Generated g{classgen_test::dumpTree(*root), classCodeOf(*root, out), {}};
    g.lines = out.str();
    return g;
}

// Takes the same steps with the same root name as viaDecoder, so a difference in the results comes
// from how the text was read.
Generated viaCompact(const CompactJson& json)
{
    NodeArena arena;
    const ValueDef* root = summarize(arena, json, nullptr, std::string("KorvaneClass"));
    std::ostringstream out;
    Generated g{classgen_test::dumpTree(*root), classCodeOf(*root, out), {}};
    g.lines = out.str();
    return g;
}

// A failed QCOMPARE returns from this helper only, not from the test. Callers that loop must ask
// currentTestFailed() after each call.
void compareBoth(const std::string& text)
{
    const bool decoded = decodeJson(text).ok;
    const std::optional<CompactJson> compact = CompactJson::read(text);
    // The decoder stops at a NUL byte outside a string; such texts are left to it.
    const bool nulAfterValue = decoded && text.find('\0') != std::string::npos && !compact;
    // Accepting a text the decoder refuses always fails. Refusing one it accepts passes only if
    // the text contains a NUL byte.
    QCOMPARE(compact.has_value() || nulAfterValue, decoded);
    if (!compact) return;
    const Generated a = viaDecoder(text);
    const Generated b = viaCompact(*compact);
    QCOMPARE(b.tree, a.tree);
    QCOMPARE(b.code, a.code);
    QCOMPARE(b.lines, a.lines);
}

// For 100 members this writes k0 to k99 and then k3, k99 and k0 again, 103 pairs with 100 distinct
// keys. The repeats change an int to a string, a list and null, so a lookup that misses one shows
// in the result. The count must be at least 4 for k3 to be a repeat.
std::string repeatedKeys(int members)
{
    std::string out = "{";
    for (int i = 0; i < members; ++i) out += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats of an early and a late key, past the point where lookups switch to a table.
    return out + "\"k3\":\"again\",\"k" + std::to_string(members - 1) + "\":[1.5],\"k0\":null}";
}

}  // namespace

// The tests differ only in where their texts come from; each text goes through compareBoth.
class TestCompactJson : public QObject {
    Q_OBJECT

private slots:
    // The rows name no expected outcome. Valid or not, a text passes when both readers treat it
    // alike.
    void sameAsDecoder_data()
    {
        // Bytes rather than QString, since some rows hold NUL bytes or invalid UTF-8 that must
        // reach the readers unchanged.
        QTest::addColumn<QByteArray>("text");
        const auto row = [](const char* name, const std::string& text) {
            QTest::newRow(name) << QByteArray::fromStdString(text);
        };
        row("sample", R"({"name":"a","age":3,"score":3.0,"tags":["x"],"home":{"city":"y"},"none":null})");
        row("top-level list", R"([{"a":[{"b":1}]},{"a":[]}])");
        row("mixed list", "[1, {}]");
        row("scalars", R"(["s", true, false, null, -0, 0.5])");
        // Both ends of the signed 64-bit range; the next row goes one past each end.
        row("int64 limits", "[9223372036854775807, -9223372036854775808]");
        row("past int64", "[9223372036854775808, -9223372036854775809, 18446744073709551616]");
        row("exponents", "[1e2, 1E-2, 2.5e+3, 0e0]");
        row("largest double", "[1.7976931348623157e308]");
        // Just above the largest finite double, about 1.797e308, which the row before uses.
        row("double overflow", "[1.8e308]");
        row("huge exponent", "[1e999999999999]");
        row("tiny double", "[1e-400]");
        row("leading zero", "[01]");
        row("bare minus", "[-]");
        row("fraction without digits", "[1.]");
        row("plus sign", "[+1]");
        row("escaped keys", "{\"a\\\"b\":1,\"c\\\\d\":2,\"\\u00e9t\\u00e9\":3,\"\\ud83d\\ude00\":4,\"a\\u0000\":5}");
        row("escaped duplicate", R"({"ab":1,"a\u0062":"x"})");
        row("lone surrogate", R"({"\ud800":1})");
        row("bad escape", R"({"\x":1})");
        row("control character", std::string("[\"a\x01\"]"));
        row("utf8 text", "{\"名前\":\"値\",\"ünïcödé\":1}");
        // C0 AF spells a slash in two bytes where UTF-8 allows only one. The next two rows hold an
        // encoded surrogate, U+D800, and a three-byte character without its last byte.
        row("overlong utf8", "[\"\xC0\xAF\"]");
        row("surrogate in utf8", "[\"\xED\xA0\x80\"]");
        row("truncated utf8", "[\"\xE6\x97\"]");
        row("byte order mark", "\xEF\xBB\xBF{\"a\":1}");
        row("broken byte order mark", "\xEF\xBB{\"a\":1}");
        row("whitespace", " \t\r\n{ \"a\" : [ 1 , 2 ] } \n");
        row("vertical tab", "\v[]");
        row("trailing comma", "[1,]");
        row("trailing text", "{} x");
        // The explicit length keeps the bytes after the first NUL; a string built from the bare
        // literal would end there.
        row("text after a NUL byte", std::string("42 \0\0x", 6));
        row("NUL inside a list", std::string("[1,\0]", 5));
        row("NUL in a string", std::string("[\"a\0\"]", 6));
        row("empty", "");
        row("unclosed", "{\"a\":[1");
        row("duplicates", R"({"b":1,"a":2,"b":"x"})");
        row("many duplicates", repeatedKeys(100));
        row("deep at limit", std::string(kMaxNestingDepth, '[') + std::string(kMaxNestingDepth, ']'));
        row("too deep", std::string(kMaxNestingDepth + 1, '[') + std::string(kMaxNestingDepth + 1, ']'));
        // The first t clashes on its own and then meets [2], which must not turn it back into a
        // list of int.
        row("clash kept", R"([{"a": 1}, {"t": [1, {}]}, {"t": [2]}])");
        row("dynamic member", R"({"m":[1,"x",{"k":[null]}],"o":{"p":[[1],[1.5]]}})");
    }

    void sameAsDecoder()
    {
        QFETCH(QByteArray, text);
        compareBoth(text.toStdString());
    }

    // Random small documents, and the same documents cut short or with a byte changed.
    void randomDocuments()
    {
        // The seed is fixed, so a failing document turns up again on the next run.
        std::mt19937 rng(20261216);
        const std::vector<std::string> atoms{
            "1", "-2", "3.5", "1e3", "\"s\"", "\"\\u00e9\"", "true", "null", "[]", "{}", "9223372036854775808"};
        const std::vector<std::string> keys{"a", "b", "c", "a\\u0062", "é"};
        // A std::function, because the lambda has to call itself by name.
        std::function<std::string(int)> value = [&](int depth) -> std::string {
            // Picks 0 to 4 give an atom, 5 to 7 a list and 8 or 9 an object. Below depth 4 only
            // atoms are left, so at most five containers nest and the recursion ends.
            const int pick = static_cast<int>(rng() % 10);
            if (depth > 4 || pick < 5) return atoms[rng() % atoms.size()];
            std::string out;
            const int n = static_cast<int>(rng() % 4);
            if (pick < 8) {
                out = "[";
                for (int i = 0; i < n; ++i) out += (i ? "," : "") + value(depth + 1);
                return out + "]";
            }
            out = "{";
            for (int i = 0; i < n; ++i)
                out += std::string(i ? "," : "") + "\"" + keys[rng() % keys.size()] + "\":" + value(depth + 1);
            return out + "}";
        };
        for (int i = 0; i < 1000; ++i) {
            std::string text = value(0);
            compareBoth(text);
            if (QTest::currentTestFailed()) QFAIL(text.c_str());
            // One byte is replaced by one of the 11 characters in the literal, mostly JSON
            // punctuation, so many results are nearly valid. The text is never empty, since atoms
            // and brackets are not, so the modulus cannot be zero.
            text[rng() % text.size()] = "[]{}:,\"\\0e."[rng() % 11];
            compareBoth(text);
            if (QTest::currentTestFailed()) QFAIL(text.c_str());
        }
    }

    // Larger random documents with every kind of string, number and white space, compact and spaced out.
    void randomWrittenDocuments()
    {
        // Seeded with a constant for the same reason as above.
        QRandomGenerator random(20261217);
        for (int i = 0; i < 1000; ++i) {
            random_json::Pair pair;
            random_json::randomValue(random, 0, pair);
            for (const QByteArray& text : {pair.tight, pair.loose}) {
                compareBoth(text.toStdString());
                if (QTest::currentTestFailed()) QFAIL(text.constData());
            }
        }
    }

    // Every sample the generator's own tests hold.
    void corpusSamples_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(KORVANE_SOURCE_DIR "/tests/classgen/corpus"));
        const QStringList samples = corpus.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // A missing folder also gives an empty list, so a wrong path fails here instead of testing
        // nothing.
        QVERIFY(!samples.isEmpty());
        for (const QString& sample : samples) QTest::newRow(qPrintable(sample)) << corpus.filePath(sample);
    }

    void corpusSamples()
    {
        QFETCH(QString, path);
        QFile file(path);
        // Opened without text mode, so line endings reach the readers as they are stored.
        QVERIFY(file.open(QIODevice::ReadOnly));
        compareBoth(file.readAll().toStdString());
    }
};

QTEST_APPLESS_MAIN(TestCompactJson)
#include "tst_classgen_compact_json.moc"
