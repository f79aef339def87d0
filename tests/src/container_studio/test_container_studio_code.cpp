/*
 * Checks the Dart text that ContainerCodeField::generataCode writes for a ContainerStudioState,
 * and the preset and shadow edits that produce such states. The states are derived from the
 * constant start by copyWith, withShadows or a preset, then turned into text. That text is
 * compared in three ways: by fragments that must or must not occur, against one complete literal,
 * and against a reference formatter run through Node. The Node comparison links states, row names
 * and script results by position alone, so the order in tableStates is part of its contract.
 */
#include "src/container_studio/container_code_template.h"
#include "src/container_studio/container_presets.h"
#include "src/container_studio/container_studio_state.h"
#include "src/container_studio/screens/container_code_field.h"
#include "tests/support/node_oracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets a data column carry a whole state: addColumn and QFETCH find the type through Qt's metatype
// system.
Q_DECLARE_METATYPE(ContainerStudioState)

class TestContainerStudioCode final : public QObject {
    Q_OBJECT

private slots:
    void statesGiveTheirCode_data();
    void statesGiveTheirCode();
    void everyStateIsValidDartAndFormatsLikeTheReference_data();
    void everyStateIsValidDartAndFormatsLikeTheReference();
    void severalShadowsBorderAndGradientInFull();
    void elevationsAreFluttersThreeShadows_data();
    void elevationsAreFluttersThreeShadows();
    void shadowListEditsKeepTheRest();
    void resetGivesTheStartingText();
};

namespace {

// The default state, and the base for the others here. It is constant because copyWith and
// withShadows hand back a new state, so one test cannot disturb the next.
const ContainerStudioState start{};

// Builds the richest state of the tests. Its numbers are fractional on purpose of the rounding: in
// the generated text height 120.4 becomes 121.0, border width 2.5 becomes 3.0, blur 10.2 becomes
// 11.0 and offset -3.5 becomes -3.0, so values go up to the next whole number. Stop 0.333 is
// written as 0.33.
ContainerStudioState threeShadowsBorderGradient()
{
    ContainerGradient gradient;
    gradient.enabled = true;
    gradient.begin = ContainerGradient::Alignment::topLeft;
    gradient.end = ContainerGradient::Alignment::bottomRight;
    // Out of order on purpose: Flutter needs the stops rising, the user may enter them any way.
    gradient.stops = {{0xFFFF9800, 1.0}, {0xFF2196F3, 0.0}, {0x80E91E63, 0.333}};
    // The braces of a shadow read blur, spread, x offset, y offset, colour: {4, -1, 0, 2, ...}
    // comes out as blurRadius 4.0, spreadRadius -1.0 and Offset(0.0, 2.0).
    return start.copyWith({.height = 120.4, .border = ContainerBorder{true, 2.5, 0xFF000000}, .gradient = gradient})
        .withShadows(
            {{4, -1, 0, 2, 0x33000000}, {10.2, 0, -3.5, 6, ContainerShadow::defaultColor}, {0, 0, 0, 0, 0x00000000}});
}

// Each state of the table as a compilation unit the reference formatter can take.
QString unitOf(const QString& code)
{
    // The generated text ends in a comma, a newline and six spaces. Without trimming first, the
    // chop below would take a space and leave the comma in front of the semicolon.
    QString expression = code.trimmed();
    expression.chop(1);  // the trailing comma of an argument
    // The prefix is 12 characters long, and the formatter comparison cuts exactly that many off
    // again. Change both together.
    return QStringLiteral("final box = ") + expression + QStringLiteral(";\n");
}

// Order matters: the first five states match the names array of the formatter test by position,
// and the elevations follow from index 5. A new fixed state needs a new name there and a larger
// offset.
QList<ContainerStudioState> tableStates()
{
    QList<ContainerStudioState> states = {
        start, start.copyWith({.color = 0x802196F3, .shadowColor = 0xFF000000}), threeShadowsBorderGradient(),
        start.copyWith({.border = ContainerBorder{true, 0.2, 0xFFFFFFFF}}), ContainerPresets::neumorphic(start)};
    for (int level : ContainerPresets::elevations) states << ContainerPresets::elevation(start, level);
    return states;
}

}  // namespace

