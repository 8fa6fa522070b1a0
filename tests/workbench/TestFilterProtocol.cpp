/*
 * Runs the 12~22 filter over small tables and follows what a run leaves behind: the computed value
 * in canshu, the marks in unslt, the undo point in preunslt, the miss count in errnum and the
 * reason text in fliter. A filter run either marks failing rows out or, when counting, leaves the
 * marks alone and adds to errnum. Undo and the inversions build on the state of the run before
 * them, so the order of calls in those tests matters. Further tests take the value function, the
 * reading of bounds and the counting of several filters in one pass by themselves.
 */
#include "support/FilterTestTickets.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/ReasonRenderers.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QTest>

#include <bit>

namespace {

// Tickets named by a letter; their 12~22 counts with every position ticked:
// A 0, B 3, C 6, D 2, E 1.
const QList<QList<int>> Tickets = {
    {1, 2, 3, 4, 5, 6, 9},  {3, 12, 15, 20, 25, 30, 14}, {12, 13, 14, 15, 16, 17, 1},
    {3, 11, 12, 22, 23, 30, 12}, {1, 2, 3, 4, 5, 12, 16},
};
// Row r is shown as the r-th letter, so lettersOf can name the rows of tables of at most five
// rows.
const QString Letters = QStringLiteral("ABCDE");

const FilterEntry &zone2()
{
    return *FilterRegistry::instance().entry(Parameter::Zone2Count);
}

// Leaves the context at its defaults, under which all six red positions count: decisionTable
// expects the full counts 0, 3, 6, 2, 1 without setting any ticks. Tests that want fewer positions
// change the context afterwards.
FilterInputs inputs(bool listMode, bool keep, bool counting, const QString &low, const QString &high,
                    const QString &list = QString())
{
    FilterInputs in;
    in.caption = QStringLiteral("12~22区间");
    in.lowText = low;
    in.highText = high;
    in.listText = list;
    in.listMode = listMode;
    in.keepMode = keep;
    in.counting = counting;
    return in;
}

// Gives the letters in row order, so a set of rows can be compared with a plain string.
QString lettersOf(const CombinationBits &bits)
{
    QString s;
    for (qint64 r = 0; r < bits.size(); ++r)
        if (bits.test(r))
            s += Letters.at(r);
    return s;
}

} // namespace

class TestFilterProtocol : public QObject
{
    Q_OBJECT

private slots:
    // What the program's start does: reasons render from the registered renderers.
    void initTestCase() { ReasonRenderers::registerAll(); }

