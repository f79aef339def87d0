/*
 * Runs setUpWindow() against a fake window manager and checks the calls it makes, their order and
 * the resulting geometry. The fake logs each call as text and keeps its own state flags and
 * rectangle, so a test sets those fields, runs the setup once, then reads the log or the
 * rectangle. No real window is opened. The data functions supply the starting states and displays,
 * and the last test makes one call throw to see that the steps after it are not reached.
 */
#include "platform/window/window_manager.h"
#include "src/app/window_setup.h"
#include "tests/src/app/app_test_fixture.h"

#include <QTest>

#include <stdexcept>

namespace {

// Records every call and plays a window that the platform opened in some state.
class FakeWindowManager final : public window::WindowManager {
public:
    // Call names in the order made, with the argument appended for the colour, taskbar, title and
    // title bar setters. Sizes and positions are not logged; they show up in rect instead.
    QStringList calls;
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    QRect rect{0, 0, 800, 600};
    window::DisplayArea display{QSize(1920, 1080), QPoint(0, 0), QSize(1920, 1040)};
    // Prefix of the call that is to throw. While it is empty no call fails.
    QString failAt;

    void initialise() override { record("initialise"); }
    void waitUntilReadyToShow() override { record("waitUntilReadyToShow"); }
    // The comma operator logs the call first and then yields the flag, so queries appear in the
    // log just as changes do.
    bool isFullScreen() override { return record("isFullScreen"), fullScreen; }
    bool isMaximized() override { return record("isMaximized"), maximized; }
    bool isMinimized() override { return record("isMinimized"), minimized; }
    // Leaving a state clears its flag, so a later query sees the window as it would be after the
    // change.
    void leaveFullScreen() override { record("leaveFullScreen"), fullScreen = false; }
    void unmaximize() override { record("unmaximize"), maximized = false; }
    void restore() override { record("restore"), minimized = false; }
    QRect bounds() override { return record("bounds"), rect; }
    void setSize(QSize size) override { record("setSize"), rect.setSize(size); }
    void setPosition(QPoint p) override { record("setPosition"), rect.moveTopLeft(p); }
    window::DisplayArea primaryDisplay() override { return record("primaryDisplay"), display; }
    void setBackgroundColor(QColor c) override { record("setBackgroundColor " + c.name(QColor::HexArgb)); }
    void setSkipTaskbar(bool skip) override { record(QString("setSkipTaskbar %1").arg(skip)); }
    void setTitle(const QString& t) override { record("setTitle " + t); }
    void setTitleBarNormal(bool buttons) override { record(QString("setTitleBarNormal %1").arg(buttons)); }
    void show() override { record("show"); }
    void focus() override { record("focus"); }

private:
    void record(const QString& call)
    {
        calls << call;
        // The call is logged before the throw, so a failing call is the last entry. The emptiness
        // check is needed because every string starts with an empty prefix.
        if (!failAt.isEmpty() && call.startsWith(failAt)) throw std::runtime_error("window manager failed");
    }
};

// The expected log for a window opened in no special state. All three state queries come before
// the first change, so index 5, just before setSize, is where the calls that leave a state belong.
// The second isMinimized is the one asked right before show.
const QStringList normalStart{"initialise",
                              "waitUntilReadyToShow",
                              "isFullScreen",
                              "isMaximized",
                              "isMinimized",
                              "setSize",
                              "bounds",
                              "primaryDisplay",
                              "setPosition",
                              "setBackgroundColor #ff2196f3",
                              "setSkipTaskbar 0",
                              "setTitle Korvane",
                              "setTitleBarNormal 1",
                              "isMinimized",
                              "show",
                              "focus"};

}  // namespace

// Lets QTest store a DisplayArea in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(window::DisplayArea)

class TestWindowSetup final : public AppTestFixture {
    Q_OBJECT

private slots:
    void startsInOrder_data();
    void startsInOrder();
    void centresInTheWorkArea_data();
    void centresInTheWorkArea();
    void aFailingStepStopsTheRest();
};