// Each row lists fragments that the text must contain and fragments that it must not. Several
// fragments include their leading spaces, because the box colour and a shadow's colour differ only
// in indentation, 12 spaces against 16.
void TestContainerStudioCode::statesGiveTheirCode_data()
{
    QTest::addColumn<ContainerStudioState>("state");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("defaults keep the Flutter names")
        << start << QStringList{"color: Colors.blue,", "color: Colors.grey,"}
        << QStringList{"Color(", "border:", "gradient:"};
    QTest::newRow("changed colours are written with their alpha")
        << start.copyWith({.color = 0x802196F3, .shadowColor = 0xFF000000})
        << QStringList{"            color: Color(0x802196F3),\n", "                color: Color(0xFF000000),\n"}
        << QStringList{"Colors."};
    // The RGB part is still that of the default blue and only the alpha differs, so the choice of
    // the colour name must compare all 32 bits.
    QTest::newRow("a transparent default colour is no longer the default")
        << start.copyWith({.color = 0x002196F3}) << QStringList{"color: Color(0x002196F3),"}
        << QStringList{"Colors.blue"};
    // Width 0.2 tells rounding up from rounding to nearest, which would give 0.0.
    QTest::newRow("border width follows the rounding rule")
        << start.copyWith({.border = ContainerBorder{true, 0.2, 0xFFFFFFFF}})
        << QStringList{"            border: Border.all(color: Color(0xFFFFFFFF), width: 1.0),\n"
                       "            borderRadius: BorderRadius.circular(20.0),\n"}
        << QStringList{};
    // The width and colour are set but the switch is off, so the switch alone decides whether a
    // border is written.
    QTest::newRow("a switched-off border writes nothing")
        << start.copyWith({.border = ContainerBorder{false, 5, 0xFFFFFFFF}}) << QStringList{} << QStringList{"border:"};
    // Colours must move together with their stops: entered as 1.0, 0.0, 0.333, they are written in
    // the order of 0.0, 0.33, 1.0. The absent fragment with a newline and 12 spaces rules out a
    // box colour, while the deeper indented shadow colours may stay.
    QTest::newRow("gradient replaces the colour, stops sorted")
        << threeShadowsBorderGradient()
        << QStringList{"colors: [Color(0xFF2196F3), Color(0x80E91E63), Color(0xFFFF9800)],", "stops: [0.0, 0.33, 1.0],",
                       "begin: Alignment.topLeft,", "end: Alignment.bottomRight,"}
        << QStringList{"color: Colors.blue", "\n            color:"};
    QTest::newRow("negative spread of a preset")
        << ContainerPresets::elevation(start, 24)
        << QStringList{"offset: Offset(0.0, 11.0),\n                blurRadius: 15.0,\n                spreadRadius: -7.0,"}
        << QStringList{"Colors.grey"};
}

void TestContainerStudioCode::statesGiveTheirCode()
{
    QFETCH(ContainerStudioState, state);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString code = ContainerCodeField::generataCode(state);
    for (const QString& text : present) QVERIFY2(code.contains(text), qPrintable(text + "\n--- in ---\n" + code));
    for (const QString& text : absent) QVERIFY2(!code.contains(text), qPrintable(text + "\n--- in ---\n" + code));
    // Catches a lost or doubled shadow even in rows whose fragments say nothing about shadows.
    QCOMPARE(code.count(QStringLiteral("BoxShadow(")), state.shadowCount());
}

// Rows carry an index and not a state, because the same index picks the input state and the entry
// in the script's result array.
void TestContainerStudioCode::everyStateIsValidDartAndFormatsLikeTheReference_data()
{
    QTest::addColumn<int>("index");
    const char* names[] = {"start", "colours", "three shadows, border and gradient", "thin border", "neumorphic"};
    // Index 5 is the first elevation, hence the i - 5. The temporary behind qPrintable lives until
    // the end of the whole statement, so the tag is still valid while newRow reads it.
    for (int i = 0; i < int(tableStates().size()); ++i)
        QTest::newRow(
            i < 5 ? names[i]
                  : qPrintable(QStringLiteral("elevation %1").arg(ContainerPresets::elevations[std::size_t(i - 5)])))
            << i;
}