    // The counts to test against are A 0, B 3, C 6, D 2, E 1. As E is already out, it can appear
    // among the failing letters only in the counting rows. An empty reasonOfB means that B's
    // reason is not checked, not that it must be empty.
    void decisionTable_data()
    {
        QTest::addColumn<bool>("listMode");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("failing");   // letters of the rows that fail
        QTest::addColumn<QString>("reasonOfB"); // B's reason when it fails

        // Row E is out before the run, with a reason of its own.
        QTest::newRow("range keep") << false << true << false << "0" << "2" << "" << "BC"
                                    << "12~22区间大小:3 保留0~2";
        // Both ends belong to the range: 2~3 takes out D with 2 and B with 3.
        QTest::newRow("range exclude") << false << false << false << "2" << "3" << "" << "BD"
                                       << "12~22区间大小:3 排除2~3";
        QTest::newRow("list keep") << true << true << false << "" << "" << "1 2" << "ABC"
                                   << "12~22区间大小:3 保留1 2";
        QTest::newRow("list exclude") << true << false << false << "" << "" << "1 2" << "D" << "";
        // Empty bounds read as 0, which keeps 0~0: A passes with 0, the others fail.
        QTest::newRow("empty bounds keep") << false << true << false << "" << "" << "" << "BCD" << "12~22区间大小:3 保留0~0";
        // The bounds are not swapped. No value lies in 5~2, so keeping it fails all rows still in,
        // and excluding it, in the next row, fails none.
        QTest::newRow("low above high keep") << false << true << false << "5" << "2" << "" << "ABCD"
                                             << "12~22区间大小:3 保留5~2";
        QTest::newRow("low above high exclude") << false << false << false << "5" << "2" << "" << "" << "";
        // A blank list holds no number, so keeping it fails all rows still in. The reason shows
        // the list as typed, here a single blank.
        QTest::newRow("empty list keep") << true << true << false << "" << "" << " " << "ABCD"
                                         << "12~22区间大小:3 保留 ";
        // A comma does not separate: neither 1 nor 2 is taken from this text, so D with its 2
        // stays in.
        QTest::newRow("comma list lists nothing") << true << false << false << "" << "" << "1,2" << "" << "";
        // The fraction is kept, not rounded: D with 2 is below 2.5 and fails, while a bound cut to
        // 2 would let it pass.
        QTest::newRow("fraction bound") << false << true << false << "2.5" << "6" << "" << "AD"
                                        << "";
        QTest::newRow("counting range keep") << false << true << true << "0" << "2" << "" << "BC"
                                             << "12~22区间大小:3 保留0~2";
        // Counting looks at rows that are out as well: E has 1, which is listed, and so it is a
        // miss.
        QTest::newRow("counting list exclude") << true << false << true << "" << "" << "1 2" << "DE" << "";
        QTest::newRow("counting keep all") << false << true << true << "0" << "9" << "" << "" << "";
        // Bounds no 32-bit value reaches.
        QTest::newRow("bounds past 32 bits keep") << false << true << false << "-99999999999" << "99999999999" << ""
                                                  << "" << "";
        QTest::newRow("bounds past 32 bits exclude") << false << false << false << "-99999999999" << "99999999999"
                                                     << "" << "ABCD" << "";
        QTest::newRow("range above 32 bits keep") << false << true << false << "3000000000" << "4000000000" << ""
                                                  << "ABCD" << "";
        QTest::newRow("range below 32 bits exclude") << false << false << false << "-4000000000" << "-3000000000"
                                                     << "" << "" << "";
        // Values up to 2 fall in the excluded range: A with 0, D with 2 and E with 1 miss, B with
        // 3 and C with 6 do not.
        QTest::newRow("counting past 32 bits exclude") << false << false << true << "-99999999999" << "2" << ""
                                                       << "ADE" << "";
        // 2147483648 is one more than a signed 32-bit value can hold. Wrapped round, the bounds
        // would become -2147483648 and 1215752191, the counts 0 to 6 would all lie between them,
        // and no row would fail.
        QTest::newRow("counting above 32 bits keep") << false << true << true << "2147483648" << "99999999999" << ""
                                                     << "ABCDE" << "";
    }

    void decisionTable()
    {
        QFETCH(bool, listMode);
        QFETCH(bool, keep);
        QFETCH(bool, counting);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, list);
        QFETCH(QString, failing);
        QFETCH(QString, reasonOfB);

