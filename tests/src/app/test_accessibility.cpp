/*
 * Opens a real window for each screen and theme and asks Qt's accessibility layer about the
 * visible widgets that Tab can reach. The data function gives a screen index and a theme flag; the
 * test applies both before it builds the window, then walks the widget tree. The first tab stop
 * without an interface, a role or a non-blank name ends that row, with its class name in the
 * failure message.
 */
#include "platform/cells/container.h"
#include "src/app/app_window.h"
#include "src/app/common_providers.h"
#include "tests/src/app/app_test_fixture.h"

#include <QAccessible>
#include <QTest>

// Every control a keyboard can reach, on every screen and in both themes, tells screen readers what it is.
class TestAccessibility final : public AppTestFixture {
    Q_OBJECT

private slots:
    void everyTabStopHasARoleAndAName_data();
    void everyTabStopHasARoleAndAName();
};

void TestAccessibility::everyTabStopHasARoleAndAName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("dark");
    const char* const names[] = {"About at start",   "API Playground", "Data Class Generator",
                                 "Container Studio", "Settings",       "About"};
    // The index starts at -1, so names is read at i + 1: -1 gives "About at start" and 4 gives
    // "About", six rows for each theme.
    for (const bool dark : {true, false})
        for (int i = -1; i <= 4; ++i)
            QTest::newRow(qPrintable(QString("%1, %2").arg(names[i + 1], dark ? "dark" : "light"))) << i << dark;
}

void TestAccessibility::everyTabStopHasARoleAndAName()
{
    QFETCH(int, index);
    QFETCH(bool, dark);
    setDark(dark);
    cells().update(optionIndexProvider, [index](int) { return index; });
    AppWindow window;
    window.resize(1100, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);

    int tabStops = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        ++tabStops;
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(ai, w->metaObject()->className());
        QVERIFY2(ai->role() != QAccessible::NoRole, w->metaObject()->className());
        QVERIFY2(!ai->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QString("%1 has no accessible name").arg(w->metaObject()->className())));
    }
    // The five navigator entries at least.
    QVERIFY(tabStops >= 5);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
