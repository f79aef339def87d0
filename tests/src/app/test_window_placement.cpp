/*
 * Tests how the window's place is stored, checked against the current screens and used at the next
 * start. The placement rule is run alone on made-up screens, and the rest opens real windows on
 * the display the test runs on. Those go through a settings file in a temporary folder: closing a
 * window writes it, and the next window on the same path reads it in startWindow. The file
 * outlives a single test, so tests that need an empty store remove it first.
 */
#include "platform/window/qt_window_manager.h"
#include "src/app/app_window.h"
#include "src/app/shell_settings.h"
#include "src/app/window_setup.h"
#include "src/app/window_start.h"
#include "tests/src/app/app_test_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets the expected column hold an empty optional, which stands for a place that was refused.
Q_DECLARE_METATYPE(std::optional<QRect>)

// The window comes back where the user left it, maximised or not; a place that is off every screen now falls
// back to the centred 1100 by 700 of a first start.
class TestWindowPlacement final : public AppTestFixture {
    Q_OBJECT

private slots:
    void placesOnTheScreensThereAreNow_data();
    void placesOnTheScreensThereAreNow();
    void unusableStoredValuesAreIgnored_data();
    void unusableStoredValuesAreIgnored();
    void firstStartIsCentred();
    void closingRemembersAndTheNextStartRestores_data();
    void closingRemembersAndTheNextStartRestores();
    void aPlaceOffEveryScreenFallsBackToTheCentre();

protected:
    void initTest() override { QVERIFY(folder_.isValid()); }

private:
    // The same path for the whole run, so what one test or row stores is there for the next unless
    // it is removed or overwritten.
    QString file() const { return folder_.filePath(QStringLiteral("shell.ini")); }
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where a first start puts the window on this display.
    static QRect firstStartPlace()
    {
        // Nothing can be read from this path, and setUpWindow is called directly instead of
        // startWindow, so no remembered place can affect the result.
        AppWindow window(nullptr, QStringLiteral("/nonexistent/shell.ini"));
        window::QtWindowManager manager(&window);
        setUpWindow(manager);
        (void)QTest::qWaitForWindowExposed(&window);
        // Built from pos() and size() just as in the tests that compare with it, so a window frame
        // shifts both sides alike.
        return QRect(window.pos(), window.size());
    }

    QTemporaryDir folder_;
};

void TestWindowPlacement::placesOnTheScreensThereAreNow_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<std::optional<QRect>>("expected");
    // Two screens side by side: the left covers x 0 to 1919 and the right begins at 1920.
    const QRect left(0, 0, 1920, 1040);
    const QRect right(1920, 0, 2560, 1400);
    QTest::newRow("on the only screen") << QRect(100, 80, 1200, 800) << QList<QRect>{left}
                                        << std::optional<QRect>(QRect(100, 80, 1200, 800));
    QTest::newRow("on the second screen") << QRect(2100, 100, 1100, 700) << QList<QRect>{left, right}
                                          << std::optional<QRect>(QRect(2100, 100, 1100, 700));
    // The same place as in the row before, but x 2100 now lies beyond the left screen's last
    // column, 1919.
    QTest::newRow("second screen unplugged")
        << QRect(2100, 100, 1100, 700) << QList<QRect>{left} << std::optional<QRect>();
    // From x 1500 to 1919, 420 pixels of the title bar remain to drag by, so the place is kept as
    // it is and not pushed back inside.
    QTest::newRow("hanging over the right edge, title bar reachable")
        << QRect(1500, 200, 1100, 700) << QList<QRect>{left} << std::optional<QRect>(QRect(1500, 200, 1100, 700));
    // Here just 50 pixels remain, x 1870 to 1919, which is too little to grab.
    QTest::newRow("only a sliver of the title bar left")
        << QRect(1870, 200, 1100, 700) << QList<QRect>{left} << std::optional<QRect>();
    // The window would cover y -400 to 299, so its lower 300 rows are on the screen. It is still
    // refused, because the title bar is not.
    QTest::newRow("title bar above the screen")
        << QRect(100, -400, 1100, 700) << QList<QRect>{left} << std::optional<QRect>();
    // Both sides exceed 1920 by 1040, so the size is cut to the screen and the corner moves from
    // -50, 10 to 0, 0.
    QTest::newRow("larger than the screen now: shrunk onto it")
        << QRect(-50, 10, 2560, 1400) << QList<QRect>{left} << std::optional<QRect>(QRect(0, 0, 1920, 1040));
    // An empty screen list gives no place rather than an error.
    QTest::newRow("no screens") << QRect(0, 0, 1100, 700) << QList<QRect>{} << std::optional<QRect>();
}

