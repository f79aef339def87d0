/*
 * Drives the app's main window through its navigator and checks which screen the tool view shows.
 * Clicks and keys go to the navigator's buttons; the results are read from the shared option index
 * cell, the navigator's colours and the tool view's current screen. Each test uses the App that
 * initTest builds and shows, except the scroll bar test, which needs to watch its own from before
 * the first show. Changes that may arrive through the event loop are polled with the QTRY macros,
 * while checks that nothing happens run the event loop first and compare once.
 */
#include "platform/cells/container.h"
#include "src/about/about_view.h"
#include "src/app/app.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_screens.h"
#include "src/app/navigation/tool_view.h"
#include "src/settings/settings_view.h"
#include "tests/src/app/app_test_fixture.h"
#include "tests/support/paint_counter.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include <memory>
#include <typeinfo>

class TestNavigator final : public AppTestFixture {
    Q_OBJECT

private slots:
    void entriesAndScreensComeFromOneList_data();
    void entriesAndScreensComeFromOneList();
    void startsOnAboutWithNothingSelected();
    void clicksSwitchScreens();
    void secondClickRebuildsNothing();
    void plusIconLeavesTheSelectionAlone();
    void heightsFollowTheWindow();
    void scrollBarOnlyWhenTheListDoesNotFit_data();
    void scrollBarOnlyWhenTheListDoesNotFit();
    void keyboardReachesEveryEntry();
    void screensAreNeverSqueezed_data();
    void screensAreNeverSqueezed();

private:
    void initTest() override;
    // Assigning a new App in initTest would build it before the old one is destroyed; dropping the
    // old one here keeps two main windows from overlapping.
    void cleanupTest() override { app_.reset(); }
    void click(int index) { QTest::mouseClick(app_->navigator()->option(index)->button(), Qt::LeftButton); }
    // Reads the index of the highlighted entry, or -1 while none is selected.
    int selected() const { return cells().read(optionIndexProvider); }

    std::unique_ptr<App> app_;
};

void TestNavigator::initTest()
{
    app_ = std::make_unique<App>();
    app_->resize(1100, 700);
    app_->show();
    QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
}

void TestNavigator::entriesAndScreensComeFromOneList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("plus");
    // The text given to newRow is the row's name; the columns start with the index, which is the
    // position in toolScreens.
    QTest::newRow("API Playground, with the plus icon") << 0 << "API Playground"
                                                        << "api" << true;
    QTest::newRow("Data Class Generator") << 1 << "Data Class Generator"
                                          << "data_object" << false;
    QTest::newRow("Container Studio") << 2 << "Container Studio"
                                      << "home_repair_service" << false;
    QTest::newRow("Settings") << 3 << "Settings"
                              << "settings" << false;
    QTest::newRow("About") << 4 << "About"
                           << "info_outline" << false;
}

void TestNavigator::entriesAndScreensComeFromOneList()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    QFETCH(bool, plus);
    // Other tests here loop to a literal 5 and click fixed indices, so a sixth tool has to fail
    // here first.
    QCOMPARE(int(toolScreens.size()), 5);
    NavigatorOption* option = app_->navigator()->option(index);
    QVERIFY(option);
    QCOMPARE(option->button()->text(), label);
    QCOMPARE(option->button()->iconName(), icon);
    QCOMPARE(option->extraButton() != nullptr, plus);

    // Selecting the entry shows what the same row's factory makes.
    click(index);
    QTRY_COMPARE(app_->toolView()->currentScreenIndex(), index);
    // The factory gets no parent, so the unique_ptr is the widget's sole owner. Comparing dynamic
    // types shows that index and factory belong to the same row without naming the five classes.
    const std::unique_ptr<QWidget> made(toolScreens[std::size_t(index)].create(nullptr));
    QCOMPARE(typeid(*app_->toolView()->currentScreen()).name(), typeid(*made).name());
}

void TestNavigator::startsOnAboutWithNothingSelected()
{
    // With -1 no entry is highlighted (alpha 0 on all five), yet the tool view shows About.
    QCOMPARE(selected(), -1);
    QVERIFY(dynamic_cast<AboutView*>(app_->toolView()->currentScreen()));
    for (int i = 0; i < 5; ++i) QCOMPARE(app_->navigator()->option(i)->background().alpha(), 0);

    // "About" then highlights its entry and keeps the very same screen.
    QWidget* about = app_->toolView()->currentScreen();
    click(4);
    QCOMPARE(selected(), 4);
    QTRY_COMPARE(app_->navigator()->option(4)->background(), QColor(0x9E, 0x9E, 0x9E, 100));
    // The pointers must be equal: going from -1 to 4 changes the highlight but needs no new
    // widget, as About was already on show.
    QCOMPARE(app_->toolView()->currentScreen(), about);
}