        // The outcome must be the same with and without a blue ball, since the count looks at the
        // reds alone.
        for (bool withBlue : {true, false}) {
            CombinationTable table = tableOf(ballSetOf(withBlue), Tickets);
            // Takes E (row 4) out by hand, with a reason that replaces the text, before the filter
            // comes into play.
            CombinationCommands::markOut(table, [&] {
                CombinationBits e(table.rowCount());
                e.set(4);
                return e;
            }(), ReasonStep::fixed(ReasonStep::Kind::Replace, CombinationCommands::ManualDeleteText));
            // Errors are counted from zero, so after one counting run errnum can be read as 1 for
            // a miss and 0 for a pass.
            table.writableErrnum().fill(0);
            const CombinationBits before = table.unslt();

            const FilterOutcome outcome =
                SingleParameterFilter::run(table, zone2(), inputs(listMode, keep, counting, low, high, list));

            // canshu gets a value for all rows in both modes, E included although it is out.
            const QList<int> counts = {0, 3, 6, 2, 1};
            for (int r = 0; r < counts.size(); ++r)
                QCOMPARE(table.canshu().raw(r), counts.at(r));
            if (counting) {
                QCOMPARE(table.unslt(), before);
                QString missed;
                for (int r = 0; r < 5; ++r) {
                    // One run adds at most one miss to a row.
                    QVERIFY(table.errnum().raw(r) <= 1);
                    if (table.errnum().raw(r) == 1)
                        missed += Letters.at(r);
                }
                QCOMPARE(missed, failing);
                QCOMPARE(outcome.failing, qint64(failing.size()));
                // A row already out keeps its reason and gets the miss appended.
                if (failing.contains(QLatin1Char('E')))
                    QVERIFY(table.fliter(4).startsWith(CombinationCommands::ManualDeleteText + QStringLiteral("12~22区间大小:1")));
            } else {
                // Subtracting the earlier marks leaves the rows this run took out; E was out
                // before and drops from the comparison.
                const CombinationBits marked = CombinationBits::andNot(table.unslt(), before);
                QCOMPARE(lettersOf(marked), failing);
                QCOMPARE(outcome.marked, qint64(failing.size()));
                // The marks from before the run are kept in preunslt as the undo point.
                QCOMPARE(table.preunslt(), before);
                // A run that marks does not touch the reason of a row already out; appending to it
                // happens in counting runs.
                QCOMPARE(table.fliter(4), CombinationCommands::ManualDeleteText);
            }
            if (!reasonOfB.isEmpty())
                QCOMPARE(table.fliter(1), reasonOfB);
        }
    }

    void reasonTexts_data()
    {
        QTest::addColumn<bool>("listMode");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("reason");
        QTest::newRow("keep range") << false << true << "0" << "2" << "" << "12~22区间大小:3 保留0~2";
        QTest::newRow("exclude range") << false << false << "2" << "3" << "" << "12~22区间大小:3 排除2~3";
        QTest::newRow("keep list") << true << true << "" << "" << "1 2" << "12~22区间大小:3 保留1 2";
        // The blank is dropped and the digits join up: "1 2" is read as 12.
        QTest::newRow("blank inside a bound") << false << false << "1 2" << "3" << "" << "12~22区间大小:3 排除12~3";
        // Reading stops at the first character that does not fit the number, and the reason shows
        // the number read, not the text typed.
        QTest::newRow("fraction") << false << true << "2.5x" << " 2" << "" << "12~22区间大小:3 保留2.5~2";
        QTest::newRow("not a number") << false << true << "abc" << "" << "" << "12~22区间大小:3 保留0~0";
    }

    void reasonTexts()
    {
        QFETCH(bool, listMode);
        QFETCH(bool, keep);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, list);
        QFETCH(QString, reason);
        // Three reds, 12, 15 and 20, are in the zone, hence the 3 in the expected texts. reasonOf
        // needs no table and gives the text even for a ticket the filter would pass, as with the
        // excluded 12~3.
        const int figs[] = {3, 12, 15, 20, 25, 30, 7};
        QCOMPARE(SingleParameterFilter::reasonOf(PackedTicket::pack(figs, 7), zone2(),
                                                 inputs(listMode, keep, false, low, high, list)),
                 reason);
    }

    // Text without a number at its start reads as 0. Blanks and line feeds are skipped, and an
    // exponent is understood: 1e1 is 10.
    void boundReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << "3" << "3";
        QTest::newRow("blank between digits") << "1 2" << "12";
        QTest::newRow("trailing junk") << "2.5x" << "2.5";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("no number") << "." << "0";
        QTest::newRow("exponent") << "1e1" << "10";
        QTest::newRow("line feed") << "\n4" << "4";
    }

    void boundReading()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // No red is in the zone, so the value is 0 and the bounds are what varies. The same text
        // goes in as low and high, which shows that both are read alike.
        const int figs[] = {1, 2, 3, 4, 5, 6, 7};
        const QString reason = SingleParameterFilter::reasonOf(PackedTicket::pack(figs, 7), zone2(),
                                                               inputs(false, true, false, text, text));
        QCOMPARE(reason, QStringLiteral("12~22区间大小:0 保留%1~%1").arg(shown));
    }

    void positionsAndBlue_data()
    {
        QTest::addColumn<QList<int>>("figs");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("count");
        QTest::newRow("all six") << QList<int>{3, 11, 12, 22, 23, 30, 15} << 0x3f << 2;
        // 0x0a ticks positions 2 and 4, which hold 11 and 22; the upper edge 22 counts, 11 does
        // not.
        QTest::newRow("positions 2 and 4") << QList<int>{3, 11, 12, 22, 23, 30, 15} << 0x0a << 1;
        QTest::newRow("none ticked") << QList<int>{12, 13, 14, 15, 16, 17, 15} << 0 << 0;
        QTest::newRow("1 and 6 unticked") << QList<int>{12, 13, 14, 15, 16, 22, 12} << 0x1e << 4;
        // 0x7f sets the seventh bit too, and the blue 12 lies in the zone, yet the count stays 0.
        QTest::newRow("blue never counts") << QList<int>{1, 2, 3, 4, 5, 6, 12} << 0x7f << 0;
    }

    void positionsAndBlue()
    {
        QFETCH(QList<int>, figs);
        QFETCH(int, ticked);
        QFETCH(int, count);
        std::vector<int> f(figs.begin(), figs.end());
        FilterContext context;
        context.tickedPositions = quint8(ticked);
        QCOMPARE(ParameterFunctions::zone2Count(PackedTicket::pack(f.data(), 7), context), count);
    }

    void zone2CountAgreesWithCountingOneByOne()
    {
        // Every six of the numbers around both edges of the zone, with every
        // choice of positions and a blue inside the zone or not.
        const QList<int> numbers = {10, 11, 12, 13, 21, 22, 23, 24};
        // The bits of chosen pick from the eight numbers. 28 of the 256 masks have six bits set,
        // and with two blues and 64 tick patterns that makes 3584 comparisons.
        for (int chosen = 0; chosen < (1 << numbers.size()); ++chosen) {
            if (std::popcount(unsigned(chosen)) != 6)
                continue;
            // Filled from the lowest bit up, so the six reds come out ascending.
            std::vector<int> figs;
            for (int i = 0; i < numbers.size(); ++i)
                if ((chosen >> i) & 1)
                    figs.push_back(numbers.at(i));
            for (int blue : {12, 30}) {
                // Drops the blue of the previous pass. Without this the new blue would be the
                // eighth entry, and pack, told to take seven, would use the old one again.
                figs.resize(6);
                figs.push_back(blue);
                const uint64_t packed = PackedTicket::pack(figs.data(), 7);
                for (int ticked = 0; ticked < 64; ++ticked) {
                    FilterContext context;
                    context.tickedPositions = quint8(ticked);
                    // The plain count to compare with: a red adds 1 if its position is ticked and
                    // it lies in 12 to 22, edges included.
                    int expected = 0;
                    for (int position = 1; position <= 6; ++position)
                        expected += ((ticked >> (position - 1)) & 1) && figs[size_t(position - 1)] >= 12
                                    && figs[size_t(position - 1)] <= 22;
                    QCOMPARE(ParameterFunctions::zone2Count(packed, context), expected);
                }
            }
        }
    }

    void countingSeveralInOnePassIsCountingEachInTurn()
    {
        // Enough rows for several threads and blocks that do not end on a chunk's end.
        const qint64 rows = 150001;
        // Both tables must hold the same tickets, so these follow from the row number alone; the
        // pattern of first, step and blue repeats after 208 rows.
        const auto build = [rows] {
            CombinationTable table(CombinationBallSet::fullTicket());
            table.allocateRows(rows);
            uint64_t *balls = table.ballsForWrite();
            for (qint64 row = 0; row < rows; ++row) {
                const int first = 1 + int(row % 13);
                const int step = 1 + int(row % 4);
                const int figs[] = {first, first + step, first + 2 * step, first + 3 * step + 1,
                                    first + 4 * step + 2, first + 5 * step + 3, 1 + int(row % 16)};
                balls[row] = PackedTicket::pack(figs, 7);
            }
            // Counting adds to errnum, so both tables have to start from zero.
            table.writableErrnum().fill(0);
            return table;
        };
        // Works on a copy, as the hook is for this test and the registry's entry serves the other
        // tests.
        FilterEntry twice = zone2();
        // A test before the bounds with a reason of its own, as the position filters have.
        twice.hooks.preTest = {[](uint64_t packed, const FilterContext &) { return int32_t(PackedTicket::ball(packed, 7) > 8); },
                               [](int32_t value, const FilterContext &) { return value != 0; },
                               QStringLiteral("蓝球大于8")};
        FilterInputs fewerPositions = inputs(false, false, true, "0", "0");
        // 0x0f leaves positions 1 to 4, so the second filter computes other values than its
        // neighbours and the pass cannot use one set of values for all filters.
        fewerPositions.context.tickedPositions = 0x0f;
        // The filters hold pointers to their entries, so twice must live until the counting is
        // done. The fourth keeps 0~9, which no count of six reds can miss.
        const QList<CountingFilter> filters = {{&zone2(), inputs(false, true, true, "1", "2")},
                                               {&zone2(), fewerPositions},
                                               {&twice, inputs(false, true, true, "1", "3")},
                                               {&zone2(), inputs(false, true, true, "0", "9")}};

        CombinationTable together = build();
        const QList<FilterOutcome> outcomes = SingleParameterFilter::count(together, filters);
        CombinationTable inTurn = build();
        for (int f = 0; f < filters.size(); ++f) {
            // Running the same filters one after the other on the second table gives the result
            // the single pass has to match.
            const FilterOutcome alone = SingleParameterFilter::run(inTurn, *filters.at(f).entry, filters.at(f).inputs);
            QCOMPARE(outcomes.at(f).failing, alone.failing);
            QCOMPARE(outcomes.at(f).misses, alone.misses);
        }
        QCOMPARE(outcomes.at(3).failing, qint64(0));
        QCOMPARE(together.errnum(), inTurn.errnum());
        // canshu has room for one value per row; after the single pass it must hold what the last
        // of the separate runs leaves.
        QCOMPARE(together.canshu(), inTurn.canshu());
        // The test before the bounds writes a reason step of its own.
        QCOMPARE(together.reasons().stepCount(), 4);
        // Reasons are compared for 151 sampled rows. 997 shares no factor with the 208-row
        // pattern, so the samples do not keep landing on the same tickets.
        for (qint64 row = 0; row < rows; row += 997)
            QCOMPARE(together.fliter(row), inTurn.fliter(row));
        qint64 twoMisses = 0;
        // Row 0 holds 1 2 3 5 7 9, with no red in the zone, and so misses keep 1~2, exclude 0~0
        // and keep 1~3. Misses of different filters have to add up in a row, so a total of 3 must
        // occur.
        for (qint64 row = 0; row < rows; ++row)
            twoMisses += together.errnum().raw(row) >= 3;
        QVERIFY(twoMisses > 0);
    }

    void undoAndInvertsAfterAFilter()
    {
        CombinationTable table = tableOf(Tickets);
        // First run keeps 0~3: C (6) goes out.
        SingleParameterFilter::run(table, zone2(), inputs(false, true, false, "0", "3"));
        QCOMPARE(lettersOf(table.unslt()), QStringLiteral("C"));
        // Second run excludes 2~3: B and D go out; undo brings back only them.
        SingleParameterFilter::run(table, zone2(), inputs(false, false, false, "2", "3"));
        QCOMPARE(lettersOf(table.unslt()), QStringLiteral("BCD"));
        // Goes back to the marks from before the second run. B and D come in again and B's reason
        // is cleared, while C, out since the first run, keeps its mark and reason.
        CombinationCommands::undoLastStep(table);
        QCOMPARE(lettersOf(table.unslt()), QStringLiteral("C"));
        QCOMPARE(table.fliter(1), QString());
        QCOMPARE(table.fliter(2), QStringLiteral("12~22区间大小:6 保留0~3"));

        // Invert the last step: the rows in at the undo point change side.
        SingleParameterFilter::run(table, zone2(), inputs(false, false, false, "2", "3"));
        // A, B, D and E were in at the undo point. B and D, which the filter took out, come in; A
        // and E go out. C was out already and is left alone.
        CombinationCommands::invertLastStep(table);
        QCOMPARE(lettersOf(table.unslt()), QStringLiteral("ACE"));
        // The inversion puts its text before the reason, and B carries it although B is in again.
        // A had no reason and shows the prefix alone.
        QCOMPARE(table.fliter(1), QStringLiteral("上次反选-12~22区间大小:3 排除2~3"));
        QCOMPARE(table.fliter(0), QStringLiteral("上次反选-"));
        QCOMPARE(table.fliter(2), QStringLiteral("12~22区间大小:6 保留0~3"));

        // Here all rows change side, C too: A, C and E come in, B and D go out, and the new prefix
        // stands before the older one.
        CombinationCommands::invertAll(table);
        QCOMPARE(lettersOf(table.unslt()), QStringLiteral("BD"));
        QCOMPARE(table.fliter(1), QStringLiteral("全部反选-上次反选-12~22区间大小:3 排除2~3"));
        QCOMPARE(table.fliter(2), QStringLiteral("全部反选-12~22区间大小:6 保留0~3"));
        // Undo only brings rows back: those the inversion took out.
        CombinationCommands::undoLastStep(table);
        QVERIFY(table.unslt().none());

        // No marks were left to clear, but the reasons were still there; the reset empties them
        // too.
        CombinationCommands::resetAll(table);
        QVERIFY(table.unslt().none());
        QCOMPARE(table.fliter(1), QString());
    }

    void reasonsSurviveALaterFilter()
    {
        // The reason is rendered from the step, not from canshu, which the
        // next filter overwrites.
        CombinationTable table = tableOf(Tickets);
        SingleParameterFilter::run(table, zone2(), inputs(false, false, false, "3", "3"));
        // Keeping 0~9 fails no row, so this second run changes nothing but canshu.
        FilterInputs onlyFirst = inputs(false, true, false, "0", "9");
        onlyFirst.context.tickedPositions = 0x01;
        SingleParameterFilter::run(table, zone2(), onlyFirst);
        // With position 1 alone ticked, B's first ball 3 is outside the zone and its value is now
        // 0, while its reason below still has to say 3.
        QCOMPARE(table.canshu().raw(1), 0);
        QCOMPARE(table.fliter(1), QStringLiteral("12~22区间大小:3 排除3~3"));
    }

    void longReasonsNeverFailAStep()
    {
        CombinationTable table = tableOf(Tickets);
        table.writableErrnum().fill(0);
        FilterInputs in = inputs(false, true, true, "0", "0");
        for (int i = 0; i < 300; ++i)
            SingleParameterFilter::run(table, zone2(), in);
        // B has 3, outside 0~0, and misses each of the 300 runs. errnum has to count past 255, the
        // most a single byte could hold.
        QCOMPARE(table.errnum().raw(1), 300);
        // One reason text has 17 characters, so 300 of them make about 5100; the test asks for
        // more than 2550, which shows that the texts are appended and not cut off early.
        QVERIFY(table.fliter(1).size() > 255 * 10);
    }
};

QTEST_GUILESS_MAIN(TestFilterProtocol)
#include "TestFilterProtocol.moc"
