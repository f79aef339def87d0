/*
 * Drives a real CodePanel and looks at the Scintilla editor inside it, covering editing rules,
 * themes, styling, background loading, shortened long lines and accessibility. Styling is judged
 * against a fresh highlighter run over the whole text, whose scope values double as Scintilla
 * style numbers, one for each byte. Large texts load while the event loop runs, so those tests
 * create their signal spies first, hand over the text and then wait. A forced repaint styles what
 * is in view, and the rest follows in idle time, so it matters whether a check comes before or
 * after the loop has run.
 */
#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/async/cancel_token.h"
#include "platform/code_panel/code_panel.h"
#include "platform/code_panel/highlight_lexer.h"
#include "platform/code_panel/shortened_text.h"
#include "platform/highlight/highlighter.h"
#include "platform/highlight/scope.h"

using code_panel::CodePanel;
using code_panel::CodePanelConfig;
using code_panel::ShortenedText;
using Sci = QsciScintillaBase;

namespace {

// Scintilla answers colours as 0x00BBGGRR.
highlight::Rgb sciColour(long bgr)
{
    // Swaps the outer bytes and keeps green in place: 0x112233 from Scintilla has red 0x33 and
    // becomes 0x332211.
    const auto v = static_cast<std::uint32_t>(bgr);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

CodePanelConfig jsonConfig(bool readOnly)
{
    CodePanelConfig config;
    config.language = code_panel::Language::Json;
    // The config keeps the themes by address, and the dark mode test later compares that address
    // with the panel's current theme.
    config.darkTheme = &highlight::themes::vs2015();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = readOnly;
    return config;
}

// About `bytes` of JSON whose lines all differ, so a text mixed up from two loads cannot pass for either.
QByteArray numberedJson(std::size_t bytes, const char* tag)
{
    QByteArray out("[\n");
    // The 2 stands for the closing bracket and its newline. The result is never shorter than asked
    // and runs over by less than one line: 100 bytes with the tag "second" give seven lines of 15
    // bytes plus 4 for the brackets, 109 in all.
    for (int i = 0; std::size_t(out.size()) + 2 < bytes; ++i)
        out += QByteArray("{\"") + tag + "\": " + QByteArray::number(i) + "},\n";
    return out + "]\n";
}

// An end of -1 means the end of the document. This styles the whole text at once, without waiting
// for paints or idle time; the UL and L suffixes pick the SendScintilla overload that takes
// numbers.
void styleAll(QsciScintilla* editor) { editor->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L); }

}  // namespace

