/*
 * Checks the built-in highlight themes against the CSS files they correspond to. A small parser
 * turns a stylesheet into a map from class name to text style, which is compared with the theme
 * entry by entry and in size. Further tests pin the root colours and the way nested classes
 * combine. The parser handles just the selectors, properties and colour forms it names, so a
 * stylesheet that uses others needs it extended first.
 */
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include "platform/highlight/theme.h"

using highlight::TextStyle;
using highlight::Theme;

namespace {

std::optional<highlight::Rgb> parseColour(QString value)
{
    value = value.trimmed().toLower();
    // Only these three names are known; another name gives nullopt, the same as a colour that was
    // not set.
    static const QHash<QString, highlight::Rgb> named = {{"gold", 0xFFD700}, {"white", 0xFFFFFF}, {"black", 0x000000}};
    if (named.contains(value)) return named.value(value);
    if (!value.startsWith('#')) return std::nullopt;
    QString hex = value.mid(1);
    // Short form doubles each digit, so #abc becomes aabbcc.
    if (hex.size() == 3) hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // Both tests are needed: #ffff is a valid hex number but has the wrong length, and #gggggg has
    // the right length but does not parse.
    return ok && hex.size() == 6 ? std::optional<highlight::Rgb>(rgb) : std::nullopt;
}

// The theme's CSS rules as class -> style, "root" for .hljs. @media blocks are not the normal look and are skipped.
QHash<QString, TextStyle> parseTheme(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty map, which the caller's class count then turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString css = QString::fromUtf8(file.readAll());
    // Comments go first, so that braces, commas or an @media inside one cannot mislead the steps
    // below. The match is lazy, to stop at the first closing marker.
    css.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    // Everything from the first @media on is cut, so an ordinary rule placed after such a block
    // would not be read.
    const qsizetype media = css.indexOf(QStringLiteral("@media"));
    if (media >= 0) css.truncate(media);
    QHash<QString, TextStyle> styles;
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        const auto m = it.next();
        for (QString selector : m.captured(1).split(',')) {
            selector = selector.trimmed();
            const QString name =
                selector == ".hljs" ? QStringLiteral("root") : selector.mid(QStringLiteral(".hljs-").size());
            // Looks up or creates the entry, so several rules for one class add up and a later
            // value replaces an earlier one, as in CSS. A class counts even if none of its
            // properties are recognised.
            TextStyle& style = styles[name];
            for (const QString& declaration : m.captured(2).split(';')) {
                const QString property = declaration.section(':', 0, 0).trimmed();
                const QString value = declaration.section(':', 1).trimmed();
                if (property == "color")
                    style.foreground = parseColour(value);
                else if (property == "background" || property == "background-color")
                    style.background = parseColour(value);
                else if (property == "font-style")
                    style.italic = value == "italic";
                else if (property == "font-weight")
                    style.bold = value == "bold" || value == "700";
                else if (property == "text-decoration")
                    style.underline = value == "underline";
            }
        }
    }
    return styles;
}

}  // namespace

class HighlightThemeTest final : public QObject {
    Q_OBJECT

private slots:
    void matchesPublishedCss_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("classes");
        // The theme travels as an address, so the object returned by reference must still exist
        // when the test row runs.
        QTest::addColumn<quintptr>("theme");
        QTest::newRow("vs2015") << "vs2015.css" << 41 << quintptr(&highlight::themes::vs2015());
        QTest::newRow("atelier-dune-dark")
            << "atelier-dune-dark.css" << 28 << quintptr(&highlight::themes::atelierDuneDark());
        QTest::newRow("a11y-light") << "a11y-light.css" << 30 << quintptr(&highlight::themes::a11yLight());
    }

    void matchesPublishedCss()
    {
        QFETCH(QString, file);
        QFETCH(int, classes);
        QFETCH(quintptr, theme);
        const auto& t = *reinterpret_cast<const Theme*>(theme);
        const auto css = parseTheme(QStringLiteral(HLJS_STYLES_DIR "/") + file);
        QCOMPARE(css.size(), classes);
        // Equal sizes, together with finding every CSS class in the theme below, rule out extra
        // classes in the theme. Both counts include root.
        QCOMPARE(int(t.size()), classes);
        for (auto it = css.begin(); it != css.end(); ++it) {
            const TextStyle* ours = t.find(it.key().toStdString());
            // Must come before the next check, which dereferences the pointer.
            QVERIFY2(ours, qPrintable(it.key()));
            QVERIFY2(*ours == it.value(), qPrintable(it.key()));
        }
    }

    void rootGivesTextAndBackground_data()
    {
        QTest::addColumn<quintptr>("theme");
        QTest::addColumn<uint>("text");
        QTest::addColumn<uint>("background");
        QTest::newRow("vs2015") << quintptr(&highlight::themes::vs2015()) << 0xDCDCDCu << 0x1E1E1Eu;
        QTest::newRow("atelier-dune-dark") << quintptr(&highlight::themes::atelierDuneDark()) << 0xA6A28Cu << 0x20201Du;
        QTest::newRow("a11y-light") << quintptr(&highlight::themes::a11yLight()) << 0x545454u << 0xFEFEFEu;
    }

    void rootGivesTextAndBackground()
    {
        QFETCH(quintptr, theme);
        QFETCH(uint, text);
        QFETCH(uint, background);
        const auto& t = *reinterpret_cast<const Theme*>(theme);
        // A missing colour reads as 0, which matches none of the expected values, so it fails
        // instead of passing unnoticed.
        QCOMPARE(t.root().foreground.value_or(0), text);
        QCOMPARE(t.root().background.value_or(0), background);
    }

    // Class lists run from the innermost outwards. The expected values show an inner class's
    // colour winning where it sets one, an outer class filling in what it leaves open, and root
    // coming last.
    void nestedClassesResolveLikeCss()
    {
        // A subst inside a string: vs2015 styles subst, atelier-dune-dark leaves it to the string.
        QCOMPARE(highlight::themes::vs2015().resolve({"subst", "string"}).foreground.value_or(0), 0xDCDCDCu);
        QCOMPARE(highlight::themes::atelierDuneDark().resolve({"subst", "string"}).foreground.value_or(0), 0x60AC39u);
        // A doctag keeps the comment's italics in vs2015.
        const TextStyle doctag = highlight::themes::vs2015().resolve({"doctag", "comment"});
        QCOMPARE(doctag.foreground.value_or(0), 0x608B4Eu);
        QVERIFY(doctag.italic);
        // An unstyled class falls back to root.
        QCOMPARE(highlight::themes::a11yLight().resolve({"attr"}).foreground.value_or(0), 0x545454u);
    }
};

QTEST_GUILESS_MAIN(HighlightThemeTest)
#include "highlight_theme_test.moc"
