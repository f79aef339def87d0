/*
 * Drives the About view as a live widget and checks its texts, icon, layout and links. Each test
 * that needs a view builds its own on the stack, so what tests share is the list of opened URLs
 * and the https handler, registered before the first test and removed after the last. An activated
 * link goes through QDesktopServices to openUrl(), which records the URL where a browser would
 * otherwise start. The texts begin as not selectable and change some time after the view is shown,
 * so checks that depend on that change poll for it.
 */
#include "src/about/about_view.h"
#include "src/widgets/link_button.h"
#include "tests/src/app/app_test_fixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTest>

// The About screen names the version and the licence, and its links open in the browser by mouse, keyboard
// and a screen reader's Press alike.
class TestAboutView final : public AppTestFixture {
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it has to be a slot. It is a public one because Qt
    // Test runs private slots as tests.
    void openUrl(const QUrl& url) { opened_ << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesVersionAndLicence();
    void iconIsThePicture();
    void textsBecomeSelectableOnceDrawn();
    void shortViewCutsTheColumnOff();
    void looksTheSameOnceSelectable_data();
    void looksTheSameOnceSelectable();
    void linksOpenInTheBrowser_data();
    void linksOpenInTheBrowser();

protected:
    void initTest() override { opened_.clear(); }

private:
    // URLs in the order they arrived. The link test compares the whole list, so a link that opens
    // twice fails as surely as one that does not open.
    QList<QUrl> opened_;
};

// The slot is named by a string that is looked up at run time: renaming openUrl() alone would
// still compile. The handler covers the https scheme and no other, so a link with another scheme
// would not be recorded here.
void TestAboutView::initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl"); }

void TestAboutView::cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

void TestAboutView::namesVersionAndLicence()
{
    AboutView about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QString version = about.versionLabel()->text();
    // KORVANE_VERSION has to be a string literal, since QStringLiteral takes nothing else.
    QVERIFY2(version.contains(QStringLiteral("Version ") + QStringLiteral(KORVANE_VERSION)), qPrintable(version));
    QVERIFY2(version.contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(version));
    // Being exposed is not enough: the texts become selectable a little later, so the flag is
    // polled.
    QTRY_VERIFY(about.versionLabel()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    for (LinkButton* link : {about.licenceLink(), about.iconsLicenceLink()}) {
        // Qt owns the returned interface, so the test must not delete it.
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(link);
        QVERIFY(ai);
        QVERIFY(!ai->text(QAccessible::Name).isEmpty());
        QCOMPARE(ai->text(QAccessible::Description), link->url().toString());
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(about.licenceLink()->url(), QUrl("https://www.gnu.org/licenses/gpl-3.0.html"));
}

void TestAboutView::iconIsThePicture()
{
    // The icon is shown from its bare pixels: the very picture of the PNG file, at 120 high.
    AboutView about;
    const QImage shown = about.iconLabel()->pixmap().toImage();
    const QImage file = QPixmap(QStringLiteral(":/assets/icon/main_icon_120.png")).toImage();
    // A missing resource gives a null image; checked first, it is not mistaken for a difference in
    // the picture.
    QVERIFY(!file.isNull());
    QCOMPARE(shown.size(), QSize(120, 120));
    // Images of different formats compare as unequal even when they look alike, so both are
    // brought to one format first.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestAboutView::textsBecomeSelectableOnceDrawn()
{
    AboutView about;
    QVERIFY(!about.textsSelectable());
    about.resize(900, 700);
    about.show();
    QTRY_VERIFY(about.textsSelectable());
    for (QLabel* label : {about.nameLabel(), about.taglineLabel(), about.descriptionLabel(), about.versionLabel()}) {
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(label->focusPolicy() & Qt::TabFocus);
    }

    // Selected by keyboard and copied, the tagline gives its text, emoji and all.
    about.taglineLabel()->setFocus();
    // Focus arrives only once the window is active, which can take a few turns of the event loop.
    QTRY_VERIFY(about.taglineLabel()->hasFocus());
    QTest::keyClick(about.taglineLabel(), Qt::Key_A, Qt::ControlModifier);
    QString selected = about.taglineLabel()->selectedText();
    // A selection may separate paragraphs with U+2029 where text() has a newline, so the two are
    // made alike before they are compared.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QCOMPARE(selected, about.taglineLabel()->text());
    QVERIFY(about.taglineLabel()->text().contains(QString::fromUtf8("\U0001F499")));
}

void TestAboutView::shortViewCutsTheColumnOff()
{
    // Shorter than its column, the screen keeps every text at its full height, one below the other, and what does
    // not fit is cut off at the bottom.
    AboutView about;
    about.resize(900, 250);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QList<QWidget*> column{about.iconLabel(),        about.nameLabel(),    about.taglineLabel(),
                                 about.descriptionLabel(), about.versionLabel(), about.licenceLink(),
                                 about.iconsLicenceLink()};
    for (int i = 0; i + 1 < column.size(); ++i) {
        const QRect above = column[i]->geometry();
        const QRect below = column[i + 1]->geometry();
        // QRect::bottom() is top + height - 1, so items that just touch still pass: one at 0 with
        // height 20 has bottom 19, and the next may start at 20.
        QVERIFY2(above.bottom() < below.top(), qPrintable(QStringLiteral("item %1 runs into the next").arg(i)));
    }
    QLabel* description = about.descriptionLabel();
    // The description's height depends on its width, so it is measured against heightForWidth();
    // the name's is compared with its size hint.
    QCOMPARE(description->height(), description->heightForWidth(description->width()));
    QCOMPARE(about.nameLabel()->height(), about.nameLabel()->sizeHint().height());
    // The links are past the bottom of the screen.
    QVERIFY(about.iconsLicenceLink()->mapTo(&about, QPoint(0, 0)).y() > about.height());
}

void TestAboutView::looksTheSameOnceSelectable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestAboutView::looksTheSameOnceSelectable()
{
    QFETCH(bool, dark);
    // The theme is set before the view exists, so the view is built in the colours under test.
    setDark(dark);
    AboutView about;
    about.resize(900, 700);
    // grab() lays the view out and renders it without showing it, which leaves the texts not
    // selectable yet.
    const QImage plain = about.grab().toImage();
    QVERIFY(!about.textsSelectable());
    // Laid out and drawn: the description's place shows text, not the bare background.
    const QRect place(about.descriptionLabel()->mapTo(&about, QPoint(0, 0)), about.descriptionLabel()->size());
    QVERIFY(!place.isEmpty());
    const QImage text = plain.copy(place);
    bool inked = false;
    // One pixel that differs from the top-left corner is enough, and the search stops there.
    // Without this check two blank pictures would compare equal and prove nothing.
    for (int y = 0; y < text.height() && !inked; ++y)
        for (int x = 0; x < text.width() && !inked; ++x) inked = text.pixel(x, y) != text.pixel(0, 0);
    QVERIFY(inked);

    // Called directly rather than waited for, so nothing but this switch happens between the two
    // pictures.
    about.makeTextsSelectable();
    QVERIFY(about.textsSelectable());
    const QImage selectable = about.grab().toImage();
    QCOMPARE(selectable.size(), plain.size());
    // A difference saves both pictures for comparison by eye; setting the variable saves them on a
    // passing run too.
    if (qEnvironmentVariableIsSet("KORVANE_SAVE_ABOUT_LOOK") || selectable != plain) {
        plain.save(QDir::temp().filePath(QStringLiteral("about-plain.png")));
        selectable.save(QDir::temp().filePath(QStringLiteral("about-selectable.png")));
    }
    QVERIFY2(selectable == plain, "the About texts moved when they became selectable (see about-*.png in temp)");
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
        // Both links are tried in one row, so the first one's URL must not count for the second.
        opened_.clear();
        if (way == "click") {
            QTest::mouseClick(link, Qt::LeftButton);
        } else if (way == "space") {
            link->setFocus();
            QTest::keyClick(link, Qt::Key_Space);
        } else {
            // The press action is requested through the accessibility interface, with no mouse or
            // key event sent by the test.
            QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(opened_, QList<QUrl>{link->url()});
    }
}

QTEST_MAIN(TestAboutView)
#include "test_about_view.moc"
