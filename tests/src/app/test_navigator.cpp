#include "platform/cells/container.h"
#include "src/about/about_view.h"
#include "src/app/app.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"
#include "src/settings/settings_view.h"

#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

class TestNavigator final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsOnAboutWithNothingSelected();
    void clicksSwitchScreens();
    void secondClickRebuildsNothing();
    void plusIconLeavesTheSelectionAlone();
    void heightsFollowTheWindow();
    void keyboardReachesEveryEntry();

private:
    void click(int index) { QTest::mouseClick(app_->navigator()->option(index)->button(), Qt::LeftButton); }
    int selected() const { return cells::Container::global().read(optionIndexProvider); }

    std::unique_ptr<App> app_;
};

void TestNavigator::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    app_ = std::make_unique<App>();
    app_->resize(1100, 700);
    app_->show();
    QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
}

void TestNavigator::startsOnAboutWithNothingSelected()
{
    QCOMPARE(selected(), -1);
    QVERIFY(dynamic_cast<AboutView*>(app_->toolView()->currentScreen()));
    for (int i = 0; i < 5; ++i) QCOMPARE(app_->navigator()->option(i)->background().alpha(), 0);

    // "About" then highlights its entry and keeps the very same screen.
    QWidget* about = app_->toolView()->currentScreen();
    click(4);
    QCOMPARE(selected(), 4);
    QTRY_COMPARE(app_->navigator()->option(4)->background(), QColor(0x9E, 0x9E, 0x9E, 100));
    QCOMPARE(app_->toolView()->currentScreen(), about);
}

void TestNavigator::clicksSwitchScreens()
{
    click(3);
    QTRY_VERIFY(dynamic_cast<SettingsView*>(app_->toolView()->currentScreen()));
    QTRY_COMPARE(app_->navigator()->option(3)->background(), QColor(0x9E, 0x9E, 0x9E, 100));
    QTRY_COMPARE(app_->navigator()->option(4)->background().alpha(), 0);
    for (int i : {0, 1, 2, 4, 3}) {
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
    auto sub = cells::Container::global().cell(optionIndexProvider).subscribe([&](const int&) { ++told; });
    click(2);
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
        QTRY_COMPARE(app_->navigator()->height(), height - 55);
        QCOMPARE(app_->toolView()->height(), height - 55);
        QCOMPARE(app_->navigator()->width(), 220);
        QCOMPARE(app_->toolView()->width(), 1100 - 220);
    }
}

void TestNavigator::keyboardReachesEveryEntry()
{
    app_->activateWindow();
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        NavigatorButton* b = app_->navigator()->option(i)->button();
        QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
        names << b->text();
    }
    QCOMPARE(names, (QStringList{"API Playground", "Data Class Generator", "Container Studio", "Settings", "About"}));
    NavigatorButton* settings = app_->navigator()->option(3)->button();
    settings->setFocus();
    QTest::keyClick(settings, Qt::Key_Space);
    QTRY_COMPARE(selected(), 3);
}

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