void TestContainerStudioCode::everyStateIsValidDartAndFormatsLikeTheReference()
{
    QFETCH(int, index);
    // One run of the reference formatter serves every row.
    static const QList<ContainerStudioState> states = tableStates();
    // Initialised when the first row runs and then reused. It reads states, so states must be
    // declared before it. The units go in as one JSON array, in the order of the table.
    static const test_support::NodeRun run = [] {
        QJsonArray units;
        for (const ContainerStudioState& s : states) units.append(unitOf(ContainerCodeField::generataCode(s)));
        return test_support::runNodeScript(
            QStringLiteral(KORVANE_SOURCE_DIR "/tests/src/container_studio/format_units.js"),
            QJsonDocument(units).toJson());
    }();
    // The result is kept for all rows, so a failed run fails each row with the same message.
    QVERIFY2(run.ok, qPrintable(run.error));
    const QJsonArray results = QJsonDocument::fromJson(run.out).array();
    // Must come before the indexing below: with equal counts, index is valid in both lists.
    QCOMPARE(results.size(), states.size());
    const QJsonObject r = results[index].toObject();
    QVERIFY2(!r.contains(QStringLiteral("error")), qPrintable(r[QStringLiteral("error")].toString()));

    // What the screen shows as "formatted" is the reference layout of the same expression.
    const ContainerCodeTemplate::Formatted ours =
        ContainerCodeTemplate::formatted(ContainerCodeField::generataCode(states[index]));
    QVERIFY2(ours.ok, qPrintable(ours.error));
    QString reference = r[QStringLiteral("code")].toString();
    QVERIFY(reference.startsWith(QStringLiteral("final box = ")));
    reference.remove(0, 12);
    reference.chop(2);  // ";\n"
    // The reference is a bare expression after the cuts above, while the studio's formatted text
    // keeps the comma of an argument and ends the line, so both are added here.
    QCOMPARE(ours.code, reference + QStringLiteral(",\n"));
}

// Compares the whole text, which fixes what fragments cannot: the order of the arguments, the
// indentation, the missing comma after the last BoxShadow and after the list, and the six spaces
// at the end.
void TestContainerStudioCode::severalShadowsBorderAndGradientInFull()
{
    const QString expected = QStringLiteral(
        "        Container(\n"
        "          height: 121.0,\n"
        "          width: 200.0,\n"
        "          decoration: BoxDecoration(\n"
        "            gradient: LinearGradient(\n"
        "              begin: Alignment.topLeft,\n"
        "              end: Alignment.bottomRight,\n"
        "              colors: [Color(0xFF2196F3), Color(0x80E91E63), Color(0xFFFF9800)],\n"
        "              stops: [0.0, 0.33, 1.0],\n"
        "            ),\n"
        "            border: Border.all(color: Color(0xFF000000), width: 3.0),\n"
        "            borderRadius: BorderRadius.circular(20.0),\n"
        "            boxShadow: [\n"
        "              BoxShadow(\n"
        "                color: Color(0x33000000),\n"
        "                offset: Offset(0.0, 2.0),\n"
        "                blurRadius: 4.0,\n"
        "                spreadRadius: -1.0,\n"
        "              ),\n"
        "              BoxShadow(\n"
        "                color: Colors.grey,\n"
        "                offset: Offset(-3.0, 6.0),\n"
        "                blurRadius: 11.0,\n"
        "                spreadRadius: 0.0,\n"
        "              ),\n"
        "              BoxShadow(\n"
        "                color: Color(0x00000000),\n"
        "                offset: Offset(0.0, 0.0),\n"
        "                blurRadius: 0.0,\n"
        "                spreadRadius: 0.0,\n"
        "              )\n"
        "            ]\n"
        "          ),\n"
        "        ),\n"
        "      ");
    QCOMPARE(ContainerCodeField::generataCode(threeShadowsBorderGradient()), expected);
}

