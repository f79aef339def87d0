/*
 * Checks the text that ContainerCodeField::generataCode makes of a record, and how the record
 * itself is copied and stored. Most tests change a field with copyWith, generate the text and look
 * for the number in its place. Two rules run through them: the record keeps exact values, while
 * the text shows them rounded up to whole numbers with one decimal. Apart from the test of the
 * cell, they work on plain values, so no screen is built.
 */
#include "platform/cells/container.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/container_studio_state.h"
#include "src/container_studio/screens/container_code_field.h"
#include "tests/src/container_studio/container_studio_test_fixture.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

class TestContainerCode final : public ContainerStudioTestFixture {
    Q_OBJECT

private slots:
    void initialRecordGivesTheSeventeenLines();
    void copyWithReplacesOnlyGivenFields();
    void cellStartsWithTheInitialRecordAndKeepsExactValues();
    void numbersAreRoundedUp_data();
    void numbersAreRoundedUp();
    void eachFieldLandsInItsOwnPlace_data();
    void eachFieldLandsInItsOwnPlace();
    void unusualNumbersStillGiveText();
};

namespace {

// The numbers of the text in the order they appear.
QStringList numbersOf(const QString& code)
{
    QStringList numbers;
    // The pattern wants a decimal point with one digit after it and takes a leading minus along.
    // The initial record gives seven matches: 100.0, 200.0, 20.0 and four times 0.0. NaN and
    // Infinity would not be found, which would shift the positions of the numbers after them.
    static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d"));
    for (const auto& m : number.globalMatch(code)) numbers << m.captured(0);
    return numbers;
}

}  // namespace

void TestContainerCode::initialRecordGivesTheSeventeenLines()
{
    const QString code = ContainerCodeField::generataCode(ContainerStudioState{});
    const QStringList expected = {
        "        Container(",
        "          height: 100.0,",
        "          width: 200.0,",
        "          decoration: BoxDecoration(",
        "            color: Colors.blue,",
        "            borderRadius: BorderRadius.circular(20.0),",
        "            boxShadow: [",
        "              BoxShadow(",
        "                color: Colors.grey,",
        "                offset: Offset(0.0, 0.0),",
        "                blurRadius: 0.0,",
        "                spreadRadius: 0.0,",
        "              )",
        "            ]",
        "          ),",
        "        ),",
        "      ",
    };
    // The split gives 17 parts, the last of them six spaces without a line break after it.
    // Trailing spaces are compared too, so trimming the text would fail here.
    QCOMPARE(code.split(QLatin1Char('\n')), expected);
    QVERIFY(!code.endsWith(QLatin1Char('\n')));
}

void TestContainerCode::copyWithReplacesOnlyGivenFields()
{
    // Seven different numbers, so a field copied into its neighbour's place would be noticed.
    const ContainerStudioState base{1, 2, 3, 4, 5, 6, 7};
    // The fields are named in the order in which Changes declares them, as C++ requires of
    // designated initialisers. Those left out stay empty and keep the old value.
    const ContainerStudioState next = base.copyWith({.blurRadius = 40.25, .offsetY = -0.5});
    QCOMPARE(next.height, 1.0);
    QCOMPARE(next.width, 2.0);
    QCOMPARE(next.borderRadius, 3.0);
    QCOMPARE(next.blurRadius, 40.25);
    QCOMPARE(next.spreadRadius, 5.0);
    QCOMPARE(next.offsetX, 6.0);
    QCOMPARE(next.offsetY, -0.5);
    // The original is left as it was.
    QCOMPARE(base.blurRadius, 4.0);
    QCOMPARE(base.offsetY, 7.0);
}

void TestContainerCode::cellStartsWithTheInitialRecordAndKeepsExactValues()
{
    // A container of its own, so the cell is sure to start from its initial record whatever other
    // tests have written.
    cells::Container container;
    const ContainerStudioState& first = container.read(containerStateProvider);
    QCOMPARE(first.height, 100.0);
    QCOMPARE(first.width, 200.0);
    QCOMPARE(first.borderRadius, 20.0);
    QCOMPARE(first.blurRadius, 0.0);
    QCOMPARE(first.spreadRadius, 0.0);
    QCOMPARE(first.offsetX, 0.0);
    QCOMPARE(first.offsetY, 0.0);

    int notified = 0;
    auto sub = container.cell(containerStateProvider).subscribe([&](const ContainerStudioState&) { ++notified; });
    container.update(containerStateProvider,
                     [](const ContainerStudioState& s) { return s.copyWith({.height = 57.3}); });
    QCOMPARE(container.read(containerStateProvider).height, 57.3);
    // Records have no value equality: writing the same values again is still a change.
    container.update(containerStateProvider, [](const ContainerStudioState& s) { return s.copyWith({}); });
    // One notice for the new height and one for the copy without changes. Subscribing itself gives
    // none, or the count would be 3.
    QCOMPARE(notified, 2);
}