void TestWindowPlacement::placesOnTheScreensThereAreNow()
{
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(std::optional<QRect>, expected);
    QCOMPARE(placeOnScreens(stored, screens), expected);
}

void TestWindowPlacement::unusableStoredValuesAreIgnored_data()
{
    QTest::addColumn<QString>("geometry");
    QTest::newRow("not numbers") << "a, b, c, d";
    QTest::newRow("three numbers") << "1, 2, 3";
    QTest::newRow("zero size") << "10, 10, 0, 0";
    QTest::newRow("negative size") << "10, 10, -100, 500";
    // Splitting an empty text gives a list with one empty entry, not an empty list.
    QTest::newRow("empty") << "";
}

void TestWindowPlacement::unusableStoredValuesAreIgnored()
{
    QFETCH(QString, geometry);
    {
        // The inner block destroys this object, which writes the file out before ShellSettings
        // reads it.
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue("window/geometry", geometry.split(", "));
        // A valid maximised flag beside a bad geometry must be dropped with it, which the last
        // check confirms.
        raw.setValue("window/maximized", "true");
    }
    QVERIFY(!ShellSettings(file()).windowPlacement());
    AppWindow window(nullptr, file());
    window::QtWindowManager manager(&window);
    startWindow(window, manager);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1100, 700));
    QVERIFY(!window.isMaximized());
}

void TestWindowPlacement::firstStartIsCentred()
{
    // Rows of an earlier test leave values in the shared file, and a first start must find none.
    QFile::remove(file());
    AppWindow window(nullptr, file());
    window::QtWindowManager manager(&window);
    startWindow(window, manager);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1100, 700));
    QCOMPARE(QRect(window.pos(), window.size()), firstStartPlace());
    QVERIFY(!window.isMaximized());
}

void TestWindowPlacement::closingRemembersAndTheNextStartRestores_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void TestWindowPlacement::closingRemembersAndTheNextStartRestores()
{
    QFETCH(bool, maximized);
    QFile::remove(file());
    const QRect area = screenArea();
    // A quarter of the screen near its top left corner, so it cannot be mistaken for the centred
    // start. On an 800 by 600 area at 0, 0 it is 400 by 300 at 20, 30.
    const QRect chosen(area.left() + 20, area.top() + 30, area.width() / 2, area.height() / 2);
    {
        AppWindow window(nullptr, file());
        window::QtWindowManager manager(&window);
        startWindow(window, manager);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Size and position are set, and the move awaited, before maximising, so that this becomes
        // the rectangle to go back to.
        window.resize(chosen.size());
        window.move(chosen.topLeft());
        QTRY_COMPARE(window.pos(), chosen.topLeft());
        if (maximized) {
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
        }
        // Closing is what stores the placement, so the file is read after this block.
        QVERIFY(window.close());
    }
    const std::optional<WindowPlacement> stored = ShellSettings(file()).windowPlacement();
    QVERIFY(stored);
    // Holds for the maximised row too: the normal rectangle is stored, not the one filling the
    // screen.
    QCOMPARE(stored->normal, chosen);
    QCOMPARE(stored->maximized, maximized);

    AppWindow again(nullptr, file());
    window::QtWindowManager manager(&again);
    startWindow(again, manager);
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // Waits because the window system may apply the maximised state after the window is first
    // exposed.
    QTRY_COMPARE(again.isMaximized(), maximized);
    if (!maximized) {
        QCOMPARE(again.pos(), chosen.topLeft());
        QCOMPARE(again.size(), chosen.size());
    } else {
        // Leaving the maximised state goes back to the remembered rectangle.
        again.showNormal();
        QTRY_COMPARE(again.size(), chosen.size());
    }
}

void TestWindowPlacement::aPlaceOffEveryScreenFallsBackToTheCentre()
{
    const QRect area = screenArea();
    // Starts 500 pixels past the primary screen's right edge and is marked maximised, so the
    // checks below show that the flag is not applied when the place is refused.
    ShellSettings(file()).setWindowPlacement(
        WindowPlacement{QRect(area.right() + 500, area.top() + 100, 900, 600), true});
    AppWindow window(nullptr, file());
    window::QtWindowManager manager(&window);
    startWindow(window, manager);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1100, 700));
    QCOMPARE(QRect(window.pos(), window.size()), firstStartPlace());
    QVERIFY(!window.isMaximized());
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
