/*
 * Puts a PlainTextLabel next to a QLabel with the same settings and requires equal size hints,
 * equal heights for given widths and pixel-equal pictures. setUp gives both labels the same look,
 * look() renders one at a given size, and sameLook keeps the pictures of a mismatch. drawsItself()
 * is checked as well, so that a test knows whether it compares the label's own drawing or the one
 * it leaves to QLabel. Two of the tests first measure and draw, then change the label, so that
 * results kept from before the change would be noticed.
 */
#include "src/widgets/plain_text_label.h"

#include <QDir>
#include <QImage>
#include <QTest>

// A plain-text label must measure and draw exactly as a QLabel with the same text, font and settings, in every
// size a layout may give it (text cut off at the bottom included), and follow later changes of its text and font.
class TestPlainTextLabel final : public QObject {
    Q_OBJECT

private slots:
    void measuresAndDrawsAsQLabel_data();
    void measuresAndDrawsAsQLabel();
    void followsTextAndFontChanges();
    void selectableTextIsQLabelsOwn();
};

namespace {

const char* const paragraph =
    "Korvane is an open-source desktop application that gathers everyday helpers for Flutter and Dart developers in "
    "one window. It makes calling REST APIs simpler, with request tabs that are remembered between runs.";

// Has to be called with the same values for both labels. The opaque background fills the grabbed
// picture, so the comparison covers the area around the text too.
void setUp(QLabel& label, int pixelSize, bool wrap, Qt::Alignment alignment)
{
    QFont f = label.font();
    f.setPixelSize(pixelSize);
    label.setFont(f);
    label.setWordWrap(wrap);
    label.setAlignment(alignment);
    QPalette p = label.palette();
    p.setColor(QPalette::Window, QColor(0x21, 0x21, 0x21));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    label.setPalette(p);
    label.setAutoFillBackground(true);
}

// Resizes first, because grab() renders the widget at its current size; the label need not be
// shown.
QImage look(QLabel& label, QSize size)
{
    label.resize(size);
    return label.grab().toImage();
}

// Saves both pictures on a mismatch so they can be looked at. The file names depend on the name
// alone, so a later mismatch under the same name replaces them.
bool sameLook(const QImage& ours, const QImage& theirs, const char* name)
{
    if (ours == theirs) return true;
    ours.save(QDir::temp().filePath(QStringLiteral("plain-text-label-%1-ours.png").arg(QLatin1String(name))));
    theirs.save(QDir::temp().filePath(QStringLiteral("plain-text-label-%1-qlabel.png").arg(QLatin1String(name))));
    return false;
}

}  // namespace

void TestPlainTextLabel::measuresAndDrawsAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("alignment");
    // Whether the label is expected to draw the text itself instead of leaving it to QLabel.
    QTest::addColumn<bool>("itself");
    QTest::newRow("one line") << "Korvane" << 30 << false << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    // The emoji lies above U+FFFF and takes two UTF-16 units, so counting or cutting text by
    // single units would show up here.
    QTest::newRow("two lines with an emoji")
        << QString::fromUtf8("A Korvane of tools for Flutter Devs.\nMade with \U0001F499 for the Flutter community.")
        << 20 << false << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    QTest::newRow("wrapped paragraph") << QString::fromLatin1(paragraph) << 16 << true
                                       << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    QTest::newRow("wrapped, top") << QString::fromLatin1(paragraph) << 14 << true << int(Qt::AlignLeft | Qt::AlignTop)
                                  << true;
    QTest::newRow("bottom, carriage return")
        << "left\rright\nsecond line" << 13 << false << int(Qt::AlignLeft | Qt::AlignBottom) << true;
    // Not drawn by the label itself: QLabel's own path must still give the same.
    QTest::newRow("centred") << "Centred" << 16 << false << int(Qt::AlignCenter) << false;
    QTest::newRow("mnemonic") << "Save && quit" << 16 << false << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
}

