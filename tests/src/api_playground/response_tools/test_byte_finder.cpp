/*
 * Runs ByteFinder over small byte arrays and compares the offsets it reports with hand-counted
 * ones. The table test goes through allMatches, which repeats find() until it gives a negative
 * offset. Two further tests cover a text longer than one search slice and a token cancelled
 * beforehand.
 */
#include "src/api_playground/response_tools/byte_finder.h"

#include <QTest>

#include <vector>

class TestByteFinder final : public QObject {
    Q_OBJECT

private slots:
    void findsEveryMatch_data();
    void findsEveryMatch();
    void aMatchAcrossASliceBoundaryIsFound();
    void aCancelledSearchFindsNothing();
};

namespace {

// Continues behind the match just found, so matches do not overlap. The step is the needle's size,
// which is why the needle must not be empty.
std::vector<qsizetype> allMatches(const QByteArray& hay, const ByteFinder& finder)
{
    std::vector<qsizetype> all;
    const async::CancelToken token;
    for (qsizetype at = finder.find(hay, 0, token); at >= 0; at = finder.find(hay, at + finder.needleSize(), token))
        all.push_back(at);
    return all;
}

}  // namespace

void TestByteFinder::findsEveryMatch_data()
{
    QTest::addColumn<QByteArray>("hay");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<std::vector<qsizetype>>("expected");
    const QByteArray cats = R"({"a":"Cat","b":"cat","c":"concat","d":"CAT"})";
    QTest::newRow("any case") << cats << QByteArray("cat") << false << false << std::vector<qsizetype>{6, 16, 29, 39};
    QTest::newRow("needle typed in capitals")
        << cats << QByteArray("CaT") << false << false << std::vector<qsizetype>{6, 16, 29, 39};
    QTest::newRow("match case") << cats << QByteArray("cat") << true << false << std::vector<qsizetype>{16, 29};
    // Offset 29 is the "cat" inside "concat", which starts at 26; the n before it rules it out as
    // a whole word.
    QTest::newRow("whole word") << cats << QByteArray("cat") << false << true << std::vector<qsizetype>{6, 16, 39};
    QTest::newRow("at both ends") << QByteArray("ab-ab") << QByteArray("ab") << true << true
                                  << std::vector<qsizetype>{0, 3};
    // Case folding is for ASCII letters: C3 89 and C3 A9 differ, so the second word at offset 3 is
    // no match.
    QTest::newRow("non-ASCII bytes are compared as they are")
        << QByteArray("\xC3\xA9t\xC3\x89t") << QByteArray("\xC3\xA9t") << false << false << std::vector<qsizetype>{0};
    // The x at offset 2 follows the byte A9, which counts as part of a word. The one at 4 follows
    // a space.
    QTest::newRow("a letter beside non-ASCII is not a whole word")
        << QByteArray("\xC3\xA9x x") << QByteArray("x") << true << true << std::vector<qsizetype>{4};
    QTest::newRow("repeated letters do not overlap")
        << QByteArray("aaaa") << QByteArray("aa") << true << false << std::vector<qsizetype>{0, 2};
    QTest::newRow("longer than the text")
        << QByteArray("ab") << QByteArray("abc") << true << false << std::vector<qsizetype>{};
}

void TestByteFinder::findsEveryMatch()
{
    QFETCH(QByteArray, hay);
    QFETCH(QByteArray, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(std::vector<qsizetype>, expected);
    QCOMPARE(allMatches(hay, ByteFinder(needle, matchCase, wholeWord)), expected);
}

void TestByteFinder::aMatchAcrossASliceBoundaryIsFound()
{
    // The search runs in slices of 8 MiB; a word that straddles the edge of one is still found once.
    constexpr qsizetype edge = 8 * 1024 * 1024;
    QByteArray hay(edge + 64, '.');
    // Overwrites six dots, three on either side of the edge, so the array keeps its length. The
    // dots around it make it a whole word.
    hay.replace(edge - 3, 6, "needle");
    hay.replace(edge + 20, 6, "NEEDLE");
    QCOMPARE(allMatches(hay, ByteFinder("needle", false, true)), (std::vector<qsizetype>{edge - 3, edge + 20}));
}

void TestByteFinder::aCancelledSearchFindsNothing()
{
    async::CancelToken token;
    token.cancel();
    // The needle is right at offset 0, so -1 can come from the cancelled token alone.
    QCOMPARE(ByteFinder("x", true, false).find("x", 0, token), qsizetype(-1));
}

QTEST_APPLESS_MAIN(TestByteFinder)
#include "test_byte_finder.moc"
