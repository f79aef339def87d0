/*
 * Drives the about page, the settings page and the whole app window through changes of the shared
 * theme flag. Each test starts with the flag dark, changes it with setDark or through the settings
 * switch, and then looks at palettes, the switch or the page background. Widgets catch up with the
 * flag through the event loop, so their first check after a change waits. The last test samples
 * the background while it changes, to tell a gradual blend from a jump.
 */
#include "platform/cells/container.h"
#include "src/about/about_view.h"
#include "src/app/app.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/settings/settings_view.h"
#include "src/widgets/material_switch.h"
#include "tests/src/app/app_test_fixture.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

namespace {
// Reads the colour from the palette role a label draws its text with, so no rendering is needed.
QColor textColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }
}  // namespace

class TestThemeScreens final : public AppTestFixture {
    Q_OBJECT

private slots:
    void aboutTextsFollowTheFlag();
    void aboutTextsAreSelectable();
    void settingsFollowsTheFlag();
    void switchNegatesTheFlagWhateverItShows();
    void accessibleToggleSwitchesTheTheme();
    void pageBackgroundBlendsOverAboutTwoHundredMs();
};

void TestThemeScreens::aboutTextsFollowTheFlag()
{
    AboutView about;
    // No setDark before this: the light grey text comes from the flag's dark start value.
    for (QLabel* l : {about.nameLabel(), about.taglineLabel(), about.descriptionLabel()})
        QCOMPARE(textColor(l), QColor(0xEE, 0xEE, 0xEE));
    setDark(false);
    // Waiting on one label lets the change arrive, and the next line can then compare another
    // label directly.
    QTRY_COMPARE(textColor(about.nameLabel()), QColor(0x21, 0x21, 0x21));
    QCOMPARE(textColor(about.descriptionLabel()), QColor(0x21, 0x21, 0x21));
    QCOMPARE(about.iconLabel()->pixmap().height(), 120);
    QCOMPARE(about.nameLabel()->font().pixelSize(), 30);
    QCOMPARE(about.taglineLabel()->font().pixelSize(), 20);
    QCOMPARE(about.descriptionLabel()->font().pixelSize(), 16);
    QVERIFY(about.taglineLabel()->text().startsWith("A Korvane of tools for Flutter Devs.\n"));
    QVERIFY(about.taglineLabel()->text().contains(QString::fromUtf8("\U0001F499")));
}

void TestThemeScreens::aboutTextsAreSelectable()
{
    AboutView about;
    about.show();
    // The texts become selectable some time after the page is shown, so the flags below are read
    // once the page reports it is ready.
    QTRY_VERIFY(about.textsSelectable());
    for (QLabel* l : {about.nameLabel(), about.taglineLabel(), about.descriptionLabel()}) {
        QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Keyboard users must be able to reach the texts too, not just select them with the mouse.
        QVERIFY(l->focusPolicy() & Qt::TabFocus);
    }
}

void TestThemeScreens::settingsFollowsTheFlag()
{
    SettingsView settings;
    QVERIFY(settings.darkModeSwitch()->isChecked());
    QCOMPARE(textColor(settings.title()), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(settings.title()->font().pixelSize(), 20);
    setDark(false);
    QTRY_VERIFY(!settings.darkModeSwitch()->isChecked());
    QCOMPARE(textColor(settings.darkModeLabel()), QColor(0x21, 0x21, 0x21));
}

void TestThemeScreens::switchNegatesTheFlagWhateverItShows()
{
    SettingsView settings;
    settings.show();
    QTest::mouseClick(settings.darkModeSwitch(), Qt::LeftButton);
    // The flag has changed by the time the click returns, while the switch is redrawn from the
    // flag afterwards and needs a wait.
    QCOMPARE(cells().read(themeStateProvider), false);
    QTRY_VERIFY(!settings.darkModeSwitch()->isChecked());
    // The second change comes from the keyboard and starts from light, so both directions are
    // covered: true to false by mouse, false to true by the space bar.
    settings.darkModeSwitch()->setFocus();
    QTest::keyClick(settings.darkModeSwitch(), Qt::Key_Space);
    QCOMPARE(cells().read(themeStateProvider), true);
    QTRY_VERIFY(settings.darkModeSwitch()->isChecked());
}

// A screen reader (or a UI check) acting on the switch gets what a click gets: the theme changes, once per action.
void TestThemeScreens::accessibleToggleSwitchesTheTheme()
{
    // A checkable button's one accessible action.
    const QString action = QAccessibleActionInterface::toggleAction();
    SettingsView settings;
    settings.show();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(settings.darkModeSwitch());
    // Both pointers are checked first because the calls below go straight through them.
    QVERIFY(node && node->actionInterface());
    QVERIFY(node->actionInterface()->actionNames().contains(action));
    node->actionInterface()->doAction(action);
    QTRY_COMPARE(cells().read(themeStateProvider), false);
    QTRY_VERIFY(!settings.darkModeSwitch()->isChecked());
    // The same action again must bring the flag back to true, so an action that could only switch
    // to light would fail here.
    node->actionInterface()->doAction(action);
    QTRY_COMPARE(cells().read(themeStateProvider), true);
    QTRY_VERIFY(settings.darkModeSwitch()->isChecked());
}

void TestThemeScreens::pageBackgroundBlendsOverAboutTwoHundredMs()
{
    App app;
    app.resize(1100, 700);
    app.show();
    // Let the stored preference arrive first, so it does not undo the switch below.
    QTRY_VERIFY(printed().out.contains(QStringLiteral("Inside init theme : isDarkEnabled = true")));
    QTRY_COMPARE(app.pageBackground(), QColor(0x21, 0x21, 0x21));
    // Started before the change, so the measured time covers the whole blend.
    QElapsedTimer timer;
    timer.start();
    setDark(false);
    bool sawBlend = false;
    // Looks about every 10 ms, which gives a blend of 200 ms some twenty chances to be seen. The
    // 2000 ms limit ends the loop if white is never reached, and the comparison after it then
    // fails.
    while (app.pageBackground() != QColor(Qt::white) && timer.elapsed() < 2000) {
        const QColor c = app.pageBackground();
        // A colour that is neither end proves a blend; a jump from dark to white would leave this
        // false.
        if (c != QColor(0x21, 0x21, 0x21) && c != QColor(Qt::white)) sawBlend = true;
        QTest::qWait(10);
    }
    QCOMPARE(app.pageBackground(), QColor(Qt::white));
    QVERIFY(sawBlend);
    // The lower limit of 150 leaves room below 200 for timer steps. No tight upper limit is set,
    // since a busy machine can stretch the run.
    QVERIFY2(timer.elapsed() >= 150, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestThemeScreens)
#include "test_theme_screens.moc"
