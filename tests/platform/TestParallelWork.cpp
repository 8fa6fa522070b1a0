/*
 * Runs the parallel loops over small made-up jobs and checks what their bodies left behind. The
 * bodies may run on several threads at once, so they just count, note values or throw, and the
 * comparing is done on the test's own thread after the call has returned. QCOMPARE and QVERIFY
 * leave only the function they stand in, so inside a body they would not end the test. The
 * enumeration is compared with a serial walk over the same choices.
 */
#include "workbench/CombinationEnumerator.h"
#include "platform/ParallelWork.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

// The executor of the parallel passes: every word or index exactly once,
// blocks never split, a failing body reported to the caller instead of
// ending the program.
class TestParallelWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordPassCoversEveryWordOnce_data();
    void wordPassCoversEveryWordOnce();
    void indexPassRunsEveryIndexOnce();
    void failureInABodyReachesTheCaller_data();
    void failureInABodyReachesTheCaller();
    void enumerationMatchesOneThread();
    void failureInAnEnumerationReachesTheCaller();
};

void TestParallelWork::wordPassCoversEveryWordOnce_data()
{
    QTest::addColumn<qint64>("words");
    QTest::addColumn<qint64>("alignWords");
    QTest::newRow("no rows") << qint64(0) << qint64(1);
    QTest::newRow("one word") << qint64(1) << qint64(1);
    QTest::newRow("just over one piece") << qint64(ParallelWork::PieceWords + 1) << qint64(1);
    QTest::newRow("full pool") << qint64((17721088 + 63) / 64) << qint64(1);
    // Neither this size nor the next is a multiple of its block: 100003 = 2083 * 48 + 19 and 50000
    // = 16 * 3000 + 2000. The last range therefore has to end on a short block.
    QTest::newRow("blocks of 48 words") << qint64(100003) << qint64(48);
    QTest::newRow("blocks wider than a piece") << qint64(50000) << qint64(3000);
}

void TestParallelWork::wordPassCoversEveryWordOnce()
{
    QFETCH(qint64, words);
    QFETCH(qint64, alignWords);
    // The trailing () zeroes the counters. They are atomic so that a word handed to two threads at
    // once shows as 2 instead of losing a count.
    std::unique_ptr<std::atomic<int>[]> visits(new std::atomic<int>[size_t(words) + 1]());
    std::atomic<int> misaligned{0};
    ParallelWork::forEachWordChunk(
        words,
        [&](qint64 first, qint64 end) {
            // A range starts on a block border and ends on one, except where it ends at the last
            // word. Empty ranges count as errors too: with 0 words, a call with (0, 0) would be
            // caught here.
            if (first % alignWords != 0 || (end != words && end % alignWords != 0) || first >= end)
                ++misaligned;
            for (qint64 w = first; w < end; ++w)
                ++visits[size_t(w)];
        },
        alignWords);
    QCOMPARE(misaligned.load(), 0);
    for (qint64 w = 0; w < words; ++w)
        QCOMPARE(visits[size_t(w)].load(), 1);
}

void TestParallelWork::indexPassRunsEveryIndexOnce()
{
    constexpr qint64 Count = 5000;
    // Atomics cannot be copied or moved, so the vector gets its final size here and cannot grow
    // later.
    std::vector<std::atomic<int>> visits(Count);
    ParallelWork::forEachIndex(Count, [&](qint64 i) { ++visits[size_t(i)]; });
    for (qint64 i = 0; i < Count; ++i)
        QCOMPARE(visits[size_t(i)].load(), 1);
}

void TestParallelWork::failureInABodyReachesTheCaller_data()
{
    QTest::addColumn<bool>("wordPass");
    QTest::newRow("index pass") << false;
    QTest::newRow("word pass") << true;
}

