#include "platform/cells/container.h"
#include "src/about/about_view.h"
#include "src/app/app.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/settings/settings_view.h"
#include "src/widgets/material_switch.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

namespace {
void setDark(bool dark)
{
    cells::Container::global().update(themeStateProvider, [dark](bool) { return dark; });
}
QColor textColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }
}  // namespace

class TestThemeScreens final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void aboutTextsFollowTheFlag();
    void aboutTextsAreSelectable();
    void settingsFollowsTheFlag();
    void switchNegatesTheFlagWhateverItShows();
    void pageBackgroundBlendsOverAboutTwoHundredMs();
};

void TestThemeScreens::aboutTextsFollowTheFlag()
{
    setDark(true);
    AboutView about;
    for (QLabel* l : {about.nameLabel(), about.taglineLabel(), about.descriptionLabel()})
        QCOMPARE(textColor(l), QColor(0xEE, 0xEE, 0xEE));
    setDark(false);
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
    for (QLabel* l : {about.nameLabel(), about.taglineLabel(), about.descriptionLabel()}) {
        QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(l->focusPolicy() & Qt::TabFocus);
    }
}

void TestThemeScreens::settingsFollowsTheFlag()
{
    setDark(true);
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
    setDark(true);
    SettingsView settings;
    settings.show();
    QTest::mouseClick(settings.darkModeSwitch(), Qt::LeftButton);
    QCOMPARE(cells::Container::global().read(themeStateProvider), false);
    QTRY_VERIFY(!settings.darkModeSwitch()->isChecked());
    settings.darkModeSwitch()->setFocus();
    QTest::keyClick(settings.darkModeSwitch(), Qt::Key_Space);
    QCOMPARE(cells::Container::global().read(themeStateProvider), true);
    QTRY_VERIFY(settings.darkModeSwitch()->isChecked());
}

void TestThemeScreens::pageBackgroundBlendsOverAboutTwoHundredMs()
{
    setDark(true);
    bool preferenceRead = false;
    console::setSink([&](console::Stream, std::string_view line) {
        if (line.starts_with("Inside init theme")) preferenceRead = true;
    });
    App app;
    app.resize(1100, 700);
    app.show();
    // Let the stored preference arrive first, so it does not undo the switch below.
    QTRY_VERIFY(preferenceRead);
    console::setSink({});
    setDark(true);
    QTRY_COMPARE(app.pageBackground(), QColor(0x21, 0x21, 0x21));
    QElapsedTimer timer;
    timer.start();
    setDark(false);
    bool sawBlend = false;
    while (app.pageBackground() != QColor(Qt::white) && timer.elapsed() < 2000) {
        const QColor c = app.pageBackground();
        if (c != QColor(0x21, 0x21, 0x21) && c != QColor(Qt::white)) sawBlend = true;
        QTest::qWait(10);
    }
    QCOMPARE(app.pageBackground(), QColor(Qt::white));
    QVERIFY(sawBlend);
    QVERIFY2(timer.elapsed() >= 150, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestThemeScreens)
#include "test_theme_screens.moc"