class CodePanelTest final : public QObject {
    Q_OBJECT

private slots:
    // Makes QStandardPaths answer test folders, so anything stored through it stays apart from the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void readOnlyRefusesEditsButCopies()
    {
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 300);
        panel.show();
        panel.setText(QStringLiteral("{\"a\": 1}"));
        QsciScintilla* ed = panel.editor();
        ed->setFocus();
        // With the caret after the brace, both Delete and Backspace have a character they could
        // remove; at the start of the text Backspace would prove nothing.
        ed->setCursorPosition(0, 1);
        QTest::keyClicks(ed, QStringLiteral("xyz"));
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClick(ed, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        ed->paste();
        QCOMPARE(panel.text(), QStringLiteral("{\"a\": 1}"));

        ed->setSelection(0, 1, 0, 4);
        ed->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\"a\""));
        // Copies again through the keyboard, since a read-only editor that swallowed all keys
        // would still pass the direct copy() above.
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("{\"a\": 1}"));
    }

    void changeHandlerGetsWholeTextAfterUserEditsOnly()
    {
        CodePanel panel(jsonConfig(false));
        panel.show();
        QStringList seen;
        panel.setChangeHandler([&](const QString& text) { seen << text; });
        panel.setText(QStringLiteral("{}"));
        panel.setUtf8Text(QByteArray("[]"));
        QVERIFY(seen.isEmpty());

        QsciScintilla* ed = panel.editor();
        ed->setFocus();
        ed->setCursorPosition(0, 1);
        // The text is "[]" from the second call, with the caret between the brackets. Typing 1 and
        // then 2 must report "[1]" first and "[12]" last, each time the whole text and not just
        // the typed character.
        QTest::keyClicks(ed, QStringLiteral("12"));
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), QStringLiteral("[12]"));
        QCOMPARE(seen.first(), QStringLiteral("[1]"));
    }

    void sameTextKeepsCaretSelectionAndScroll()
    {
        CodePanel panel(jsonConfig(false));
        panel.resize(300, 120);
        panel.show();
        QString text;
        for (int i = 0; i < 200; ++i) text += QStringLiteral("{\"line\": %1}\n").arg(i);
        panel.setText(text);
        QsciScintilla* ed = panel.editor();
        ed->setSelection(150, 2, 150, 6);
        ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 140L);
        panel.setText(text);
        int fromLine, fromIndex, toLine, toIndex;
        ed->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        QCOMPARE(QList<int>({fromLine, fromIndex, toLine, toIndex}), QList<int>({150, 2, 150, 6}));
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), 140L);

        // New text replaces the old and leaves the view where it was as far as the text allows.
        panel.setText(text + QStringLiteral("[]"));
        QCOMPARE(panel.text(), text + QStringLiteral("[]"));
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), 140L);
        panel.setText(QString());
        QCOMPARE(panel.text(), QString());
    }

    void newTextReplacesOnlyWhatChanged()
    {
        CodePanelConfig config = jsonConfig(false);
        config.language = code_panel::Language::Dart;
        CodePanel panel(config);
        panel.resize(300, 200);
        panel.show();
        QsciScintilla* ed = panel.editor();
        QStringList seen;
        panel.setChangeHandler([&](const QString& text) { seen << text; });
        // Differences inside a multi-byte character ("é" and "ü" share their first byte), ones that open a comment
        // running to the end, and a text that is a prefix of the one before.
        const QString texts[] = {QStringLiteral("var a = 1;\nvar b = 'é';\nvar c = 3;\n"),
                                 QStringLiteral("var a = 1;\nvar b = 'ü /* x';\nvar c = 3; /*\n"),
                                 QStringLiteral("var a = 1;\nvar b = 'é';\nvar c = 3;\n"), QStringLiteral("var a")};
        for (const QString& text : texts) {
            // Puts the caret into the line that changes, so the replacement has to work around it.
            ed->setCursorPosition(1, 4);
            panel.setText(text);
            QCOMPARE(panel.text(), text);
            styleAll(ed);
            const QByteArray bytes = text.toUtf8();
            // One scope for each byte of the UTF-8 text, worked out from the start without any
            // earlier state. Restyling after a partial replacement must give exactly the same,
            // even where a comment opened or closed before text that did not change.
            std::vector<highlight::Scope> expected(std::size_t(bytes.size()));
            highlight::Highlighter(highlight::Language::Dart)
                .highlight(std::string_view(bytes.constData(), std::size_t(bytes.size())), highlight::kInitialState,
                           expected.data());
            // Scintilla positions are bytes, so the two bytes of "é" are checked one by one.
            for (qsizetype i = 0; i < bytes.size(); ++i)
                QCOMPARE(ed->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)),
                         long(expected[std::size_t(i)]));
            // Not the user's edit: nothing to undo, no change reported.
            QVERIFY(!ed->isUndoAvailable());
        }
        QVERIFY(seen.isEmpty());
        // The caret stays on its line where the text before it is unchanged.
        panel.setText(texts[0]);
        ed->setCursorPosition(2, 4);
        panel.setText(QStringLiteral("var a = 12;\nvar b = 'é';\nvar c = 3;\n"));
        int line = 0, index = 0;
        ed->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
    }

    void darkModeSwitchRecoloursAndKeepsText_data()
    {
        // Theme addresses travel as integers, which a test data column holds without Theme being
        // registered as a Qt type. The test casts them back, which works because the theme
        // functions return references to objects that outlive the rows.
        QTest::addColumn<quintptr>("dark");
        QTest::addColumn<quintptr>("light");
        QTest::newRow("vs2015 and a11y-light")
            << quintptr(&highlight::themes::vs2015()) << quintptr(&highlight::themes::a11yLight());
        QTest::newRow("atelier-dune-dark and a11y-light")
            << quintptr(&highlight::themes::atelierDuneDark()) << quintptr(&highlight::themes::a11yLight());
    }

    void darkModeSwitchRecoloursAndKeepsText()
    {
        QFETCH(quintptr, dark);
        QFETCH(quintptr, light);
        CodePanelConfig config = jsonConfig(false);
        config.darkTheme = reinterpret_cast<const highlight::Theme*>(dark);
        config.lightTheme = reinterpret_cast<const highlight::Theme*>(light);
        CodePanel panel(config);
        panel.show();
        panel.setText(QStringLiteral("[true, \"s\"]"));
        QsciScintilla* ed = panel.editor();
        ed->setSelection(0, 1, 0, 5);
        // Styles everything up front; the switches below change the colours of styles already
        // given out, so the text needs no new styling.
        styleAll(ed);
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETSTYLEAT, 1UL), long(highlight::Scope::Literal));

        // Going back to dark at the end shows that the light theme leaves nothing behind.
        for (const bool isDark : {true, false, true}) {
            panel.setDarkMode(isDark);
            const highlight::Theme& theme = *reinterpret_cast<const highlight::Theme*>(isDark ? dark : light);
            QCOMPARE(&panel.theme(), &theme);
            const auto background = *theme.root().background;
            QCOMPARE(sciColour(ed->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT)), background);
            // Style 0 belongs to text without a scope. It is checked beside the default style
            // because Scintilla keeps colours for each style separately, and changing one does not
            // change the other.
            QCOMPARE(sciColour(ed->SendScintilla(Sci::SCI_STYLEGETBACK, 0UL)), background);
            QCOMPARE(sciColour(ed->SendScintilla(Sci::SCI_STYLEGETFORE, 0UL)), *theme.root().foreground);
            QCOMPARE(sciColour(ed->SendScintilla(Sci::SCI_GETCARETFORE)), *theme.root().foreground);
            QCOMPARE(sciColour(ed->SendScintilla(Sci::SCI_STYLEGETFORE, long(highlight::Scope::Literal))),
                     *theme.find("literal")->foreground);
            QCOMPARE(panel.text(), QStringLiteral("[true, \"s\"]"));
            QCOMPARE(ed->selectedText(), QStringLiteral("true"));
            // The widget really paints the root background.
            const QImage shot = ed->viewport()->grab().toImage();
            // Two pixels in from the bottom right corner lies far from the one short line of text,
            // so only background can be there. The mask drops the alpha byte, which the theme
            // colour does not have.
            QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2).rgb() & 0xFFFFFF, background);
        }
    }

    void layoutSettings()
    {
        CodePanelConfig config = jsonConfig(true);
        config.accessibleName = QStringLiteral("Response body");
        CodePanel panel(config);
        panel.show();
        QsciScintilla* ed = panel.editor();
        QCOMPARE(ed->accessibleName(), QStringLiteral("Response body"));
        // Scintilla reserves width for some margins unless told otherwise, so each one is checked
        // for zero.
        for (int margin = 0; margin < 5; ++margin) QCOMPARE(ed->marginWidth(margin), 0);
        QCOMPARE(ed->wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETMARGINLEFT), 0L);
        // 12 logical pixels, given to Scintilla in points.
        const double points = ed->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, 0UL) / 100.0;
        // The size comes in hundredths of a point, and a point is 1/72 inch. At 96 dpi, 12 pixels
        // are 9 points, stored as 900: 900 / 100 * 96 / 72 gives 12 again. Rounding absorbs what
        // other resolutions lose.
        QCOMPARE(qRound(points * ed->logicalDpiY() / 72.0), 12);
        char family[256] = {};
        ed->SendScintilla(Sci::SCI_STYLEGETFONT, 0UL, static_cast<void*>(family));
        QCOMPARE(QString::fromUtf8(family), QApplication::font().family());
    }

    void stylesOnlyWhatIsShown()
    {
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QByteArray big;
        // A line is 43 bytes, so the text is 4.3 MB and the limit of one hundredth below is 43,000
        // bytes or 1000 lines, far more than a panel 200 pixels high can show.
        for (int i = 0; i < 100000; ++i) big += "  {\"key\": \"value\", \"n\": 12.5, \"ok\": true},\n";
        QSignalSpy statesFound(&panel, &CodePanel::lineStatesFound);
        panel.setUtf8Text(big);
        QTRY_VERIFY(!panel.isLoading());
        // repaint() paints before it returns, so the visible lines are styled by the time they are
        // read.
        panel.editor()->viewport()->repaint();
        QTRY_COMPARE_WITH_TIMEOUT(statesFound.count(), 1, 20000);
        const long styled = panel.editor()->SendScintilla(Sci::SCI_GETENDSTYLED);
        QVERIFY(styled > 0);
        QVERIFY2(styled < big.size() / 100, qPrintable(QString::number(styled)));

        // Jumping to the end styles what is shown at once, from the line states found after loading; the text
        // jumped over is styled in idle time, never all at once in one paint.
        panel.editor()->SendScintilla(Sci::SCI_DOCUMENTEND);
        panel.editor()->viewport()->repaint();
        const long last = big.size() - 5;  // the "u" of the final "true"
        QCOMPARE(panel.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(last)),
                 long(highlight::Scope::Literal));
        // The "k" of "key" halfway down, styled like the first one once idle styling got there.
        const auto middle = static_cast<unsigned long>(50000 * (big.indexOf('\n') + 1) + 4);
        const long key = panel.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, 4UL);
        QVERIFY(key != 0);
        // Must be read before the event loop runs again. Style 0 here proves the jump did not
        // style its way through the middle; the wait on the next line then lets idle styling reach
        // it.
        QCOMPARE(panel.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, middle), 0L);
        QTRY_COMPARE_WITH_TIMEOUT(panel.editor()->SendScintilla(Sci::SCI_GETSTYLEAT, middle), key, 30000);
    }

    void jumpStylesTheViewAtOnceLikeAFullPass_data()
    {
        QTest::addColumn<bool>("dart");
        QTest::addColumn<int>("editAt");  // per mille of the lines (1000: the second line shown), -1 for no edit
        QTest::addColumn<bool>("waitForStates");
        QTest::addColumn<bool>("written");  // made by a writer whose pieces end inside lines
        QTest::newRow("JSON") << false << -1 << true << false;
        QTest::newRow("Dart, strings and comments over many lines") << true << -1 << true << false;
        QTest::newRow("Dart, written in pieces") << true << -1 << true << true;
        QTest::newRow("Dart, edit in the text jumped over") << true << 500 << true << false;
        QTest::newRow("Dart, edit on the screen jumped to") << true << 1000 << true << false;
        QTest::newRow("Dart, jump as soon as shown") << true << -1 << false << false;
        QTest::newRow("Dart, edit as soon as shown, then jump") << true << 0 << false << false;
    }

    // Jumps to the end of a text of about 3 MB and compares the styles in view with a full pass,
    // then waits for the skipped part and compares the whole text. Rows that wait for the line
    // states demand the right styles on the first paint; the others accept them later, since the
    // states may still be missing when the jump comes.
    void jumpStylesTheViewAtOnceLikeAFullPass()
    {
        QFETCH(bool, dart);
        QFETCH(int, editAt);
        QFETCH(bool, waitForStates);
        QFETCH(bool, written);
        CodePanelConfig config = jsonConfig(false);
        if (dart) config.language = code_panel::Language::Dart;
        CodePanel panel(config);
        panel.resize(400, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QByteArray big = dart ? QByteArray() : QByteArray("[\n");
        for (int i = 0; big.size() < 3 * 1024 * 1024; ++i) {
            // Comments and strings run over line ends, so a line in the middle cannot be styled
            // rightly without the state it starts in. The quoted brace inside the interpolation
            // must not be taken for its end.
            big += dart ? QByteArray("/* a comment\n   over lines */ var s") + QByteArray::number(i) +
                              " = '''one\n  ${x + '}'} two\n''' + \"\\$y\";\n"
                        : QByteArray("  {\"k\": [1, \"v\\n\", {\"n\": null}]},\n");
        }
        if (!dart) big += "  0\n]\n";
        QSignalSpy statesFound(&panel, &CodePanel::lineStatesFound);
        if (written) {
            // The lambdas hold their own copies of the text, so the writer does not depend on the
            // local variable, which an edit below changes.
            panel.setUtf8Writer(
                [big](const std::function<void(QByteArrayView)>& sink, const async::CancelToken&) {
                    for (qsizetype at = 0; at < big.size(); at += 100'000)
                        sink(QByteArrayView(big.constData() + at, std::min<qsizetype>(100'000, big.size() - at)));
                    return true;
                },
                [big] { return big; });
        } else {
            panel.setUtf8Text(big);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), 20000);
        QsciScintilla* ed = panel.editor();
        auto* lexer = qobject_cast<code_panel::HighlightLexer*>(ed->lexer());
        QVERIFY(lexer);
        ed->viewport()->repaint();
        if (editAt == 0) {
            // An edit while the states are still being worked out makes them stale: they must not be taken.
            ed->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "/* ");
            ed->viewport()->repaint();
            // Keeps the local text as long as the document, because the ranges compared below are
            // measured with its size.
            big.prepend("/* ");
        }
        if (waitForStates) QTRY_COMPARE_WITH_TIMEOUT(statesFound.count(), 1, 20000);

        const auto styles = [&](long from, long to) {
            QByteArray out;
            for (long i = from; i < to; ++i)
                out += char(ed->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
            return out;
        };
        // Reads the panel's current text on each call, so calling it again after an edit gives the
        // styles for the edited text. Copying the scopes out as bytes relies on a scope being one
        // byte wide.
        const auto fullPass = [&] {
            const QByteArray bytes = panel.text().toUtf8();
            std::vector<highlight::Scope> expected(std::size_t(bytes.size()));
            highlight::Highlighter(config.language)
                .highlight(std::string_view(bytes.constData(), std::size_t(bytes.size())), highlight::kInitialState,
                           expected.data());
            return QByteArray(reinterpret_cast<const char*>(expected.data()), bytes.size());
        };
        const QByteArray expected = fullPass();
        if (written) {
            // Just after a place where a piece ended inside a line, far below the styled top, the view is styled
            // from that line's state.
            for (unsigned long cut : {1'200'000UL}) {
                const long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, cut) + 1;
                ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, line);
                ed->viewport()->repaint();
                const long from = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
                const long to = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 3));
                QCOMPARE(styles(from, to), expected.mid(from, to - from));
            }
        }

        ed->SendScintilla(Sci::SCI_DOCUMENTEND);
        ed->viewport()->repaint();
        const long shown = ed->SendScintilla(
            Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)));
        // Makes sure the jump really went far; otherwise the styles from the top could make the
        // comparison pass.
        QVERIFY(shown > big.size() / 2);
        if (waitForStates) {
            QCOMPARE(styles(shown, big.size()), expected.mid(shown));
        } else {
            // Styled by Scintilla's own pass from the top or at once from the states when they arrive.
            const auto styledView = [&] {
                // Each attempt paints again, because styles are filled in when the view is drawn
                // and reading them alone would not ask for any.
                ed->viewport()->repaint();
                return styles(shown, big.size());
            };
            QTRY_COMPARE_WITH_TIMEOUT(styledView(), expected.mid(shown), 30000);
        }
        if (waitForStates)
            QVERIFY2(lexer->deferredBytes() > big.size() / 2, qPrintable(QString::number(lexer->deferredBytes())));

        if (editAt > 0) {
            // Opens a comment that runs to the end of the text: every style after it changes.
            const long line = editAt == 1000 ? ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) + 1
                                             : ed->SendScintilla(Sci::SCI_GETLINECOUNT) * editAt / 1000;
            const long at = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            ed->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), "/* ");
            ed->viewport()->repaint();
        }
        // The skipped text has to be finished by idle styling alone; the call after it only
        // completes what lies beyond the styled end.
        QTRY_COMPARE_WITH_TIMEOUT(lexer->deferredBytes(), std::int64_t(0), 30000);
        ed->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(ed->SendScintilla(Sci::SCI_GETENDSTYLED)),
                          -1L);
        const QByteArray now = fullPass();
        const QByteArray got = styles(0, long(now.size()));
        // Compares by hand and fails once at the first difference, which gives its position and
        // avoids millions of QCOMPARE calls.
        for (qsizetype i = 0; i < now.size(); ++i) {
            if (got[i] != now[i]) QFAIL(qPrintable(QStringLiteral("byte %1 of %2 differs").arg(i).arg(now.size())));
        }
    }

    void editsRestyleLikeAFullPass()
    {
        CodePanelConfig config = jsonConfig(false);
        config.language = code_panel::Language::Dart;
        CodePanel panel(config);
        panel.resize(400, 200);
        panel.show();
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("class A%1 { String s = 'x ${y} $z'; /* c */ int n = %1; }\n").arg(i);
        panel.setText(text);
        QsciScintilla* ed = panel.editor();
        styleAll(ed);
        // Edits that open and close strings and comments spanning many lines, each followed by restyling only
        // from where Scintilla marks the text unstyled, as when the user types and scrolls.
        const char* edits[] = {"/*", "'''", "*/", "\"", "${", "'''", "}"};
        int line = 7;
        for (const char* edit : edits) {
            line = (line * 37) % 290;
            const long at = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + 11;
            ed->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit);
            const auto styledUpTo = static_cast<unsigned long>(ed->SendScintilla(Sci::SCI_GETENDSTYLED));
            // The unstyled part must begin no later than the edit. If it began after it, the
            // restyling below would skip the inserted characters.
            QVERIFY(styledUpTo <= static_cast<unsigned long>(at));
            ed->SendScintilla(Sci::SCI_COLOURISE, styledUpTo, -1L);

            const QByteArray bytes = panel.text().toUtf8();
            std::vector<highlight::Scope> expected(std::size_t(bytes.size()));
            highlight::Highlighter(highlight::Language::Dart)
                .highlight(std::string_view(bytes.constData(), std::size_t(bytes.size())), highlight::kInitialState,
                           expected.data());
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (ed->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) !=
                    long(expected[std::size_t(i)]))
                    QFAIL(qPrintable(QStringLiteral("after inserting %1 at line %2: byte %3 differs")
                                         .arg(QString::fromUtf8(edit))
                                         .arg(line)
                                         .arg(i)));
            }
        }
    }

    void largeTextLoadsInTheBackgroundAndEndsExact_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only viewer") << true;
        QTest::newRow("editable input") << false;
    }

    void largeTextLoadsInTheBackgroundAndEndsExact()
    {
        QFETCH(bool, readOnly);
        CodePanel panel(jsonConfig(readOnly));
        panel.resize(400, 200);
        panel.show();
        QsciScintilla* ed = panel.editor();
        panel.setText(QStringLiteral("[1]"));
        const QByteArray big = numberedJson(4 * 1024 * 1024, "a");
        // Created before the text is set, so the signal cannot be missed.
        QSignalSpy finished(&panel, &CodePanel::loadFinished);
        panel.setUtf8Text(big);
        // Checked without running the event loop in between, so the load cannot have finished yet.
        QVERIFY(panel.isLoading());
        // Meanwhile the old text is gone, the new one is what the panel answers, and nobody can type.
        QCOMPARE(panel.text().toUtf8(), big);
        QVERIFY(ed->isReadOnly());
        ed->setFocus();
        QTest::keyClicks(ed, QStringLiteral("xy"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QVERIFY(!panel.isLoading());
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETLENGTH), long(big.size()));
        const auto* shown = static_cast<const char*>(ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        // The lengths were compared just before, so this never reads past the end. Comparing raw
        // bytes catches a piece that was lost, doubled or put in the wrong place, which equal
        // lengths would hide.
        QVERIFY(std::memcmp(shown, big.constData(), std::size_t(big.size())) == 0);

        // The panel's own rules are back: edits only where allowed, and setting text never calls the handler.
        QCOMPARE(ed->isReadOnly(), readOnly);
        QStringList seen;
        // Keeps three characters instead of the whole 4 MB. The text starts with a bracket and a
        // newline, so a typed z gives "z[" and the newline.
        panel.setChangeHandler([&](const QString& text) { seen << text.left(3); });
        ed->setCursorPosition(0, 0);
        QTest::keyClicks(ed, QStringLiteral("z"));
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETLENGTH), long(big.size()) + (readOnly ? 0 : 1));
        QCOMPARE(seen, readOnly ? QStringList() : QStringList{QStringLiteral("z[\n")});
    }

    void newestTextWinsOverALoadUnderWay_data()
    {
        QTest::addColumn<int>("secondSize");
        QTest::newRow("large after large") << 3 * 1024 * 1024;
        QTest::newRow("small after large") << 100;
    }

    void newestTextWinsOverALoadUnderWay()
    {
        QFETCH(int, secondSize);
        CodePanel panel(jsonConfig(true));
        panel.show();
        const QByteArray first = numberedJson(6 * 1024 * 1024, "first");
        const QByteArray second = numberedJson(std::size_t(secondSize), "second");
        QSignalSpy finished(&panel, &CodePanel::loadFinished);
        panel.setUtf8Text(first);
        panel.setUtf8Text(second);
        QCOMPARE(panel.text().toUtf8(), second);
        if (panel.isLoading()) QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        // The first load's completion, whenever it comes, changes nothing.
        QTest::qWait(300);
        QVERIFY(!panel.isLoading());
        // A text below the stepwise limit is set at once and sends no signal, so the small row
        // expects none. The large row expects one and not two: the load that was replaced must not
        // report.
        QCOMPARE(finished.count(), secondSize >= CodePanel::kStepwiseLoadBytes ? 1 : 0);
        QCOMPARE(panel.editor()->SendScintilla(Sci::SCI_GETLENGTH), long(second.size()));
        QCOMPARE(panel.text().toUtf8(), second);
        QVERIFY(panel.editor()->isReadOnly());
    }

    void destroyedWhileLoading()
    {
        const QByteArray big = numberedJson(8 * 1024 * 1024, "gone");
        // The different waits let the load get a different distance before the panel is destroyed.
        for (int wait : {0, 5, 30}) {
            auto panel = std::make_unique<CodePanel>(jsonConfig(true));
            panel->setUtf8Text(big);
            QTest::qWait(wait);
            panel.reset();
        }
        QTest::qWait(200);  // any late completion must find nothing to touch
    }

    void writtenTextEndsExact_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("writerFails");
        QTest::addColumn<bool>("uncoloured");
        QTest::addColumn<bool>("shortened");
        QTest::addColumn<bool>("sizeTold");  // the writer's text size is told, not measured by writing
        const QByteArray lines = numberedJson(4 * 1024 * 1024, "w");
        // 3,000,004 bytes without a newline, so the text counts as one long line.
        const QByteArray longLine = QByteArray("[\"") + QByteArray(3'000'000, 'x') + "\"]";
        QTest::newRow("written in pieces, coloured") << lines << false << false << false << false;
        QTest::newRow("written in pieces, its size told") << lines << false << false << false << true;
        QTest::newRow("a writer that fails: the whole text instead") << lines << true << false << false << false;
        QTest::newRow("a long line: the whole text, shortened") << longLine << false << false << true << false;
        QTest::newRow("a long line told: the whole text, shortened") << longLine << false << false << true << true;
        QTest::newRow("from 32 MB on, without colours")
            << numberedJson(std::size_t(CodePanel::kUncolouredBytes) + 1000, "u") << false << true << false << false;
    }

    void writtenTextEndsExact()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, writerFails);
        QFETCH(bool, uncoloured);
        QFETCH(bool, shortened);
        QFETCH(bool, sizeTold);
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 200);
        panel.show();
        panel.setText(QStringLiteral("[1]"));
        QSignalSpy finished(&panel, &CodePanel::loadFinished);
        int wholeAsked = 0;
        // Takes three functions: one writes the text in pieces, one returns it whole, and one may
        // tell its size beforehand.
        panel.setUtf8Writer(
            [&text, writerFails](const std::function<void(QByteArrayView)>& sink, const async::CancelToken&) {
                for (qsizetype at = 0; at < text.size(); at += 100'000)
                    sink(QByteArrayView(text.constData() + at, std::min<qsizetype>(100000, text.size() - at)));
                // A failing writer has already delivered every piece by now, so the panel must
                // throw away what it received and ask for the whole text.
                return !writerFails;
            },
            [&] {
                ++wholeAsked;
                return text;
            },
            [&text, sizeTold]() -> std::optional<CodePanel::TextSize> {
                if (!sizeTold) return std::nullopt;
                // The longest line in bytes, without its newline; it lets the panel see that a
                // line needs shortening before anything is written.
                qsizetype longest = 0;
                for (const QByteArray& line : text.split('\n')) longest = std::max(longest, line.size());
                return CodePanel::TextSize{text.size(), longest};
            });
        QVERIFY(panel.isLoading());
        QVERIFY(panel.editor()->isReadOnly());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        // The whole text is asked for once when the writer fails or a line must be shortened,
        // otherwise not at all. Checked before panel.text() below, so only the load itself can
        // have asked.
        QCOMPARE(wholeAsked, writerFails || shortened ? 1 : 0);
        QCOMPARE(panel.isShortened(), shortened);
        QCOMPARE(panel.isUncoloured(), uncoloured);
        QsciScintilla* ed = panel.editor();
        if (!shortened) {
            QCOMPARE(ed->SendScintilla(Sci::SCI_GETLENGTH), long(text.size()));
            const auto* shown = static_cast<const char*>(ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
            QVERIFY(std::memcmp(shown, text.constData(), std::size_t(text.size())) == 0);
        }
        QVERIFY(panel.text().toUtf8() == text);
        // Coloured texts get their colours on screen; a text without colours is drawn in the plain one.
        if (uncoloured) {
            // Time for styling to happen by mistake. Position 3 is the quote that opens the first
            // key, which gets a colour in the coloured rows.
            QTest::qWait(100);
            QCOMPARE(ed->SendScintilla(Sci::SCI_GETSTYLEAT, 3UL), 0L);
        } else {
            QTRY_VERIFY(ed->SendScintilla(Sci::SCI_GETSTYLEAT, 3UL) != 0);
        }
        // A newer text wins over a written one that is still loading.
        panel.setUtf8Writer(
            [&text](const std::function<void(QByteArrayView)>& sink, const async::CancelToken&) {
                sink(QByteArrayView(text));
                return true;
            },
            [&text] { return text; });
        panel.setText(QStringLiteral("[2]"));
        QTest::qWait(300);
        QCOMPARE(panel.text(), QStringLiteral("[2]"));
        // The colourless state belongs to the text and not to the panel: a small text after a huge
        // one is coloured again.
        QVERIFY(!panel.isUncoloured());
    }

    // A huge written text shows its first lines, drawn as the whole text will be, while the rest loads; the whole
    // text then takes their place, unless a newer text came meanwhile.
    void firstScreenComesFirst_data()
    {
        QTest::addColumn<bool>("newerText");
        QTest::addColumn<bool>("uncoloured");
        QTest::newRow("the whole text follows") << false << false;
        QTest::newRow("a newer text meanwhile") << true << false;
        QTest::newRow("from 32 MB on, drawn without colours from the start") << false << true;
    }
    void firstScreenComesFirst()
    {
        QFETCH(bool, newerText);
        QFETCH(bool, uncoloured);
        const qsizetype bytes = uncoloured ? CodePanel::kUncolouredBytes : CodePanel::kFirstScreenFromBytes;
        const QByteArray text = numberedJson(std::size_t(bytes) + 500'000, "f");
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy firstScreen(&panel, &CodePanel::firstScreenShown);
        QSignalSpy finished(&panel, &CodePanel::loadFinished);
        // The filling run stops after its first piece until the test lets it go on.
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto runs = std::make_shared<std::atomic<int>>(0);
        panel.setUtf8Writer(
            [text, release, runs](const std::function<void(QByteArrayView)>& sink, const async::CancelToken& token) {
                // The writer is run twice: first for the opening lines, then to fill the whole
                // text. Only the second run is held, so the first screen can be inspected for as
                // long as needed.
                const bool filling = ++*runs == 2;
                for (qsizetype at = 0; at < text.size(); at += 1'000'000) {
                    if (token.isCancelled()) return false;
                    sink(QByteArrayView(text.constData() + at, std::min<qsizetype>(1'000'000, text.size() - at)));
                    // Gives up after 3000 waits of 10 ms, about 30 seconds, so a failed test does
                    // not leave the writer waiting forever. A cancel ends the wait at once.
                    for (int waited = 0; filling && !*release && !token.isCancelled() && waited < 3000; ++waited)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return true;
            },
            [text] { return text; },
            [text]() -> std::optional<CodePanel::TextSize> {
                // The lines are under 20 bytes each, so 100 is a generous bound that still tells
                // the panel nothing needs shortening.
                return CodePanel::TextSize{text.size(), 100};
            });
        QTRY_COMPARE_WITH_TIMEOUT(firstScreen.count(), 1, 10000);
        QVERIFY(panel.isShowingFirstScreen());
        QVERIFY(panel.isLoading());
        QsciScintilla* ed = panel.editor();
        const long shownLength = ed->SendScintilla(Sci::SCI_GETLENGTH);
        QVERIFY(shownLength > 0 && shownLength <= CodePanel::kFirstScreenBytes);
        const auto* shown = static_cast<const char*>(ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        QVERIFY(std::memcmp(shown, text.constData(), std::size_t(shownLength)) == 0);
        // The shown part ends at a line end, so no half line is on screen that would change when
        // the rest arrives.
        QCOMPARE(shown[shownLength - 1], '\n');
        QVERIFY(ed->isReadOnly());
        if (uncoloured) {
            QTest::qWait(100);
            QCOMPARE(ed->SendScintilla(Sci::SCI_GETSTYLEAT, 3UL), 0L);
        } else {
            QTRY_VERIFY(ed->SendScintilla(Sci::SCI_GETSTYLEAT, 3UL) != 0);
        }
        // Set while the filling run is still held, so the old load is certainly unfinished when
        // the newer text takes over.
        if (newerText) panel.setText(QStringLiteral("[2]"));
        *release = true;
        if (newerText) {
            QTest::qWait(300);
            // The abandoned load must not report, and the small new text is set at once without a
            // signal, so the count stays 0.
            QCOMPARE(finished.count(), 0);
            QCOMPARE(panel.text(), QStringLiteral("[2]"));
            QVERIFY(!panel.isShowingFirstScreen());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(!panel.isShowingFirstScreen());
        QCOMPARE(ed->SendScintilla(Sci::SCI_GETLENGTH), long(text.size()));
        QCOMPARE(firstScreen.count(), 1);
        QCOMPARE(panel.isUncoloured(), uncoloured);
    }

    void longLineIsShownShortAndCopiedWhole_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("one 50 MB line, loaded in the background")
            << QByteArray() << QByteArray("[\"") + QByteArray(50'000'000 - 4, 'a') + "\"]" << QByteArray();
        QTest::newRow("a 30 kB line between short ones")
            << QByteArray("{\n  \"a\": 1,\n") << QByteArray("  \"b\": \"") + QByteArray(30'000, 'b') + "\""
            << QByteArray("\n}\n");
        // Two-byte characters all along: the cut must not split one.
        QString accents(15'000, QChar(0xE9));
        QTest::newRow("multi-byte characters at the cut") << QByteArray("[\n") << accents.toUtf8() << QByteArray("\n]");
    }

    void longLineIsShownShortAndCopiedWhole()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, after);
        const QByteArray full = before + line + after;
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 200);
        panel.show();
        panel.setUtf8Text(full);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), 30000);
        QVERIFY(panel.isShortened());
        QsciScintilla* ed = panel.editor();
        // The long line is cut at a character boundary and says how many characters it hides.
        const long shownLength = ed->SendScintilla(Sci::SCI_GETLENGTH);
        QVERIFY2(shownLength < before.size() + after.size() + 2 * ShortenedText::kShownLineBytes,
                 qPrintable(QString::number(shownLength)));
        const QString lineText = QString::fromUtf8(line);
        // Decodes just the shown bytes to count their characters. With 10,000 bytes shown, the
        // accents row shows 5000 characters and its note says 10,000 more, with the comma of the
        // English locale.
        const qsizetype shownChars = QString::fromUtf8(line.left(ShortenedText::kShownLineBytes)).size();
        const QString expectedNote = QStringLiteral(" \u2026 %1 more characters (full text kept for copy and save)")
                                         .arg(QLocale(QLocale::English).toString(lineText.size() - shownChars));
        // Lines count from 0, so the number of newlines before the long line is its index: 2 in
        // the 30 kB row.
        const int lineNumber = int(before.count('\n'));
        QString shownLine = ed->text(lineNumber);
        if (shownLine.endsWith(QLatin1Char('\n'))) shownLine.chop(1);
        QVERIFY2(shownLine.endsWith(expectedNote), qPrintable(shownLine.right(100)));
        QVERIFY(lineText.startsWith(shownLine.left(shownLine.size() - expectedNote.size())));
        // A cut through the middle of a character would decode to the replacement character.
        QVERIFY(!shownLine.contains(QChar::ReplacementCharacter));
        // The panel still answers the full text, and copying everything gives all of it.
        QCOMPARE(panel.text().toUtf8(), full);
        ed->selectAll();
        ed->copy();
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), full);
        // A selection from inside the note to the next line holds the rest of the long line.
        if (!after.isEmpty()) {
            // Starts three characters before the end of the note and ends after the first
            // character of the next line. What is copied starts at the first hidden byte and ends
            // with the newline and that character; the note's own words never reach the clipboard.
            ed->setSelection(lineNumber, int(shownLine.size() - 3), lineNumber + 1, 1);
            ed->copy();
            QCOMPARE(QApplication::clipboard()->text().toUtf8(),
                     line.mid(ShortenedText::kShownLineBytes) + after.left(2));
        }
    }

    void shortenedRangesMapToTheFullText_data()
    {
        // Full text: "ab\n" + 30000 x "x" + "\ncd"; shown: "ab\n" + 10000 x "x" + note + "\ncd".
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("fullFrom");
        QTest::addColumn<int>("fullTo");
        const int note = int(ShortenedText::noteFor(20000).size());
        // The first position after the note in the shown text: 3 bytes for "ab" and its newline,
        // 10000 shown bytes, then the note. It matches 30003 in the full text, so positions from
        // here on are shifted by 30003 - afterNote.
        const int afterNote = 3 + 10000 + note;
        QTest::newRow("before the long line") << 0 << 2 << 0 << 2;
        QTest::newRow("inside the shown part") << 5 << 10 << 5 << 10;
        QTest::newRow("ending inside the note takes the whole line") << 3 << afterNote - 1 << 3 << 30003;
        // Starts two bytes into the note, at 10005, yet maps back to 10003, where the hidden part
        // begins, and so yields all 20,000 hidden bytes.
        QTest::newRow("starting inside the note takes what it hides") << 10003 + 2 << afterNote << 10003 << 30003;
        QTest::newRow("after the long line") << afterNote + 1 << afterNote + 3 << 30004 << 30006;
    }

    void shortenedRangesMapToTheFullText()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, fullFrom);
        QFETCH(int, fullTo);
        const QByteArray full = QByteArray("ab\n") + QByteArray(30000, 'x') + "\ncd";
        const ShortenedText text(full);
        QVERIFY(text.isShortened());
        QCOMPARE(text.shown().size(), 3 + 10000 + ShortenedText::noteFor(20000).size() + 3);
        QCOMPARE(text.fullRange(from, to), full.mid(fullFrom, fullTo - fullFrom));
        // Short lines only: the shown text is the full one, not a copy.
        const ShortenedText plain(QByteArray("[1,\n2]"));
        QVERIFY(!plain.isShortened());
        QCOMPARE(plain.shown(), plain.full());
    }

    void editablePanelTakesNoEditsWhileShortened()
    {
        CodePanel panel(jsonConfig(false));
        panel.show();
        QStringList seen;
        panel.setChangeHandler([&](const QString& text) { seen << text; });
        const QByteArray full = "[\"" + QByteArray(40000, 'z') + "\"]";
        panel.setUtf8Text(full);
        QVERIFY(panel.isShortened());
        QsciScintilla* ed = panel.editor();
        // Editing a shortened text would mix the note into the real content, so the panel refuses
        // edits even though its config allows them.
        QVERIFY(ed->isReadOnly());
        ed->setFocus();
        ed->setCursorPosition(0, 1);
        QTest::keyClicks(ed, QStringLiteral("q"));
        QCOMPARE(panel.text().toUtf8(), full);
        QVERIFY(seen.isEmpty());
        // A text of short lines makes the panel editable again.
        panel.setText(QStringLiteral("[1]"));
        QVERIFY(!panel.isShortened());
        QVERIFY(!ed->isReadOnly());
        ed->setCursorPosition(0, 1);
        QTest::keyClicks(ed, QStringLiteral("2"));
        // The 2 goes in before the 1. A list of exactly one entry also shows that neither setting
        // the text nor the refused key was reported.
        QCOMPARE(seen, QStringList{QStringLiteral("[21]")});
    }

    void deepNestingNeitherCrashesNorStops_data()
    {
        QTest::addColumn<QByteArray>("text");
        constexpr int depth = 1'000'000;
        QTest::newRow("a million nested arrays on one line") << QByteArray(depth, '[') + QByteArray(depth, ']');
        QByteArray perLine;
        // Two bytes for each of the two million lines, reserved at once.
        perLine.reserve(4 * depth);
        for (int i = 0; i < depth; ++i) perLine += "[\n";
        for (int i = 0; i < depth; ++i) perLine += "]\n";
        QTest::newRow("a million nested arrays, one bracket a line") << perLine;
    }

    void deepNestingNeitherCrashesNorStops()
    {
        QFETCH(QByteArray, text);
        CodePanel panel(jsonConfig(true));
        panel.resize(400, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.setUtf8Text(text);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), 30000);
        QsciScintilla* ed = panel.editor();
        ed->viewport()->repaint();
        // The last lines sit below a million open brackets, so styling them needs the deepest
        // nesting to be handled without running out of stack.
        ed->SendScintilla(Sci::SCI_DOCUMENTEND);
        ed->viewport()->repaint();
        QCOMPARE(panel.text().toUtf8(), text);
        // Long lines are cut short; the many short ones are all there.
        QCOMPARE(panel.isShortened(), !text.contains('\n'));
        // One more than the newlines: 2,000,001 lines for the second row, because the text ends
        // with a newline, and 1 for the first.
        QCOMPARE(ed->lines(), int(text.count('\n')) + 1);
    }

    void utf8TextKeepsEveryByte()
    {
        CodePanel panel(jsonConfig(true));
        // The length is given because the text holds a zero byte, where a plain C string would
        // end. The byte C3 followed by 28 is not valid UTF-8, so a detour through QString would
        // replace it and change the length.
        const QByteArray bytes("{\"a\0b\": \"\xC3\x28\"}", 14);
        panel.setUtf8Text(bytes);
        QCOMPARE(panel.editor()->SendScintilla(Sci::SCI_GETLENGTH), long(bytes.size()));
    }

    // Without a screen reader the editor answers role, name and state without QScintilla's text interface, which
    // counts characters from the start of the text at every caret move. A screen reader gets that interface.
    void screenReaderGetsTheTextInterface()
    {
        CodePanelConfig config = jsonConfig(true);
        config.accessibleName = QStringLiteral("Response");
        CodePanel panel(config);
        panel.show();
        panel.setText(QStringLiteral("{\"a\": 1}"));
        QAccessibleInterface* quiet = QAccessible::queryAccessibleInterface(panel.editor());
        QVERIFY(quiet);
        QCOMPARE(quiet->role(), QAccessible::EditableText);
        QCOMPARE(quiet->text(QAccessible::Name), QStringLiteral("Response"));
        QVERIFY(quiet->state().readOnly);
        // Assistive technology is not active yet, so the plain interface is expected, without the
        // costly text part.
        QVERIFY(!quiet->textInterface());
        QVERIFY(quiet->actionInterface());

        QAccessible::setActive(true);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(panel.editor());
        // Switched back before the checks, because a failing QVERIFY returns at once and would
        // leave the setting on for the whole process.
        QAccessible::setActive(false);
        QVERIFY(spoken);
        QVERIFY(spoken->textInterface());
        QCOMPARE(spoken->textInterface()->characterCount(), 8);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Response"));
    }
};

// Needs a full QApplication, since the tests show widgets, use the clipboard and send key presses.
QTEST_MAIN(CodePanelTest)
#include "code_panel_test.moc"