void TestPlainTextLabel::measuresAndDrawsAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, wrap);
    QFETCH(int, alignment);
    QFETCH(bool, itself);
    PlainTextLabel ours(text);
    QLabel theirs(text);
    // A QLabel guesses the format by default, so the reference is fixed to plain text.
    theirs.setTextFormat(Qt::PlainText);
    setUp(ours, pixelSize, wrap, Qt::Alignment(alignment));
    setUp(theirs, pixelSize, wrap, Qt::Alignment(alignment));
    // Without this check a row would also pass if the label merely handed everything to QLabel.
    QCOMPARE(ours.drawsItself(), itself);

    QCOMPARE(ours.sizeHint(), theirs.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), theirs.minimumSizeHint());
    QCOMPARE(ours.hasHeightForWidth(), theirs.hasHeightForWidth());
    // Runs from no room at all to far wider than the text, with odd widths between, to move the
    // line breaks about.
    for (int width : {0, 37, 120, 300, 555, 760, 2000})
        QCOMPARE(ours.heightForWidth(width), theirs.heightForWidth(width));

    const QSize hint = theirs.sizeHint();
    // The size a layout gives it, larger ones, and ones that cut the text off at the bottom or the right.
    const QList<QSize> sizes{hint,
                             hint + QSize(40, 30),
                             QSize(300, theirs.heightForWidth(300) > 0 ? theirs.heightForWidth(300) : hint.height()),
                             QSize(hint.width(), hint.height() / 2),
                             QSize(hint.width() / 2, hint.height() + 3),
                             QSize(200, 17)};
    // Both labels are reused from size to size, so a layout wrongly kept from the previous size
    // would give a different picture.
    for (const QSize& size : sizes) {
        const QImage expected = look(theirs, size);
        QVERIFY2(sameLook(look(ours, size), expected, QTest::currentDataTag()),
                 qPrintable(QStringLiteral("differs at %1x%2 (images in temp)").arg(size.width()).arg(size.height())));
    }
}

void TestPlainTextLabel::followsTextAndFontChanges()
{
    PlainTextLabel ours(QStringLiteral("first"));
    // Keeps the default format: neither text used here contains markup, so QLabel takes both as
    // plain.
    QLabel theirs(QStringLiteral("first"));
    setUp(ours, 14, true, Qt::AlignLeft | Qt::AlignVCenter);
    setUp(theirs, 14, true, Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(ours.drawsItself());
    // Measuring and drawing before the change gives the label a chance to store results that the
    // change must then make invalid.
    QCOMPARE(ours.sizeHint(), theirs.sizeHint());
    QCOMPARE(look(ours, QSize(200, 40)), look(theirs, QSize(200, 40)));

    // setText is not virtual, so a call through the base pointer runs QLabel's own version. The
    // label has to notice the new text even when its own class is bypassed.
    for (QLabel* label : {static_cast<QLabel*>(&ours), &theirs}) {
        label->setText(QString::fromLatin1(paragraph));
        QFont f = label->font();
        f.setPixelSize(18);
        label->setFont(f);
    }
    QCOMPARE(ours.sizeHint(), theirs.sizeHint());
    // Width 333 has not been asked for before, and the text now wraps at 18 pixels instead of 14.
    QCOMPARE(ours.heightForWidth(333), theirs.heightForWidth(333));
    QVERIFY(sameLook(look(ours, QSize(333, 200)), look(theirs, QSize(333, 200)), "changed"));
}

void TestPlainTextLabel::selectableTextIsQLabelsOwn()
{
    PlainTextLabel ours(QString::fromLatin1(paragraph));
    QLabel theirs(QString::fromLatin1(paragraph));
    theirs.setTextFormat(Qt::PlainText);
    setUp(ours, 16, true, Qt::AlignLeft | Qt::AlignVCenter);
    setUp(theirs, 16, true, Qt::AlignLeft | Qt::AlignVCenter);
    // Measured and drawn once as plain text, then made selectable, as the About screen does.
    QCOMPARE(ours.sizeHint(), theirs.sizeHint());
    QCOMPARE(look(ours, QSize(400, 300)), look(theirs, QSize(400, 300)));
    QVERIFY(ours.drawsItself());
    // Again set through the base class, whose setter is not virtual, so the label must find out
    // about the flags by itself.
    for (QLabel* label : {static_cast<QLabel*>(&ours), &theirs})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The same label that drew itself a moment ago must now leave the work to QLabel.
    QVERIFY(!ours.drawsItself());
    // A QLabel keeps the hints it measured as plain text; ours measures as a selectable QLabel does from the start.
    QLabel fresh(QString::fromLatin1(paragraph));
    // The flags are set before this label is first measured, unlike on the reused reference.
    fresh.setTextFormat(Qt::PlainText);
    setUp(fresh, 16, true, Qt::AlignLeft | Qt::AlignVCenter);
    fresh.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(ours.sizeHint(), fresh.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), fresh.minimumSizeHint());
    // Heights and pictures are compared with the reused QLabel; the fresh one serves for the two
    // hints.
    QCOMPARE(ours.heightForWidth(400), theirs.heightForWidth(400));
    QVERIFY(sameLook(look(ours, QSize(400, 300)), look(theirs, QSize(400, 300)), "selectable"));
}

QTEST_MAIN(TestPlainTextLabel)
#include "test_plain_text_label.moc"
