/*
 * Checks how JSON is reduced to a tree of typed nodes, by comparing summarize, called in fast(),
 * with literalSummarize, called in literal(). Fixed samples pin the printed structure; random ones
 * from RandomJson require both trees, the generated code and the printed lines to agree.
 * invariantBreach() walks a tree and names the first rule it breaks. Two inputs of 1,000 levels
 * guard running time and depth.
 */
#include "literal_summary.h"

#include "classgen/class_collector.h"
#include "classgen/json_def.h"
#include "classgen/json_input.h"
#include "classgen/summarizer.h"

#include <QtTest>

#include <random>
#include <sstream>

using namespace classgen;

namespace {

Json parse(const std::string& text)
{
    const auto decoded = decodeJson(text);
    // A malformed sample is a mistake in the test itself, so it ends the program rather than
    // failing one row.
    if (!decoded.ok) qFatal("bad test JSON: %s", text.c_str());
    return decoded.value;
}

// Keeps the arena, the JSON and the tree together: a node refers to its JSON by pointer, and root
// is a plain pointer to a node made in the arena, so they must live equally long.
struct Summary {
    NodeArena arena;
    Json data;
    ValueDef* root = nullptr;
};

std::unique_ptr<Summary> fast(const std::string& text)
{
    // Allocated before it is filled, so data and arena keep their addresses when the unique_ptr is
    // returned.
    auto s = std::make_unique<Summary>();
    s->data = parse(text);
    s->root = summarize(s->arena, s->data, nullptr, std::string("KorvaneClass"));
    return s;
}

// Uses the same parser and root name as fast(), so a difference between the two trees comes from
// the summarising function.
std::unique_ptr<Summary> literal(const std::string& text)
{
    auto s = std::make_unique<Summary>();
    s->data = parse(text);
    s->root = classgen_test::literalSummarize(s->arena, s->data, std::string("KorvaneClass"));
    return s;
}

// Every List node of a summary has an element kind and, unless dynamic, one element node; no Null is left
// where the writer looks.
QString invariantBreach(const ValueDef& node)
{
    if (node.type == ClassType::Null) return QStringLiteral("Null node");
    if (node.type == ClassType::List) {
        if (!node.listType) return QStringLiteral("list without element kind");
        if (*node.listType == ClassType::Null) return QStringLiteral("element kind Null");
        // Elements have been folded into one by now: [1, 2.5] leaves a single double node. A
        // dynamic list is exempt and may hold none.
        if (*node.listType != ClassType::Dynamic && (!node.hasTypedList() || node.elements.size() != 1))
            return QStringLiteral("typed list without exactly one element");
    }
    // The type is not asked here, so a dynamic node that kept its members is searched too.
    // Elements of a dynamic list are passed over: [null, null] keeps a Null node there, which
    // would otherwise be reported.
    if (node.hasMap()) {
        for (const auto& [name, child] : node.members) {
            if (child->parent != &node) return QStringLiteral("broken parent link");
            const QString inner = invariantBreach(*child);
            if (!inner.isEmpty()) return inner;
        }
    } else if (node.hasTypedList()) {
        for (const ValueDef* child : node.elements) {
            if (child->parent != &node) return QStringLiteral("broken parent link");
            const QString inner = invariantBreach(*child);
            if (!inner.isEmpty()) return inner;
        }
    }
    return {};
}

class RandomJson final {
public:
    explicit RandomJson(unsigned seed) : rng_(seed) {}

