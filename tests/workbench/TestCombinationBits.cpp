/*
 * Each test compares a CombinationBits result with the same Boolean rule recomputed row by row.
 * The rules are pure functions of the row number, so a set, its expected value and its reference
 * copy can be worked out separately and still agree. The reference sets are filled one row at a
 * time through bitsOf, apart from the bulk and whole-pass calls under test. Callbacks handed to
 * those passes may run on several threads, so what they count goes into atomics and is checked on
 * the test's own thread once the pass has returned.
 */
#include "workbench/CombinationBits.h"
#include "platform/ParallelWork.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The row sets the filters are written with: the bulk operations, the sets
// built from a test of each row or of each block, and the passes that read a
// set back, on sizes that end inside a word, a block and a piece of a pass.
// Every result is compared row by row with the same rule on plain Booleans,
// and the bits past the last row stay clear.
class TestCombinationBits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its table by name: the slot ending in _data runs first and the
    // test then runs once for each row it added. Renaming one without the other leaves QFETCH
    // without its columns.
    void bulkOperationMatchesEachRow_data();
    void bulkOperationMatchesEachRow();
    void setFromRowsMatchesTheTest_data();
    void setFromRowsMatchesTheTest();
    void setsFromOnePassMatchTheirTests_data();
    void setsFromOnePassMatchTheirTests();
    void readingPassesVisitEveryRowOnce_data();
    void readingPassesVisitEveryRowOnce();
    void testCopyOfAPieceSeesItsRowsInOrder();
};

namespace {

// Patterns with runs, isolated rows, full and empty words.
bool patternA(qint64 row)
{
    // Word 2, rows 128 to 191, is full because 2 % 7 == 2, while word 0 holds just rows 0, 3, 6
    // and so on.
    return row % 3 == 0 || (row / 64) % 7 == 2;
}

bool patternB(qint64 row)
{
    // The periods 5 and 11 differ from 3 and 7 in patternA, so the two patterns meet in all four
    // combinations: row 0 is in both, row 1 only in this one, row 3 only in patternA and row 2 in
    // neither.
    return row % 5 < 2 || (row / 64) % 11 == 4;
}

// Every arrangement of eight marks, so that packing meets each byte value.
bool scattered(qint64 row)
{
    // The unsigned product wraps, which is well defined, and one high bit of it is the mark. The
    // result depends on the row alone, so any thread can recompute it.
    const quint64 mixed = quint64(row) * 0x9E3779B97F4A7C15ull;
    return (mixed >> 61) & 1u;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing. With no rows the
// loop is skipped and the set is empty.
CombinationBits bitsOf(qint64 rows, bool (*rule)(qint64))
{
    CombinationBits bits(rows);
    for (qint64 row = 0; row < rows; ++row)
        bits.set(row, rule(row));
    return bits;
}

// Whether the bits past the last row are clear.
bool tailIsClear(const CombinationBits &bits)
{
    // The word count is rounded up and checked first, because the last word is indexed below: 65
    // rows need (65 + 63) / 64 = 2 words.
    if (bits.wordCount() != (bits.size() + 63) / 64)
        return false;
    // Without a partial word there is no tail to look at. This also covers the empty set, whose
    // last word would have index -1.
    if (bits.size() % 64 == 0)
        return true;
    // Shifting out the used bits leaves the tail alone: with 65 rows the last word is shifted by
    // 1, and the 63 bits that remain must be zero.
    return (bits.words()[bits.wordCount() - 1] >> (bits.size() % 64)) == 0;
}

void addSizes()
{
    QTest::addColumn<qint64>("rows");
    QTest::newRow("no rows") << qint64(0);
    QTest::newRow("one row") << qint64(1);
    QTest::newRow("one short of a word") << qint64(63);
    QTest::newRow("one word") << qint64(64);
    QTest::newRow("a word and one row") << qint64(65);
    QTest::newRow("one short of a block") << RowBlock::Rows - 1;
    QTest::newRow("one block") << RowBlock::Rows;
    QTest::newRow("a block and one row") << RowBlock::Rows + 1;
    // The size is 4114 rows past three pieces, and 4114 = 64 × 64 + 18, so the last word holds 18
    // rows.
    QTest::newRow("pieces ending inside a word") << ParallelWork::PieceWords * 64 * 3 + 4097 + 17;
}

} // namespace

void TestCombinationBits::bulkOperationMatchesEachRow_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QString>("operation");
    const QStringList operations = {QStringLiteral("both"),      QStringLiteral("either"),
                                    QStringLiteral("andNot"),    QStringLiteral("keepWhere"),
                                    QStringLiteral("setWhere"),  QStringLiteral("clearWhere"),
                                    QStringLiteral("flipWhere"), QStringLiteral("invert")};
    const QList<qint64> sizes = {0, 1, 63, 64, 65, RowBlock::Rows - 1, RowBlock::Rows + 1, 3 * RowBlock::Rows + 100};
    // Every operation meets every size, 8 × 8 = 64 cases, each named after both so that a failure
    // says which one it was.
    for (const QString &operation : operations)
        for (qint64 rows : sizes)
            QTest::addRow("%s of %lld rows", qPrintable(operation), rows) << rows << operation;
}