void TestNavigator::clicksSwitchScreens()
{
    click(3);
    QTRY_VERIFY(dynamic_cast<SettingsView*>(app_->toolView()->currentScreen()));
    QTRY_COMPARE(app_->navigator()->option(3)->background(), QColor(0x9E, 0x9E, 0x9E, 100));
    QTRY_COMPARE(app_->navigator()->option(4)->background().alpha(), 0);
    // Starting from 3, the steps are 3 to 0, 0 to 1, 1 to 2, 2 to 4 and 4 to 3. No step picks the
    // screen already shown, so each one must replace the widget.
    for (int i : {0, 1, 2, 4, 3}) {
        // QPointer becomes null when its widget is destroyed, which a plain pointer could not
        // tell.
        QPointer<QWidget> before = app_->toolView()->currentScreen();
        click(i);
        QTRY_COMPARE(app_->toolView()->currentScreenIndex(), i);
        // The screen left behind is taken down.
        QTRY_VERIFY(before.isNull());
    }
}

void TestNavigator::secondClickRebuildsNothing()
{
    click(2);
    QTRY_COMPARE(app_->toolView()->currentScreenIndex(), 2);
    QWidget* screen = app_->toolView()->currentScreen();
    int told = 0;
    // Subscribed after the first click has settled, so told counts what the repeated click causes.
    // The expected 0 also means that subscribing does not itself report the current value.
    auto sub = cells().cell(optionIndexProvider).subscribe([&](const int&) { ++told; });
    click(2);
    // Queued work gets its turn before the test concludes that nothing changed.
    QCoreApplication::processEvents();
    QCOMPARE(told, 0);
    QCOMPARE(app_->toolView()->currentScreen(), screen);
}

void TestNavigator::plusIconLeavesTheSelectionAlone()
{
    click(3);
    QTRY_COMPARE(app_->toolView()->currentScreenIndex(), 3);
    QWidget* settings = app_->toolView()->currentScreen();
    QToolButton* plus = app_->navigator()->option(0)->extraButton();
    QVERIFY(plus);
    QVERIFY(!app_->navigator()->option(1)->extraButton());
    // The click goes to the extra button inside entry 0, not to the entry's own button, so index 3
    // and the Settings widget must both survive it.
    QTest::mouseClick(plus, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(selected(), 3);
    QCOMPARE(app_->toolView()->currentScreen(), settings);
}

void TestNavigator::heightsFollowTheWindow()
{
    for (int height : {700, 900, 520}) {
        app_->resize(1100, height);
        QCoreApplication::processEvents();
        // Both parts are 55 pixels lower than the window: 700 gives 645, 900 gives 845 and 520
        // gives 465. The width splits into 220 for the navigator and 880 for the tool view.
        // Growing first and then shrinking covers both directions.
        QTRY_COMPARE(app_->navigator()->height(), height - 55);
        QCOMPARE(app_->toolView()->height(), height - 55);
        QCOMPARE(app_->navigator()->width(), 220);
        QCOMPARE(app_->toolView()->width(), 1100 - 220);
    }
}

void TestNavigator::scrollBarOnlyWhenTheListDoesNotFit_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bar");
    QTest::newRow("the list fits: no bar, not even in the first frame") << 700 << false;
    QTest::newRow("a short window: the bar is there") << 250 << true;
}

void TestNavigator::scrollBarOnlyWhenTheListDoesNotFit()
{
    QFETCH(int, height);
    QFETCH(bool, bar);
    // A separate App, because the one from initTest is already on show and its first frame could
    // no longer be observed.
    App app;
    auto* area = app.navigator()->findChild<QScrollArea*>();
    QVERIFY(area);
    PaintCounter count;
    // Installed before show(), so that even a single early paint of the bar is counted.
    area->verticalScrollBar()->installEventFilter(&count);
    app.resize(1100, height);
    app.show();
    // Whatever is visible once the window is shown goes into its first frame.
    QCOMPARE(area->verticalScrollBar()->isVisible(), bar);
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    if (bar) {
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        QTRY_VERIFY(count.paints > 0);
    } else {
        // Absence cannot be polled for, so the bar gets 50 ms to appear before the paint count is
        // compared with 0.
        QTest::qWait(50);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(count.paints, 0);
    }
    // Either way the entries keep to the width the list shows: every label whole and the plus icon clear of the bar.
    QWidget* viewport = area->viewport();
    for (int i = 0; i < int(toolScreens.size()); ++i) {
        // mapTo turns the button's right edge into viewport coordinates, where a value above the
        // viewport's width would put part of the button out of view.
        NavigatorButton* button = app.navigator()->option(i)->button();
        QVERIFY(button->width() >= button->minimumSizeHint().width());
        QVERIFY(button->mapTo(viewport, QPoint(button->width(), 0)).x() <= viewport->width());
    }
    QToolButton* plus = app.navigator()->option(0)->extraButton();
    QVERIFY(viewport->rect().contains(QRect(plus->mapTo(viewport, QPoint(0, 0)), plus->size())));
}