void TestWindowSetup::startsInOrder_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("normal window") << false << false << false << normalStart;
    QStringList full = normalStart;
    full.insert(5, "leaveFullScreen");
    QTest::newRow("opened full screen") << true << false << false << full;
    QStringList max = normalStart;
    max.insert(5, "unmaximize");
    QTest::newRow("opened maximised") << false << true << false << max;
    QStringList min = normalStart;
    min.insert(5, "restore");
    QTest::newRow("opened minimised") << false << false << true << min;
    QStringList all = normalStart;
    // Inserted in reverse, because each insert at 5 pushes the previous one down: the log then
    // reads leaveFullScreen, unmaximize, restore.
    all.insert(5, "restore");
    all.insert(5, "unmaximize");
    all.insert(5, "leaveFullScreen");
    QTest::newRow("all three at once, left in that order") << true << true << true << all;
}

void TestWindowSetup::startsInOrder()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, maximized);
    QFETCH(bool, minimized);
    QFETCH(QStringList, expected);
    FakeWindowManager wm;
    wm.fullScreen = fullScreen;
    wm.maximized = maximized;
    wm.minimized = minimized;
    setUpWindow(wm);
    QCOMPARE(wm.calls, expected);
    // The fake starts at 800 by 600, so this size can only have come from setSize.
    QCOMPARE(wm.rect.size(), QSize(1100, 700));
    QVERIFY(!wm.fullScreen && !wm.maximized && !wm.minimized);
}

void TestWindowSetup::centresInTheWorkArea_data()
{
    QTest::addColumn<window::DisplayArea>("display");
    QTest::addColumn<QPoint>("expected");
    // Half of the space left by the 1100 by 700 window, added to the work area's origin: (1920 -
    // 1100) / 2 = 410 and (1040 - 700) / 2 = 170.
    QTest::newRow("taskbar at the bottom")
        << window::DisplayArea{QSize(1920, 1080), QPoint(0, 0), QSize(1920, 1040)} << QPoint(410, 170);
    QTest::newRow("taskbar on top") << window::DisplayArea{QSize(1920, 1080), QPoint(0, 40), QSize(1920, 1040)}
                                    << QPoint(410, 210);
    // The origin counts too: 60 + (1860 - 1100) / 2 = 440.
    QTest::newRow("taskbar on the left") << window::DisplayArea{QSize(1920, 1080), QPoint(60, 0), QSize(1860, 1080)}
                                         << QPoint(440, 190);
    // Without a visible area the whole display is used from 0,0: (1280 - 1100) / 2 = 90 and (800 -
    // 700) / 2 = 50.
    QTest::newRow("no visible area reported")
        << window::DisplayArea{QSize(1280, 800), std::nullopt, std::nullopt} << QPoint(90, 50);
    // A window that does not fit is still centred, not clamped to the edge: (1024 - 1100) / 2 =
    // -38 and (560 - 700) / 2 = -70.
    QTest::newRow("work area smaller than the window")
        << window::DisplayArea{QSize(1024, 600), QPoint(0, 0), QSize(1024, 560)} << QPoint(-38, -70);
}

void TestWindowSetup::centresInTheWorkArea()
{
    QFETCH(window::DisplayArea, display);
    QFETCH(QPoint, expected);
    FakeWindowManager wm;
    wm.display = display;
    setUpWindow(wm);
    QCOMPARE(wm.rect.topLeft(), expected);
}

void TestWindowSetup::aFailingStepStopsTheRest()
{
    FakeWindowManager wm;
    wm.failAt = "setTitle";
    // The exception has to leave setUpWindow(); swallowing it inside would fail here.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, setUpWindow(wm));
    QCOMPARE(wm.calls.last(), QString("setTitle Korvane"));
    QVERIFY(!wm.calls.contains("show"));
    QVERIFY(!wm.calls.contains("focus"));
}

QTEST_GUILESS_MAIN(TestWindowSetup)
#include "test_window_setup.moc"