void TestCombinationBits::bulkOperationMatchesEachRow()
{
    QFETCH(qint64, rows);
    QFETCH(QString, operation);
    const CombinationBits a = bitsOf(rows, patternA);
    const CombinationBits b = bitsOf(rows, patternB);
    // The in-place operations share the rule of the one that returns a new set: keepWhere goes
    // with both, setWhere with either, clearWhere with andNot. A name added to the list above
    // needs an entry here too, since calling the empty function that value() gives for an unknown
    // name throws.
    const QHash<QString, std::function<bool(bool, bool)>> rules = {
        {QStringLiteral("both"), [](bool x, bool y) { return x && y; }},
        {QStringLiteral("keepWhere"), [](bool x, bool y) { return x && y; }},
        {QStringLiteral("either"), [](bool x, bool y) { return x || y; }},
        {QStringLiteral("setWhere"), [](bool x, bool y) { return x || y; }},
        {QStringLiteral("andNot"), [](bool x, bool y) { return x && !y; }},
        {QStringLiteral("clearWhere"), [](bool x, bool y) { return x && !y; }},
        {QStringLiteral("flipWhere"), [](bool x, bool y) { return x != y; }},
        {QStringLiteral("invert"), [](bool x, bool) { return !x; }},
    };
    CombinationBits result;
    if (operation == QStringLiteral("both")) {
        result = CombinationBits::both(a, b);
    } else if (operation == QStringLiteral("either")) {
        result = CombinationBits::either(a, b);
    } else if (operation == QStringLiteral("andNot")) {
        result = CombinationBits::andNot(a, b);
    } else {
        // The in-place operations work on a copy, as a is const. The last branch takes any name
        // not matched before it, so a new operation needs its own branch ahead of invert.
        result = a;
        if (operation == QStringLiteral("keepWhere"))
            result.keepWhere(b);
        else if (operation == QStringLiteral("setWhere"))
            result.setWhere(b);
        else if (operation == QStringLiteral("clearWhere"))
            result.clearWhere(b);
        else if (operation == QStringLiteral("flipWhere"))
            result.flipWhere(b);
        else
            result.invert();
    }
    const auto rule = rules.value(operation);
    QCOMPARE(result.size(), rows);
    qint64 expectedCount = 0;
    for (qint64 row = 0; row < rows; ++row) {
        const bool expected = rule(patternA(row), patternB(row));
        // The Boolean adds 0 or 1, which gives a count independent of the one the set reports.
        expectedCount += expected;
        if (result.test(row) != expected)
            QFAIL(qPrintable(QStringLiteral("row %1").arg(row)));
    }
    QCOMPARE(result.count(), expectedCount);
    QVERIFY(tailIsClear(result));
}

void TestCombinationBits::setFromRowsMatchesTheTest_data()
{
    addSizes();
}

