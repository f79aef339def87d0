/*
 * Checks that highlighting can be resumed at a line start from a saved state and give the same
 * result as one pass over the whole text. A full pass records a scope per byte and a state per
 * line start; random windows of lines are then highlighted again from those states and compared
 * with the matching slice. The same check runs on the corpus texts, on all of them joined, and on
 * malformed or very large input, where scope range and state count are tested too.
 */
#include <QTest>

#include <random>
#include <string>
#include <vector>

#include "corpus.h"
#include "platform/highlight/highlighter.h"

using highlight::Highlighter;
using highlight::Language;
using highlight::LineState;
using highlight::Scope;

namespace {

// lineStates[i] belongs to lineStarts[i]. The first line is in neither list, since it starts from
// kInitialState.
struct Pass {
    std::vector<Scope> scopes;
    std::vector<std::size_t> lineStarts;  // byte offset of every line after the first
    std::vector<LineState> lineStates;    // state at each of those line starts
};

Pass fullPass(Highlighter& highlighter, const std::string& text)
{
    Pass pass;
    pass.scopes.resize(text.size());
    highlighter.highlight(text, highlight::kInitialState, pass.scopes.data(), &pass.lineStates);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Line ends are found here without the highlighter's help, so comparing the two counts
        // later means something. CR LF counts once, at the LF, and a lone CR counts too:
        // "a\r\nb\rc" gives starts 3 and 5.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            pass.lineStarts.push_back(i + 1);
    }
    return pass;
}

bool scopesValid(const std::vector<Scope>& scopes)
{
    for (Scope s : scopes) {
        if (static_cast<int>(s) >= highlight::kScopeCount) return false;
    }
    return true;
}

// Restarts at `count` random lines from their saved states and checks the rest of the text comes out the same.
void checkRestarts(Language language, const std::string& text, int count, unsigned seed)
{
    // The same object does the full pass and the restarts, so saved states go back to the
    // highlighter that produced them.
    Highlighter highlighter(language);
    const Pass pass = fullPass(highlighter, text);
    QCOMPARE(pass.lineStates.size(), pass.lineStarts.size());
    // A text with no line end has no state to restart from, and size() - 1 below would wrap.
    if (pass.lineStarts.empty()) return;
    std::mt19937 rng(seed);
    for (int k = 0; k < count; ++k) {
        const std::size_t line = std::uniform_int_distribution<std::size_t>(0, pass.lineStarts.size() - 1)(rng);
        const std::size_t from = pass.lineStarts[line];
        // Style only a window of lines, as an editor does for what is on screen.
        const std::size_t lastLine = std::min(pass.lineStarts.size() - 1, line + 1 + (rng() % 40));
        const std::size_t to = lastLine > line ? pass.lineStarts[lastLine] : text.size();
        std::vector<Scope> part(to - from);
        std::vector<LineState> states;
        highlighter.highlight(std::string_view(text).substr(from, to - from), pass.lineStates[line], part.data(),
                              &states);
        QVERIFY2(std::equal(part.begin(), part.end(), pass.scopes.begin() + std::ptrdiff_t(from)),
                 qPrintable(QStringLiteral("restart at line %1 differs").arg(line + 1)));
        // The window's own first line is not in states, so states[0] matches the entry at line +
        // 1.
        for (std::size_t s = 0; s < states.size() && line + 1 + s < pass.lineStates.size(); ++s)
            QCOMPARE(states[s], pass.lineStates[line + 1 + s]);
    }
}

}  // namespace

class HighlightHighlighterTest final : public QObject {
    Q_OBJECT

private slots:
    void restartsMatchFullPass_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("json corpus") << int(Language::Json);
        QTest::newRow("dart corpus") << int(Language::Dart);
    }

    void restartsMatchFullPass()
    {
        QFETCH(int, language);
        const auto samples =
            language == int(Language::Json) ? highlight_corpus::jsonSamples() : highlight_corpus::dartSamples();
        // Also as one long document, so states cross many kinds of open strings and comments.
        std::string all;
        unsigned seed = 1;
        for (const auto& sample : samples) {
            checkRestarts(Language(language), sample.text, 5, seed++);
            // The added line end closes the sample's last line but not an open block comment or
            // triple quote, which can run on into the next sample.
            all += sample.text + "\n";
        }
        checkRestarts(Language(language), all, 300, 99);
    }

    void resetForgetsStatesButStaysCorrect()
    {
        Highlighter highlighter(Language::Dart);
        const std::string text = highlight_corpus::generatedClass("A", 2);
        const Pass first = fullPass(highlighter, text);
        highlighter.reset();
        const Pass second = fullPass(highlighter, text);
        QVERIFY(first.scopes == second.scopes);
    }

    void hostileInputEndsAndStaysInRange_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("text");
        std::mt19937 rng(7);
        QByteArray bytes(200000, '\0');
        for (auto& b : bytes) b = char(rng() & 0xFF);
        QByteArray oneLine;
        while (oneLine.size() < 5 * 1024 * 1024) oneLine += "{\"k\": [1, \"v\\\"\", true, 'x${y}' /* c */ r'''] , ";
        QByteArray shortLines;
        // The three kinds of line each open something and close nothing, so unfinished constructs
        // pile up over 200000 lines.
        for (int i = 0; i < 200000; ++i) shortLines += (i % 3 == 0) ? "[\n" : (i % 3 == 1) ? "'${\n" : "/*\n";
        for (int language : {int(Language::Json), int(Language::Dart)}) {
            const char* name = language == int(Language::Json) ? "json" : "dart";
            QTest::addRow("%s random bytes", name) << language << bytes;
            QTest::addRow("%s NUL bytes", name) << language << QByteArray("{\"a\0b\": \0 '\0' /*\0*/ }", 24);
            // Has a lead byte without its continuation, sequences cut short, a backslash right
            // before a lead byte, and 0xFF and 0xFE, which never occur in UTF-8.
            QTest::addRow("%s invalid UTF-8", name) << language
                                                    << QByteArray(
                                                           "\"\xC3\x28 \xE2\x82 \xF0\x90\x80\" "
                                                           "\\\xE2 '\\\xF0' \xFF\xFE");
            QTest::addRow("%s single 5 MB line", name) << language << oneLine;
            QTest::addRow("%s 200000 short lines", name) << language << shortLines;
            QTest::addRow("%s unterminated", name) << language << QByteArray("\"abc\n'''x\n/* y\n${ z\nr\"\"\"");
            QTest::addRow("%s backslash at end", name) << language << QByteArray("'\\");
            QTest::addRow("%s 1 MB of openers", name) << language << QByteArray(1 << 20, '[');
        }
    }

    void hostileInputEndsAndStaysInRange()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, text);
        // The explicit size keeps text after a NUL byte, which a plain C string conversion would
        // drop.
        const std::string s(text.constData(), std::size_t(text.size()));
        Highlighter highlighter{Language(language)};
        Pass pass = fullPass(highlighter, s);
        QVERIFY(scopesValid(pass.scopes));
        QCOMPARE(pass.lineStates.size(), pass.lineStarts.size());
        // Nesting is bounded, so hostile input cannot make the saved states grow without end.
        QVERIFY(highlighter.stateCount() < 300000);
        checkRestarts(Language(language), s, 3, 5);
    }
};

QTEST_GUILESS_MAIN(HighlightHighlighterTest)
#include "highlight_highlighter_test.moc"
