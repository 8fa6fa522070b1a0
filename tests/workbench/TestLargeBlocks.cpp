#include "support/TestHome.h"

#include "workbench/CombinationStore.h"
#include "workbench/LargeBlocks.h"
#include "workbench/MultiPickGenerator.h"

#include <QTest>

#include <cstring>

namespace {

constexpr std::size_t MB = std::size_t(1) << 20;

// Takes a block of `bytes` and writes all of it, as a step does.
void useBlock(std::size_t bytes)
{
    void *block = LargeBlocks::allocate(bytes);
    std::memset(block, 0x5a, bytes);
    LargeBlocks::release(block, bytes);
}

} // namespace

class TestLargeBlocks : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0)); }

    void reserveIsMadeOnceAndTakenByItsSizes()
    {
        // 8 MB and 6 MB are kept; a 1 MB size is too small to keep.
        LargeBlocks::Reserve reserve{8 * MB, 6 * MB - 100, 1 * MB};
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
        LargeBlocks::fillReserves();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        QCOMPARE(LargeBlocks::ready().bytes, 14 * MB);

        useBlock(8 * MB);
        QCOMPARE(LargeBlocks::ready().bytes, 6 * MB);
        // The size as asked, rounded like the reserve's.
        useBlock(6 * MB - 4000);
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
        // A block taken is not made again.
        LargeBlocks::fillReserves();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
    }

    void blocksKeptNeverSitUnderAFreshOne()
    {
        LargeBlocks::Reserve reserve{8 * MB, 6 * MB};
        LargeBlocks::fillReserves();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        // A size the reserve does not hold comes from the system: the kept
        // blocks go back first.
        useBlock(10 * MB);
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
        // Small blocks leave them alone.
        LargeBlocks::Reserve another{12 * MB};
        LargeBlocks::fillReserves();
        useBlock(1 * MB);
        QCOMPARE(LargeBlocks::ready().bytes, 12 * MB);
    }

    void reservePassedByGetsNothing()
    {
        LargeBlocks::Reserve reserve{8 * MB};
        // The step ran before the blocks were made: they would only add.
        useBlock(10 * MB);
        LargeBlocks::fillReserves();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
    }

    void endedReserveGivesItsBlocksBack()
    {
        LargeBlocks::Reserve first{8 * MB};
        LargeBlocks::Reserve second{8 * MB};
        LargeBlocks::fillReserves();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        LargeBlocks::Reserve moved = std::move(second);
        second.reset();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        moved.reset();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(1));
        first = LargeBlocks::Reserve();
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
    }

    void windowsLeaseHasItsFirstStepsBlocksOnceWritten()
    {
        TestHome home;
        // 2,153,536 rows: heads of 16 bits take more than 4 MB.
        QList<int> reds, blues;
        for (int n = 1; n <= 24; ++n)
            reds << n;
        for (int n = 1; n <= 16; ++n)
            blues << n;
        CombinationStore store(home.path());
        CombinationLease lease =
            store.replace(QStringLiteral("zuhe"),
                          MultiPickGenerator::generate(CombinationBallSet::fullTicket(), reds, blues).table);
        QVERIFY(lease.waitForWrites().isEmpty());
        const std::size_t rows = std::size_t(lease.table().rowCount());
        QCOMPARE(rows, std::size_t(2153536));
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        QVERIFY(LargeBlocks::ready().bytes >= rows * 6);

        // The first step's canshu takes its block.
        int32_t *canshu = lease.table().writableCanshu().overwriteAll();
        std::fill(canshu, canshu + rows, 3);
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(1));
        // What the first step did not take goes back with it.
        QVERIFY(lease.commitStep());
        QCOMPARE(LargeBlocks::ready().blocks, std::size_t(0));
        QVERIFY(lease.waitForWrites().isEmpty());
        lease.release();

        // A window that reopens the table gets its blocks too.
        CombinationLease reopened = store.open(QStringLiteral("zuhe"));
        QVERIFY(!reopened.isNull());
        QTRY_COMPARE(LargeBlocks::ready().blocks, std::size_t(2));
        QCOMPARE(reopened.table().canshu().raw(7), 3);
    }
};

QTEST_GUILESS_MAIN(TestLargeBlocks)
#include "TestLargeBlocks.moc"