    std::string make(int depth)
    {
        // Picks 0 to 2 give a scalar, 3 to 5 a list and 6 to 9 an object. Depth 0 forces a scalar,
        // which ends the recursion, so make(5) nests at most five containers.
        const int pick = static_cast<int>(rng_() % 10);
        if (depth <= 0 || pick < 3) return scalar();
        if (pick < 6) {
            std::string out = "[";
            const int n = static_cast<int>(rng_() % 4);
            for (int i = 0; i < n; ++i) out += (i ? "," : "") + make(depth - 1);
            return out + "]";
        }
        // With four keys, objects in one list often share members that have to be merged, and one
        // object may even name a key twice. The key ios brings the printed comparison lines into
        // play.
        static const char* keys[] = {"a", "b", "ios", "l"};
        std::string out = "{";
        const int n = static_cast<int>(rng_() % 4);
        for (int i = 0; i < n; ++i)
            out += std::string(i ? "," : "") + "\"" + keys[rng_() % 4] + "\":" + make(depth - 1);
        return out + "}";
    }

private:
    std::string scalar()
    {
        static const char* values[] = {"null", "1", "2.5", "\"x\"", "true"};
        return values[rng_() % 5];
    }
    std::mt19937 rng_;
};

}  // namespace

class TestClassgenSummary final : public QObject {
    Q_OBJECT

private slots:
    void structureOfSamples_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("structure");
        QTest::newRow("null member is dynamic") << R"({"a": null})"
                                                << "Map {\n  dynamic(a) null\n}";
        QTest::newRow("1.0 is double") << R"({"a": 1.0})"
                                       << "Map {\n  double(a) 1.0\n}";
        QTest::newRow("1 is int") << R"({"a": 1})"
                                  << "Map {\n  int(a) 1\n}";
        // Merging changes the kind but not the kept value: the node still shows 1, now as a
        // double.
        QTest::newRow("int and double") << "[1, 2.5]"
                                        << "List<double> [\n  double 1\n]";
        QTest::newRow("int and string") << R"([1, "x"])"
                                        << "List<String> [\n  String 1\n]";
        QTest::newRow("bool and int") << "[true, 1]"
                                      << "List<String> [\n  String true\n]";
        QTest::newRow("clash keeps no element") << "[1, {}]"
                                                << "List<dynamic> []";
        // Nulls leave the kind open, so the list is dynamic, but unlike an empty list or a clash
        // it keeps its Null node.
        QTest::newRow("all null") << "[null, null]"
                                  << "List<dynamic> [\n  Null null\n]";
        QTest::newRow("empty") << "[]"
                               << "List<dynamic> []";
        QTest::newRow("null then int") << "[null, 3]"
                                       << "List<int> [\n  int 3\n]";
        QTest::newRow("int then null") << "[3, null]"
                                       << "List<int> [\n  int 3\n]";
        // The elements become one object with the members of both, in the order they were first
        // met.
        QTest::newRow("members of all elements, in order")
            << R"([{"a": 1}, {"b": "x"}])"
            << "List<object> [\n  Map {\n    int(a) 1,\n    String(b) x\n  }\n]";
        QTest::newRow("null member then int") << R"([{"a": 1}, {"a": null}])"
                                              << "List<object> [\n  Map {\n    int(a) 1\n  }\n]";
        QTest::newRow("int member after null") << R"([{"a": null}, {"a": 1}])"
                                               << "List<object> [\n  Map {\n    int(a) 1\n  }\n]";
        QTest::newRow("int and string member") << R"([{"a": 1}, {"a": "x"}])"
                                               << "List<object> [\n  Map {\n    String(a) 1\n  }\n]";
        QTest::newRow("nested lists") << "[[1, 2], [3.5]]"
                                      << "List<List> [\n  List<double> [\n    double 1\n  ]\n]";
        QTest::newRow("list and object clash") << R"([[1], {"a": 1}])"
                                               << "List<dynamic> []";
        QTest::newRow("scalar root") << "42"
                                     << "int 42";
        QTest::newRow("string root") << R"("hi")"
                                     << "String hi";
        QTest::newRow("null root") << "null"
                                   << "dynamic null";
        // Settled here: lists that the fold takes over unmerged are summarised where they stand.
        QTest::newRow("list first seen in a later element")
            << R"([{"a": 1}, {"a": 2, "labels": ["x"]}])"
            << "List<object> [\n  Map {\n    int(a) 1,\n    List<String>(labels) [\n      String x\n    ]\n  }\n]";
        QTest::newRow("list after null") << R"([{"k": null}, {"k": [1]}])"
                                         << "List<object> [\n  Map {\n    List<int>(k) [\n      int 1\n    ]\n  }\n]";
        QTest::newRow("empty list after null") << R"([{"k": null}, {"k": []}])"
                                               << "List<object> [\n  Map {\n    List<dynamic>(k) []\n  }\n]";
    }
    void structureOfSamples()
    {
        QFETCH(QString, json);
        QFETCH(QString, structure);
        const auto s = fast(json.toStdString());
        QCOMPARE(QString::fromStdString(s->root->structString()), structure);
        // Checked separately because a wrong parent link need not show in the printed text.
        QCOMPARE(invariantBreach(*s->root), QString());
    }

    // A list whose elements clashed stays dynamic whatever it meets later; a list that is dynamic only
    // because it was empty takes the kind of the lists merged into it.
    void clashIsRemembered_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("member");
        // The first t clashes, and the later [2] must not turn it back into List<int>.
        QTest::newRow("clash then list") << R"([{"t": [1, {}]}, {"t": [2]}])"
                                         << "List<dynamic>(t) []";
        QTest::newRow("clash after another member") << R"([{"a": 1}, {"t": [1, {}]}, {"t": [2]}])"
                                                    << "List<dynamic>(t) []";
        QTest::newRow("list then clash") << R"([{"t": [2]}, {"t": [1, {}]}])"
                                         << "List<dynamic>(t) []";
        // An empty list is dynamic as well but takes int from [1], so the kind alone cannot tell
        // it from a clash.
        QTest::newRow("empty then ints") << R"([{"t": []}, {"t": [1]}])"
                                         << "List<int>(t) [\n      int 1\n    ]";
        QTest::newRow("ints then empty") << R"([{"t": [1]}, {"t": []}])"
                                         << "List<int>(t) [\n      int 1\n    ]";
        // The first t holds [1.5, 2.5] and [[1.5, 2.5]], whose elements clash one level down. The
        // outer kind stays List, and the later [0.5, 1] cannot make the inner list double again.
        QTest::newRow("mixed depth coordinates") << R"([{"t": [[1.5, 2.5], [[1.5, 2.5]]]}, {"t": [[0.5, 1]]}])"
                                                 << "List<List>(t) [\n      List<dynamic> []\n    ]";
    }
    void clashIsRemembered()
    {
        QFETCH(QString, json);
        QFETCH(QString, member);
        const auto s = fast(json.toStdString());
        const ValueDef* element = s->root->elementNode();
        QVERIFY(element);
        const ValueDef* t = element->member("t");
        QVERIFY(t);
        // A node prints with the indent of its place in the tree: the list and its element object
        // above t give two spaces each.
        QCOMPARE(QString::fromStdString(t->structString()), "    " + member);
    }

    // Content that a clash keeps below a dynamic node is summarised too, so its classes are sound.
    void contentBelowDynamicIsSummarised()
    {
        // a is an object in the first element and 1 in the second, so it turns dynamic while its
        // map remains. Inside, [null] must become a dynamic list, and y must be dynamic rather
        // than Null.
        const auto s = fast(R"([{"a": {"o": {"x": [null], "y": null}}}, {"a": 1}])");
        const ValueDef* a = s->root->elementNode()->member("a");
        QCOMPARE(a->type, ClassType::Dynamic);
        QVERIFY(a->hasMap());
        const ValueDef* o = a->member("o");
        QCOMPARE(o->member("x")->listType, std::optional<ClassType>(ClassType::Dynamic));
        QCOMPARE(o->member("y")->type, ClassType::Dynamic);
        QCOMPARE(invariantBreach(*s->root), QString());
    }

    void matchesStepByStepSummary_data()
    {
        QTest::addColumn<QString>("json");
        // Fixed shapes where lists and objects meet null, scalars or empty lists, so these cases
        // are covered whatever the random rows contain.
        const char* samples[] = {
            R"([[{"a":1},{"a":2,"b":[]}]])",
            R"([{"a":1},{"a":1,"b":[]},{"b":[3]}])",
            R"([[null, []], [[{"x": 1}]]])",
            R"([{"k":null},{"k":[{"a":[]}]},{"k":[{"b":1}]}])",
            R"([{"a":[1]},{"a":1}])",
            R"([{"a":{"x":[{"y":[]}]}},{"a":[1]},{"a":{"x":[{"z":1}]}}])",
            R"([[[1,[]],[[2]]],[[[3.5]]]])",
            R"({"a":[{"l":[]}],"b":{"l":[]},"c":[[],[{"l":[]}]]})",
            R"([{"a":1},{"l":[{"x":1}]},{"l":5}])",
            R"([{"m":{"e":[]}},{"m":null},{"m":{"f":[1]}}])",
        };
        for (const char* sample : samples) QTest::newRow(sample) << QString::fromUtf8(sample);
        // The fixed seed lets a failing row such as "random 17" be repeated by running the same
        // build again.
        RandomJson random(20261215);
        for (int i = 0; i < 3000; ++i) {
            const std::string sample = random.make(5);
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << QString::fromStdString(sample);
        }
    }
    void matchesStepByStepSummary()
    {
        QFETCH(QString, json);
        const std::string text = json.toStdString();
        const auto f = fast(text);
        const auto l = literal(text);
        QCOMPARE(QString::fromStdString(classgen_test::dumpTree(*f->root)),
                 QString::fromStdString(classgen_test::dumpTree(*l->root)));
        QCOMPARE(invariantBreach(*f->root), QString());

        // The collection made once answers like the collection defined node by node.
        std::ostringstream slowLines;
        // Both collections start from f->root, so a difference here lies in the collecting and not
        // in the summary.
        const auto slow = f->root->customObjects(slowLines);
        ClassCollector collector(*f->root);
        QCOMPARE(collector.classes(), slow);
        QCOMPARE(collector.collectionLines(), slowLines.str());

        std::ostringstream fastOut, literalOut;
        QCOMPARE(QString::fromStdString(classCodeOf(*f->root, fastOut)),
                 QString::fromStdString(classCodeOf(*l->root, literalOut)));
        // The printed lines must agree too, since they reveal which lookups and comparisons were
        // made.
        QCOMPARE(fastOut.str(), literalOut.str());
    }

    void deepNestingIsLinear()
    {
        // Followed step by step this doubles its work per level; 1,000 levels must finish at once.
        std::string deep;
        // Each level holds 1 beside a list, a clash that makes it dynamic; only the innermost
        // [1,2] is a list of ints. Work doubling per level would grow to 2 to the power of 1,000.
        for (int i = 0; i < 1000; ++i) deep += "[1,";
        deep += "2";
        for (int i = 0; i < 1000; ++i) deep += "]";
        const auto s = fast(deep);
        QCOMPARE(s->root->listType, std::optional<ClassType>(ClassType::Dynamic));

        // Without clashes the levels stay typed, so the element nodes can be followed from the
        // root to the double 1.5, counting one per list.
        std::string lists = std::string(1000, '[') + "1.5" + std::string(1000, ']');
        const auto nested = fast(lists + "");
        int depth = 0;
        for (const ValueDef* n = nested->root; n->type == ClassType::List; n = n->elementNode()) ++depth;
        QCOMPARE(depth, 1000);
        std::ostringstream out;
        const std::string code = classCodeOf(*nested->root, out);
        // Finding double shows that the innermost kind made its way through all levels into the
        // generated text.
        QVERIFY(code.find("double") != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(TestClassgenSummary)
#include "tst_classgen_summary.moc"