void TestParallelWork::failureInABodyReachesTheCaller()
{
    QFETCH(bool, wordPass);
    bool caught = false;
    try {
        if (wordPass)
            ParallelWork::forEachWordChunk(200000, [](qint64 first, qint64 end) {
                // Wherever the borders fall, only the range that holds word 150000 throws.
                if (first <= 150000 && 150000 < end)
                    throw std::runtime_error("damaged chunk");
            });
        else
            ParallelWork::forEachIndex(1000, [](qint64 i) {
                if (i == 700)
                    throw std::runtime_error("damaged chunk");
            });
    } catch (const std::runtime_error &error) {
        // The text is compared as well, so an exception of the same type made up on the way would
        // not pass.
        caught = QByteArray(error.what()) == "damaged chunk";
    }
    QVERIFY(caught);
    // The executor still works after a failed pass.
    std::atomic<qint64> sum{0};
    ParallelWork::forEachIndex(100, [&](qint64 i) { sum += i; });
    QCOMPARE(sum.load(), qint64(4950));
}

void TestParallelWork::enumerationMatchesOneThread()
{
    // 33 choose 6 is above the size that is split among threads.
    constexpr int N = 33, M = 6;
    const qint64 total = CombinationEnumerator::binomial(N, M);
    QVERIFY(total >= CombinationEnumerator::ParallelRowThreshold);
    std::vector<uint64_t> seen(size_t(total), 0);
    std::atomic<qint64> visits{0};
    const std::thread::id caller = std::this_thread::get_id();
    bool progressOnCaller = true;
    qint64 lastDone = -1, lastExpected = -1;
    CombinationEnumerator::forEachChoice(
        N, M, 16,
        [&](const int *positions, qint64 rank) {
            // Positions go up to 32, so the shift needs the 64-bit type. The first choice, 0 to 5,
            // gives mask 63; the second, with 6 in place of 5, gives 95.
            uint64_t mask = 0;
            for (int j = 0; j < M; ++j)
                mask |= uint64_t(1) << positions[j];
            // Distinct ranks write distinct elements, so no lock is needed. A rank left out keeps
            // 0, which no mask of six positions equals.
            seen[size_t(rank)] = mask;
            ++visits;
        },
        [&](qint64 done, qint64 expected) {
            // These are plain variables, which is sound only while progress arrives on the calling
            // thread. The flag stays false after one call from elsewhere.
            progressOnCaller = progressOnCaller && std::this_thread::get_id() == caller;
            lastDone = done;
            lastExpected = expected;
        });
    QCOMPARE(visits.load(), total);
    QVERIFY(progressOnCaller);
    // Progress counts rows, not choices: 1107568 choices of 16 rows each make 17721088.
    QCOMPARE(lastDone, total * 16);
    QCOMPARE(lastExpected, total * 16);

    // The ranks of one thread in lexicographic order.
    std::array<int, CombinationEnumerator::MaxChoose> positions{};
    for (int j = 0; j < M; ++j)
        positions[size_t(j)] = j;
    for (qint64 rank = 0; rank < total; ++rank) {
        uint64_t mask = 0;
        for (int j = 0; j < M; ++j)
            mask |= uint64_t(1) << positions[size_t(j)];
        if (seen[size_t(rank)] != mask)
            QFAIL(qPrintable(QStringLiteral("rank %1 has other positions").arg(rank)));
        CombinationEnumerator::detail::advance(positions, N, M, 0);
    }
}

void TestParallelWork::failureInAnEnumerationReachesTheCaller()
{
    bool caught = false;
    try {
        CombinationEnumerator::forEachChoice(33, 6, 16, [](const int *, qint64 rank) {
            // This rank lies inside the 1107568 choices of 33 choose 6, the size the test above
            // shows to be over the threshold.
            if (rank == 900000)
                throw std::runtime_error("no memory for the row");
        });
    } catch (const std::runtime_error &) {
        caught = true;
    }
    QVERIFY(caught);
}

QTEST_GUILESS_MAIN(TestParallelWork)
#include "TestParallelWork.moc"
