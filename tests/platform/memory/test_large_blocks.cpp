#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "platform/memory/huge_pages.h"

namespace {

// What /proc/self/smaps says of the mapping holding `address`: whether huge pages may back it. Empty when the
// system does not say.
QByteArray hugePagesEligible(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (QByteArray line; !(line = smaps.readLine()).isEmpty();) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.left(space).endsWith(':')) {
            bool ok1 = false;
            bool ok2 = false;
            const auto from = line.left(dash).toULongLong(&ok1, 16);
            const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            inside = ok1 && ok2 && at >= from && at < to;
        } else if (inside && line.startsWith("THPeligible:")) {
            return line.mid(12).trimmed();
        }
    }
    return {};
}

bool hugePagesOnRequest()
{
    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!enabled.open(QIODevice::ReadOnly)) return false;
    const QByteArray mode = enabled.readAll();
    if (!mode.contains("[madvise]") && !mode.contains("[always]")) return false;
    // A process may have them switched off for itself (prctl), as some sandboxes do.
    QFile status(QStringLiteral("/proc/self/status"));
    return !status.open(QIODevice::ReadOnly) || !status.readAll().contains("THP_enabled:\t0");
}

}  // namespace

class TestLargeBlocks : public QObject {
    Q_OBJECT

private slots:
    // A block of many megabytes (an editor's buffer) is one huge pages may back.
    void largeBlocksAreAdvised()
    {
#if defined(__linux__)
        if (!hugePagesOnRequest()) QSKIP("huge pages are switched off on this system");
        const std::size_t bytes = memory::kHugeBlockBytes * 4;
        std::unique_ptr<char[]> block(new char[bytes]);
        // A whole huge page inside the block, away from either end.
        char* middle = block.get() + bytes / 2;
        const QByteArray eligible = hugePagesEligible(middle);
        if (eligible.isEmpty()) QSKIP("this system does not report huge page eligibility");
        QCOMPARE(eligible, QByteArray("1"));
#else
        QSKIP("huge page advice is given on Linux only");
#endif
    }

    void impossibleBlocksFailAsTheyShould()
    {
        // More than any machine has: the C library refuses it.
        volatile std::size_t asked = std::size_t(1) << 62;
        const std::size_t impossible = asked;
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, ::operator delete(::operator new(impossible)));
        void* none = ::operator new(impossible, std::nothrow);
        QVERIFY(none == nullptr);
    }

    void adviceLeavesAnyRangeUsable_data()
    {
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<qsizetype>("bytes");
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(0);
        QTest::newRow("unaligned start, below one huge page after rounding") << qsizetype(1) << qsizetype(2100000);
        QTest::newRow("unaligned, many huge pages") << qsizetype(4097) << qsizetype(memory::kHugeBlockBytes * 2 + 3);
    }
    void adviceLeavesAnyRangeUsable()
    {
        QFETCH(qsizetype, offset);
        QFETCH(qsizetype, bytes);
        std::vector<char> block(std::size_t(offset + bytes + 1), 'x');
        memory::adviseHugePages(block.data() + offset, std::size_t(bytes));
        memory::adviseHugePages(nullptr, std::size_t(bytes));
        QCOMPARE(std::count(block.begin(), block.end(), 'x'), qsizetype(block.size()));
    }
};

QTEST_GUILESS_MAIN(TestLargeBlocks)
#include "test_large_blocks.moc"
