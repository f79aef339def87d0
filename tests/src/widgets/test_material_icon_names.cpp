/*
 * Lays out each listed name as text in the whole font and compares the outline of the resulting
 * glyph with the one at the listed code point, first in the whole font, then in the compiled-in
 * one. initTestCase loads both fonts before the other tests run and leaves them in members that
 * the comparison shares. The data function turns the icon table into one row per icon, so a
 * failure names its icon. The check for repeated names uses the table alone.
 */
#include "src/widgets/material_icon_name.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

// The listed code points are the icons their names stand for in the whole Material Icons set (where a name turns
// into its glyph through a ligature), and the font compiled into the program keeps those glyphs unchanged.
class TestMaterialIconNames final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codepointIsTheNamedIcon_data();
    void codepointIsTheNamedIcon();
    void namesAreListedOnce();

private:
    // The same font data is held in two forms: a QFont, because text layout applies ligatures, and
    // a QRawFont, which gives direct access to glyphs and outlines.
    QFont wholeFont_;
    QRawFont whole_;
    QRawFont compiledIn_;
};

void TestMaterialIconNames::initTestCase()
{
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
    QFile wholeFile(QStringLiteral(KORVANE_MATERIAL_ICONS_FONT));
    QVERIFY2(wholeFile.open(QIODevice::ReadOnly), KORVANE_MATERIAL_ICONS_FONT);
    const QByteArray wholeData = wholeFile.readAll();
    const int id = QFontDatabase::addApplicationFontFromData(wholeData);
    QVERIFY(id >= 0);
    wholeFont_ = QFont(QFontDatabase::applicationFontFamilies(id).value(0));
    // Must equal the 24 pixels of both raw fonts, because outlines come scaled to the font size
    // and are compared exactly.
    wholeFont_.setPixelSize(24);
    whole_.loadFromData(wholeData, 24, QFont::PreferDefaultHinting);

    QFile compiledInFile(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(compiledInFile.open(QIODevice::ReadOnly));
    compiledIn_.loadFromData(compiledInFile.readAll(), 24, QFont::PreferDefaultHinting);
    QVERIFY(whole_.isValid() && compiledIn_.isValid());
}

void TestMaterialIconNames::codepointIsTheNamedIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("codepoint");
    for (const MaterialIconGlyph& glyph : materialIconGlyphs) {
        const QString name = QString::fromLatin1(glyph.name.data(), qsizetype(glyph.name.size()));
        QTest::newRow(qPrintable(name)) << name << int(glyph.codepoint);
    }
}

void TestMaterialIconNames::codepointIsTheNamedIcon()
{
    QFETCH(QString, name);
    QFETCH(int, codepoint);
    // The cast keeps 16 bits, so a listed code point may be at most 0xFFFF.
    const QString text{QChar(char16_t(codepoint))};

    QTextLayout layout(name, wholeFont_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One run with one glyph shows that a ligature replaced the whole name; without one, "close"
    // would come out as five glyphs.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().glyphIndexes().size(), 1);
    const quint32 ligature = runs.first().glyphIndexes().first();
    // A glyph index has meaning only within its own font, so the outline is taken from the font
    // the layout used.
    const QPainterPath named = runs.first().rawFont().pathForGlyph(ligature);
    QVERIFY(!named.isEmpty());

    const QList<quint32> atCodepoint = whole_.glyphIndexesForString(text);
    QCOMPARE(atCodepoint.size(), 1);
    QCOMPARE(whole_.pathForGlyph(atCodepoint.first()), named);

    const QList<quint32> kept = compiledIn_.glyphIndexesForString(text);
    QCOMPARE(kept.size(), 1);
    // Index 0 is the glyph a font shows for characters it lacks.
    QVERIFY(kept.first() != 0);
    // Outlines are compared rather than indexes, since a cut-down font may number its glyphs
    // differently.
    QCOMPARE(compiledIn_.pathForGlyph(kept.first()), named);
    QCOMPARE(compiledIn_.advancesForGlyphIndexes(kept), whole_.advancesForGlyphIndexes(atCodepoint));
}

void TestMaterialIconNames::namesAreListedOnce()
{
    QSet<QString> names;
    for (const MaterialIconGlyph& glyph : materialIconGlyphs)
        names.insert(QString::fromLatin1(glyph.name.data(), qsizetype(glyph.name.size())));
    // The set drops repeats, so the sizes agree only if no name occurs twice.
    QCOMPARE(names.size(), qsizetype(std::size(materialIconGlyphs)));
}

QTEST_MAIN(TestMaterialIconNames)
#include "test_material_icon_names.moc"
