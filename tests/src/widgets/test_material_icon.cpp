#include "src/widgets/material_icon.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

// The font compiled into the program is cut down to the listed icons: each listed icon must still be in it and
// be drawn by the program's icon font, widget and pixmaps.
class TestMaterialIcon final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWithTheCompiledInFont();
    void everyListedIcon_data();
    void everyListedIcon();
    void widgetAndPixmapDrawTheirIcon();

private:
    QRawFont compiledIn_;
};

namespace {

// Pixels with any ink on them.
int inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

QImage drawn(const QString& text, const QFont& font)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

}  // namespace

void TestMaterialIcon::initTestCase()
{
    QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    compiledIn_.loadFromData(file.readAll(), 24, QFont::PreferDefaultHinting);
    QVERIFY(compiledIn_.isValid());
    QCOMPARE(compiledIn_.familyName(), QStringLiteral("Korvane Material Icons"));
}

void TestMaterialIcon::drawsWithTheCompiledInFont()
{
    // Not with a Material Icons font that happens to be installed on the system.
    const QFont font = material_icons::font(24);
    QCOMPARE(QFontInfo(font).family(), compiledIn_.familyName());
    const QRawFont used = QRawFont::fromFont(font);
    QCOMPARE(used.fontTable("glyf"), compiledIn_.fontTable("glyf"));
}

void TestMaterialIcon::everyListedIcon_data()
{
    QTest::addColumn<int>("codepoint");
    for (const MaterialIconGlyph& glyph : materialIconGlyphs)
        QTest::newRow(QByteArray(glyph.name.data(), qsizetype(glyph.name.size()))) << int(glyph.codepoint);
}

void TestMaterialIcon::everyListedIcon()
{
    QFETCH(int, codepoint);
    const QString text{QChar(char16_t(codepoint))};
    const QList<quint32> glyphs = compiledIn_.glyphIndexesForString(text);
    QCOMPARE(glyphs.size(), 1);
    QVERIFY2(glyphs.first() != 0, "the compiled-in font lacks the icon");
    QVERIFY(!compiledIn_.pathForGlyph(glyphs.first()).isEmpty());
    // The icon font the program draws with finds it too, rather than falling back to another font.
    QVERIFY(inked(drawn(text, material_icons::font(24))) > 20);
}

void TestMaterialIcon::widgetAndPixmapDrawTheirIcon()
{
    MaterialIcon widget("close", 24);
    widget.setColor(Qt::black);
    QCOMPARE(widget.name(), QStringLiteral("close"));
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    QCOMPARE(image, drawn(MaterialIconName("close").text(), material_icons::font(24)));
    QVERIFY(inked(image) > 20);

    const QImage pixmap = material_icons::icon("add", Qt::black, 18).pixmap(18, 18).toImage();
    QVERIFY(inked(pixmap) > 10);
}

QTEST_MAIN(TestMaterialIcon)
#include "test_material_icon.moc"