void TestNavigator::keyboardReachesEveryEntry()
{
    app_->activateWindow();
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        NavigatorButton* b = app_->navigator()->option(i)->button();
        // StrongFocus accepts both Tab and a mouse click.
        QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
        names << b->text();
    }
    QCOMPARE(names, (QStringList{"API Playground", "Data Class Generator", "Container Studio", "Settings", "About"}));
    NavigatorButton* settings = app_->navigator()->option(3)->button();
    settings->setFocus();
    // Space presses a focused Qt button, so the selection must move to 3 without the mouse.
    QTest::keyClick(settings, Qt::Key_Space);
    QTRY_COMPARE(selected(), 3);
}

void TestNavigator::screensAreNeverSqueezed_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("height");
    const char* const names[] = {"API Playground", "Data Class Generator", "Container Studio", "Settings", "About"};
    for (int i = 0; i < 5; ++i) {
        // Two heights for each of the five screens give ten rows.
        QTest::addRow("%s, usual window", names[i]) << i << 700;
        QTest::addRow("%s, short window", names[i]) << i << 260;
    }
}

void TestNavigator::screensAreNeverSqueezed()
{
    QFETCH(int, index);
    QFETCH(int, height);
    QApplication::setActiveWindow(app_.get());
    // Keyboard focus is given out further down, and a widget gets it only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    app_->resize(1100, height);
    click(index);
    ToolView* view = app_->toolView();
    QTRY_COMPARE(view->currentScreenIndex(), index);
    QWidget* screen = view->currentScreen();
    QTRY_VERIFY(screen->isVisible());
    // A screen is never lower than it can be squeezed to: its parts would be drawn over one another. (Screens fill
    // in some parts once shown, so their least height settles after a few events.)
    const auto least = [screen] { return std::max(screen->minimumSizeHint().height(), screen->minimumHeight()); };
    // Both sides are evaluated again at each poll, so least() follows the hints while they settle.
    QTRY_VERIFY2(screen->height() >= least(), qPrintable(QStringLiteral("%1 < %2").arg(screen->height()).arg(least())));
    QScrollBar* bar = view->scrollBar();
    // From here there are two outcomes. If the least height fits, the screen fills the view
    // exactly and the test ends; otherwise the rest checks scrolling.
    if (least() <= view->height()) {
        QCOMPARE(screen->geometry(), view->rect());
        QVERIFY(!bar || !bar->isVisible());
        // The usual window fits every screen.
        QVERIFY(height < 700 || !bar);
        return;
    }
    QVERIFY(bar && bar->isVisible());
    // The range is just the part that does not fit: a screen needing 500 in a view 205 high gives
    // a maximum of 295.
    QCOMPARE(bar->maximum(), least() - view->height());
    QVERIFY(screen->geometry().right() < bar->geometry().left());
    bar->setValue(bar->maximum());
    // At the far end the two bottom edges meet, so nothing is cut off and no gap is left below.
    QCOMPARE(screen->geometry().bottom(), view->rect().bottom());
    // Tabbing to a part out of sight brings it into sight.
    QWidget* first = screen;
    // The focus chain is a ring, so arriving back at the screen means that no part qualified. A
    // match must lie inside the screen, be visible and accept Tab.
    do {
        first = first->nextInFocusChain();
    } while (first != screen &&
             !(screen->isAncestorOf(first) && first->isVisible() && (first->focusPolicy() & Qt::TabFocus)));
    QVERIFY(first != screen);
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->mapTo(view, QPoint(0, 0)).y() >= 0);
    QVERIFY(first->mapTo(view, QPoint(0, first->height())).y() <= view->height());
    // The wheel scrolls what the screen's parts leave.
    bar->setValue(0);
    // An angle delta of -120 is one wheel notch towards the user, which scrolls down, so the value
    // must rise from 0.
    QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    QVERIFY(bar->value() > 0);
    // Scrolling moves the screen itself: a bar value of 40 puts it at y = -40.
    QCOMPARE(screen->y(), -bar->value());
}

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