void TestContainerStudioCode::elevationsAreFluttersThreeShadows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<double>>("values");  // umbra, penumbra, ambient: offsetY, blur, spread each
    QTest::newRow("1") << 1 << QList<double>{2, 1, -1, 1, 1, 0, 1, 3, 0};
    QTest::newRow("4") << 4 << QList<double>{2, 4, -1, 4, 5, 0, 1, 10, 0};
    // Read in threes: at level 8 the first shadow has y offset 5, blur 5 and spread -3, the second
    // 8, 10 and 1, the third 3, 14 and 2.
    QTest::newRow("8") << 8 << QList<double>{5, 5, -3, 8, 10, 1, 3, 14, 2};
    QTest::newRow("24") << 24 << QList<double>{11, 15, -7, 24, 38, 3, 9, 46, 8};
}

void TestContainerStudioCode::elevationsAreFluttersThreeShadows()
{
    QFETCH(int, level);
    QFETCH(QList<double>, values);
    // Width 50 differs from the default 200, so a preset that started again from the defaults
    // would be noticed.
    const ContainerStudioState s = ContainerPresets::elevation(start.copyWith({.width = 50}), level);
    QCOMPARE(s.width, 50.0);  // everything but the shadows is kept
    QCOMPARE(s.shadowCount(), 3);
    // Black at alpha 51, 36 and 31 of 255, which is about 20, 14 and 12 percent, in the order of
    // the value triples.
    const QRgb colors[] = {0x33000000, 0x24000000, 0x1F000000};
    for (int i = 0; i < 3; ++i) {
        const ContainerShadow sh = s.shadow(i);
        QCOMPARE(sh.offsetX, 0.0);
        QCOMPARE(sh.offsetY, values[i * 3]);
        QCOMPARE(sh.blurRadius, values[i * 3 + 1]);
        QCOMPARE(sh.spreadRadius, values[i * 3 + 2]);
        QCOMPARE(sh.color, colors[i]);
    }
    // Level 5 gives an empty list and not the shadows of a neighbouring level.
    QVERIFY(ContainerPresets::elevationShadows(5).empty());
}

void TestContainerStudioCode::shadowListEditsKeepTheRest()
{
    const ContainerStudioState three = threeShadowsBorderGradient();
    auto shadows = three.shadows();
    // Exchanges the first and the last shadow, so the fully transparent one moves into the flat
    // fields and the one with spread -1 moves to index 2.
    std::swap(shadows[0], shadows[2]);
    const ContainerStudioState swapped = three.withShadows(shadows);
    // The first shadow lives in the flat fields the original sliders write.
    QCOMPARE(swapped.blurRadius, 0.0);
    QCOMPARE(swapped.shadowColor, QRgb(0x00000000));
    QCOMPARE(swapped.shadow(2).spreadRadius, -1.0);
    QCOMPARE(swapped.height, three.height);
    QVERIFY(swapped.border.enabled && swapped.gradient.enabled);

    // An empty list still leaves one shadow, since the first one is held in the state's own
    // fields. It is made invisible through alpha 0.
    const ContainerStudioState none = three.withShadows({});
    QCOMPARE(none.shadowCount(), 1);  // one that draws nothing
    QCOMPARE(qAlpha(none.shadowColor), 0);
    // Out-of-range edits change nothing.
    QCOMPARE(three.withShadow(7, {}).shadowCount(), 3);
    QCOMPARE(three.withShadow(1, {1, 2, 3, 4, 5}).shadow(1).offsetY, 4.0);
}

void TestContainerStudioCode::resetGivesTheStartingText()
{
    // Compares the generated text and not the states, so only what reaches the code counts as
    // reset.
    QCOMPARE(ContainerCodeField::generataCode(ContainerPresets::reset()), ContainerCodeField::generataCode(start));
    QVERIFY(
        ContainerCodeField::generataCode(ContainerPresets::reset()).startsWith(QStringLiteral("        Container(\n")));
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestContainerStudioCode)
#include "test_container_studio_code.moc"