void TestCombinationBits::setFromRowsMatchesTheTest()
{
    QFETCH(qint64, rows);
    // Each row is tested once, by the test and by the judge of its block.
    std::unique_ptr<std::atomic<int>[]> tested(new std::atomic<int>[size_t(rows) + 1]());
    const CombinationBits fromRows = CombinationBits::fromRows(rows, [&](qint64 row) {
        ++tested[size_t(row)];
        return scattered(row);
    });
    std::atomic<int> badBlocks{0};
    std::unique_ptr<std::atomic<int>[]> judged(new std::atomic<int>[size_t(rows) + 1]());
    const CombinationBits fromBlocks = CombinationBits::fromBlocks(rows, [&](qint64 first, qint64 count, uint8_t *marks) {
        // A block starts at a multiple of RowBlock::Rows and is full unless it is the last: one
        // block and one row gives (0, Rows) and then (Rows, 1). A mismatch is counted, since a
        // QCOMPARE in here would return from the lambda and not from the test.
        if (first % RowBlock::Rows != 0 || count != std::min(RowBlock::Rows, rows - first))
            ++badBlocks;
        // The marks are indexed from the start of the block, while the rule needs the row in the
        // whole set, hence first + i.
        for (qint64 i = 0; i < count; ++i) {
            ++judged[size_t(first + i)];
            marks[i] = uint8_t(scattered(first + i));
        }
    });
    // Every row set, every row clear: the tail stays clear all the same.
    const CombinationBits all = CombinationBits::fromRows(rows, [](qint64) { return true; });
    const CombinationBits none =
        CombinationBits::fromBlocks(rows, [](qint64, qint64 count, uint8_t *marks) { std::fill_n(marks, count, 0); });

    QCOMPARE(badBlocks.load(), 0);
    QCOMPARE(fromRows.size(), rows);
    QCOMPARE(fromBlocks.size(), rows);
    for (qint64 row = 0; row < rows; ++row) {
        // The bits alone would not show a row tested twice, because the second answer equals the
        // first, so the counters are checked as well.
        if (tested[size_t(row)] != 1 || judged[size_t(row)] != 1)
            QFAIL(qPrintable(QStringLiteral("row %1 tested %2 times, judged %3 times")
                                 .arg(row)
                                 .arg(tested[size_t(row)].load())
                                 .arg(judged[size_t(row)].load())));
        if (fromRows.test(row) != scattered(row) || fromBlocks.test(row) != scattered(row))
            QFAIL(qPrintable(QStringLiteral("row %1").arg(row)));
    }
    QCOMPARE(fromRows, bitsOf(rows, scattered));
    QCOMPARE(fromBlocks, bitsOf(rows, scattered));
    QCOMPARE(all.count(), rows);
    // For zero rows both all() and none() have to be true, as no row contradicts either.
    QVERIFY(all.all());
    QVERIFY(none.none());
    for (const CombinationBits *bits : {&fromRows, &fromBlocks, &all, &none})
        QVERIFY(tailIsClear(*bits));
}

void TestCombinationBits::setsFromOnePassMatchTheirTests_data()
{
    addSizes();
}

void TestCombinationBits::setsFromOnePassMatchTheirTests()
{
    QFETCH(qint64, rows);
    // Element k of the returned array decides the row's bit in set k, so the order of the array is
    // the order of the bindings.
    const auto [a, b] =
        CombinationBits::fromRows<2>(rows, [](qint64 row) { return std::array<bool, 2>{patternA(row), patternB(row)}; });
    // Here marks[k] is the byte array of set k for the current block. The patterns are swapped
    // against the call above and the second set is constant, so mixed up outputs would show.
    const auto [c, d] = CombinationBits::fromBlocks<2>(
        rows, [](qint64 first, qint64 count, const std::array<uint8_t *, 2> &marks) {
            for (qint64 i = 0; i < count; ++i) {
                marks[0][i] = uint8_t(patternB(first + i));
                marks[1][i] = 1;
            }
        });
    QCOMPARE(a, bitsOf(rows, patternA));
    QCOMPARE(b, bitsOf(rows, patternB));
    QCOMPARE(c, bitsOf(rows, patternB));
    QCOMPARE(d, CombinationBits(rows, true));
    for (const CombinationBits *bits : {&a, &b, &c, &d})
        QVERIFY(tailIsClear(*bits));
}

