#include "src/about/about_view.h"
#include "src/widgets/link_button.h"
#include "tests/src/app/app_test_fixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>

// The About screen names the version and the licence, and its links open in the browser by mouse, keyboard
// and a screen reader's Press alike.
class TestAboutView final : public AppTestFixture {
    Q_OBJECT

public slots:
    void openUrl(const QUrl& url) { opened_ << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesVersionAndLicence();
    void linksOpenInTheBrowser_data();
    void linksOpenInTheBrowser();

protected:
    void initTest() override { opened_.clear(); }

private:
    QList<QUrl> opened_;
};

void TestAboutView::initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl"); }

void TestAboutView::cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

void TestAboutView::namesVersionAndLicence()
{
    AboutView about;
    const QString version = about.versionLabel()->text();
    QVERIFY2(version.contains(QStringLiteral("Version ") + QStringLiteral(KORVANE_VERSION)), qPrintable(version));
    QVERIFY2(version.contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(version));
    QVERIFY(about.versionLabel()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    for (LinkButton* link : {about.licenceLink(), about.iconsLicenceLink()}) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(link);
        QVERIFY(ai);
        QVERIFY(!ai->text(QAccessible::Name).isEmpty());
        QCOMPARE(ai->text(QAccessible::Description), link->url().toString());
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(about.licenceLink()->url(), QUrl("https://www.gnu.org/licenses/gpl-3.0.html"));
}

void TestAboutView::linksOpenInTheBrowser_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse click") << "click";
    QTest::newRow("Space on the focused link") << "space";
    QTest::newRow("screen reader's Press") << "press";
}

void TestAboutView::linksOpenInTheBrowser()
{
    QFETCH(QString, way);
    AboutView about;
    about.resize(900, 700);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (LinkButton* link : {about.licenceLink(), about.iconsLicenceLink()}) {
        opened_.clear();
        if (way == "click") {
            QTest::mouseClick(link, Qt::LeftButton);
        } else if (way == "space") {
            link->setFocus();
            QTest::keyClick(link, Qt::Key_Space);
        } else {
            QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(opened_, QList<QUrl>{link->url()});
    }
}

QTEST_MAIN(TestAboutView)
#include "test_about_view.moc"