void TestContainerCode::numbersAreRoundedUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("fraction rounds up") << 57.3 << "58.0";
    QTest::newRow("whole number unchanged") << 57.0 << "57.0";
    QTest::newRow("just above a whole number") << 20.000001 << "21.0";
    // Rounding up keeps the sign: the ceiling of -0.4 is zero with a minus, and it is printed as
    // such. The plain negative zero further down must print the same way.
    QTest::newRow("small negative is negative zero") << -0.4 << "-0.0";
    QTest::newRow("negative rounds towards zero") << -49.9 << "-49.0";
    QTest::newRow("negative half") << -49.5 << "-49.0";
    QTest::newRow("negative whole number") << -50.0 << "-50.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    // The smallest number above zero still rounds up to 1. An implementation that first subtracts
    // or adds a small tolerance would print 0.0.
    QTest::newRow("smallest positive") << std::numeric_limits<double>::denorm_min() << "1.0";
    QTest::newRow("maximum of a slider") << 200.0 << "200.0";
}

void TestContainerCode::numbersAreRoundedUp()
{
    QFETCH(double, value);
    QFETCH(QString, printed);
    // The same formatting serves every field; check it in the first and the last place.
    const QString code = ContainerCodeField::generataCode(ContainerStudioState{}.copyWith({.height = value}));
    // The name in front and the comma with the line break behind enclose the number, so neither
    // extra digits nor a missing decimal can slip through.
    QVERIFY2(code.contains(QStringLiteral("height: ") + printed + QStringLiteral(",\n")), qPrintable(code));
    const QString code2 = ContainerCodeField::generataCode(ContainerStudioState{}.copyWith({.spreadRadius = value}));
    QVERIFY2(code2.contains(QStringLiteral("spreadRadius: ") + printed + QStringLiteral(",\n")), qPrintable(code2));
}

void TestContainerCode::eachFieldLandsInItsOwnPlace_data()
{
    // Numbers in the text come in the order height, width, borderRadius, offsetX, offsetY, blurRadius,
    // spreadRadius: the offset precedes blur and spread.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("position");
    QTest::newRow("height") << 0 << 0;
    QTest::newRow("width") << 1 << 1;
    QTest::newRow("borderRadius") << 2 << 2;
    // Blur is field 3 but the sixth number in the text, at position 5, because both offsets are
    // printed before it.
    QTest::newRow("blurRadius") << 3 << 5;
    QTest::newRow("spreadRadius") << 4 << 6;
    QTest::newRow("offsetX") << 5 << 3;
    QTest::newRow("offsetY is the second number of Offset") << 6 << 4;
}

void TestContainerCode::eachFieldLandsInItsOwnPlace()
{
    QFETCH(int, field);
    QFETCH(int, position);
    ContainerStudioState::Changes changes;
    // Points at each optional in the order of the field numbers, so one data row can set any of
    // the seven. This order has to match the numbers in the table above.
    std::optional<double>* places[] = {&changes.height,     &changes.width,        &changes.borderRadius,
                                       &changes.blurRadius, &changes.spreadRadius, &changes.offsetX,
                                       &changes.offsetY};
    *places[field] = -12.7;

    const ContainerStudioState base{};
    const QString before = ContainerCodeField::generataCode(base);
    const QString after = ContainerCodeField::generataCode(base.copyWith(changes));
    QStringList expected = numbersOf(before);
    // Makes sure the positions up to 6 exist before one of them is written below.
    QCOMPARE(expected.size(), 7);
    expected[position] = QStringLiteral("-12.0");
    QCOMPARE(numbersOf(after), expected);

    // Only the number changed: the rest of the text is identical.
    QString masked = after;
    // Putting the old number back must restore the old text exactly. The replacement touches one
    // place, since -12.0 occurs once, and any other difference would remain and fail the
    // comparison.
    masked.replace(QStringLiteral("-12.0"), numbersOf(before)[position]);
    if (position == 4) QVERIFY(after.contains(QStringLiteral("offset: Offset(0.0, -12.0),")));
    QCOMPARE(masked, before);
}

void TestContainerCode::unusualNumbersStillGiveText()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding up leaves NaN and the infinities as they are, so the text needs words for them. The
    // large offset, 1000000.5, must come out as 1000001.0 and not in exponent form.
    const QString code = ContainerCodeField::generataCode(
        ContainerStudioState{}.copyWith({.height = nan, .width = inf, .offsetX = -inf, .offsetY = 1e6 + 0.5}));
    QVERIFY(code.contains(QStringLiteral("height: NaN,")));
    QVERIFY(code.contains(QStringLiteral("width: Infinity,")));
    QVERIFY(code.contains(QStringLiteral("Offset(-Infinity, 1000001.0)")));
}

QTEST_MAIN(TestContainerCode)
#include "test_container_code.moc"