void TestCombinationBits::readingPassesVisitEveryRowOnce_data()
{
    addSizes();
}

void TestCombinationBits::readingPassesVisitEveryRowOnce()
{
    QFETCH(qint64, rows);
    // Full words, empty words, scattered rows and a tail.
    CombinationBits bits = bitsOf(rows, scattered);
    // The order matters where the two rules overlap: word 13 is filled here, as 13 % 3 == 1, and
    // emptied by the next line, as 13 % 5 == 3. Word 1 stays full, word 3 ends empty and word 0
    // stays scattered.
    bits.setWhere(bitsOf(rows, [](qint64 row) { return (row / 64) % 3 == 1; }));
    bits.clearWhere(bitsOf(rows, [](qint64 row) { return (row / 64) % 5 == 3; }));

    std::unique_ptr<std::atomic<int>[]> setVisits(new std::atomic<int>[size_t(rows) + 1]());
    bits.forEachSetRow([&](qint64 row) { ++setVisits[size_t(row)]; });

    std::unique_ptr<std::atomic<int>[]> visits(new std::atomic<int>[size_t(rows) + 1]());
    std::unique_ptr<std::atomic<int>[]> seenSet(new std::atomic<int>[size_t(rows) + 1]());
    // The thread of each row: the rows of a block are all visited on one.
    std::vector<std::thread::id> threadOf(static_cast<size_t>(rows));
    bits.forEachRow([&](qint64 row, bool set) {
        ++visits[size_t(row)];
        seenSet[size_t(row)] = set;
        threadOf[size_t(row)] = std::this_thread::get_id();
    });

    for (qint64 row = 0; row < rows; ++row) {
        // A set row must have been met once by forEachSetRow and a clear row not at all, so the
        // expected count is the bit itself.
        if (visits[size_t(row)] != 1 || setVisits[size_t(row)] != int(bits.test(row))
            || bool(seenSet[size_t(row)].load()) != bits.test(row))
            QFAIL(qPrintable(QStringLiteral("row %1").arg(row)));
        // Each row is compared with the first row of its block: row Rows + 5 with row Rows.
        // Different blocks may share a thread or not.
        if (threadOf[size_t(row)] != threadOf[size_t(row - row % RowBlock::Rows)])
            QFAIL(qPrintable(QStringLiteral("row %1 left its block's thread").arg(row)));
    }
}

void TestCombinationBits::testCopyOfAPieceSeesItsRowsInOrder()
{
    // A test that carries the last row it saw: each copy is one thread's and
    // sees its rows ascending, as a cursor over sorted tickets needs.
    const qint64 rows = ParallelWork::PieceWords * 64 * 6 + 1000;
    std::atomic<int> disorder{0};
    std::atomic<int> copiesUsed{0};
    const CombinationBits odd =
        CombinationBits::fromRows(rows, [&, previous = qint64(-1)](qint64 row) mutable {
            // A negative value marks a copy that has seen no row yet. It may start at any row, but
            // each later row has to follow directly, even from one piece into the next.
            if (previous < 0)
                ++copiesUsed;
            else if (row != previous + 1)
                ++disorder;
            previous = row;
            return row % 2 == 1;
        });
    QCOMPARE(disorder.load(), 0);
    // Seven pieces, one copy for each run of pieces a thread takes.
    QVERIFY(copiesUsed >= 1 && copiesUsed <= 7);
    // Of the rows 0 to rows - 1, rows / 2 are odd, rounded down.
    QCOMPARE(odd.count(), rows / 2);
}

QTEST_GUILESS_MAIN(TestCombinationBits)
#include "TestCombinationBits.moc"
