/*
 * Checks seven-red ticket generation, the undo commands and the filters that strike rows out of a
 * combination table. The filter tests build a small table from literal tickets, run one step on it
 * and compare the mark columns row by row, where true means the row is out. The unslt column holds
 * the current marks and preunslt the marks a filter step began with, which is what lets the step
 * be undone. Parameter values are computed from packed tickets plus a context that carries the
 * highest red and, for the match count, a draw history. A slot with a _data partner runs once for
 * each row declared there.
 */
#include "compound/CompoundFilters.h"
#include "compound/CompoundParameters.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/HistoryCache.h"
#include "support/FilterTestTickets.h"
#include "workbench/BankerGenerator.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/filters/NumberFilters.h"

#include <QTest>

namespace {

using Ticket = QList<int>;

// Reads the table back as plain lists, so whole tickets can be compared with literals. Rows count
// from 0, but the fig columns count from 1 to 7.
QList<Ticket> ticketsOf(const CombinationTable &table)
{
    QList<Ticket> tickets;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        Ticket ticket;
        for (int fig = 1; fig <= 7; ++fig)
            ticket << table.fig(row, fig);
        tickets << ticket;
    }
    return tickets;
}

std::shared_ptr<CombinationTable> sevenRedTable(const QList<Ticket> &tickets)
{
    return sharedTable(tableOf(CombinationBallSet::sevenReds(), tickets));
}

// Unpacks the bits into one bool per row, in row order, so a mismatch can be located by its list
// index.
QList<bool> marks(const CombinationBits &bits)
{
    QList<bool> out;
    for (qint64 row = 0; row < bits.size(); ++row)
        out << bits.test(row);
    return out;
}

// The null history means there is no newest draw, so a context from here only suits parameters
// that need nothing but the ticket and the highest red.
FilterContext contextWithRedMax(int redMax)
{
    return CompoundFilters::contextOf(redMax, nullptr);
}

// The parameter must have a line in the registry, because the lookup result is dereferenced
// directly. A reference is returned rather than a copy, and integrated() relies on that when it
// stores the row's address.
const CompoundParameterRow &rowOf(Parameter parameter)
{
    return *CompoundParameterRegistry::instance().row(parameter);
}

} // namespace

class TestCompoundFilters : public QObject
{
    Q_OBJECT

private slots:
    // ---- generation ----------------------------------------------------------------

    void multiPickOfEightReds()
    {
        // Seven out of eight numbers gives C(8,7) = 8 tickets, each leaving out one number. The
        // first leaves out 8 and the last leaves out 1, which pins the ascending order of the
        // rows.
        const CombinationGeneration generation =
            MultiPickGenerator::generate(CombinationBallSet::sevenReds(), {1, 2, 3, 4, 5, 6, 7, 8}, {});
        // A failed QVERIFY returns from the slot, so the table is not dereferenced when generation
        // did not succeed.
        QVERIFY(generation.ok());
        const QList<Ticket> tickets = ticketsOf(*generation.table);
        QCOMPARE(tickets.size(), 8);
        // The parentheses around the braced list are needed: without them the preprocessor would
        // split the macro argument at each comma.
        QCOMPARE(tickets.first(), Ticket({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(tickets.last(), Ticket({2, 3, 4, 5, 6, 7, 8}));
        // Row numbers start at 0 while the stored idx starts at 1, so the eighth row carries 8.
        QCOMPARE(generation.table->idx(0), 1);
        QCOMPARE(generation.table->idx(7), 8);
        // The amount is 14 per ticket: 8 tickets give 112.
        QCOMPARE(CompoundWorkbenchWindow::amountText(generation.count(), QStringLiteral("圆")), QStringLiteral("112圆"));
        // Only the count is asked for here, without building a table: C(38,7) = 12620256. The
        // qint64 cast gives both sides of QCOMPARE the same type.
        QCOMPARE(MultiPickGenerator::expectedTotal(CombinationBallSet::sevenReds(), 38, 0), qint64(12620256));
    }

    // With b bankers in every ticket, the drags fill the other 7 - b places, so the row count is
    // C(drags, 7 - b).
    void bankerDrag_data()
    {
        QTest::addColumn<QList<int>>("bankers");
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<Ticket>>("firstRows");
        // Ticket is an alias of QList<int>, so this column has the same type as the number lists.
        // QFETCH needs the type that was given to addColumn.
        QTest::addColumn<Ticket>("lastRow");
        // One banker leaves six places for seven drags, so C(7,6) = 7 rows. The banker is not put
        // in front: 5 appears at its sorted place within each ticket.
        QTest::newRow("banker 05") << QList<int>{5} << QList<int>{1, 2, 3, 4, 6, 7, 8} << 7
                                   << QList<Ticket>{{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}}
                                   << Ticket{2, 3, 4, 5, 6, 7, 8};
        // Bankers may be given in any order. With 20 and 3 fixed, five of six drags are chosen,
        // giving 6 rows; the first takes 1 2 4 5 6 and is sorted together with 3 and 20.
        QTest::newRow("bankers 20 then 03") << QList<int>{20, 3} << QList<int>{1, 2, 4, 5, 6, 7} << 6
                                            << QList<Ticket>{{1, 2, 3, 4, 5, 6, 20}} << Ticket{2, 3, 4, 5, 6, 7, 20};
        // Six bankers leave a single place, so each drag yields one row: 4 gives the first ticket
        // and 30 the last.
        QTest::newRow("six bankers") << QList<int>{9, 1, 5, 3, 7, 2} << QList<int>{4, 30} << 2
                                     << QList<Ticket>{{1, 2, 3, 4, 5, 7, 9}} << Ticket{1, 2, 3, 5, 7, 9, 30};
        // Five of ten drags gives C(10,5) = 252, the largest table built in these tests.
        QTest::newRow("two bankers, ten drags") << QList<int>{11, 12} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                                << 252 << QList<Ticket>{{1, 2, 3, 4, 5, 11, 12}}
                                                << Ticket{6, 7, 8, 9, 10, 11, 12};
    }

    void bankerDrag()
    {
        QFETCH(QList<int>, bankers);
        QFETCH(QList<int>, drags);
        QFETCH(int, rows);
        QFETCH(QList<Ticket>, firstRows);
        QFETCH(Ticket, lastRow);
        // The generator takes the drags before the bankers, the reverse of the column order above.
        // Both are lists of int, so swapping them would still compile.
        const CombinationGeneration generation =
            BankerGenerator::generate(CombinationBallSet::sevenReds(), drags, bankers, {});
        QVERIFY(generation.ok());
        const QList<Ticket> tickets = ticketsOf(*generation.table);
        QCOMPARE(tickets.size(), rows);
        // Only as many leading rows as the data lists are compared, so a data row may give one or
        // two of them.
        QCOMPARE(tickets.mid(0, firstRows.size()), firstRows);
        QCOMPARE(tickets.last(), lastRow);
        // The price is checked for the seven-row case alone: 7 times 14 is 98.
        if (rows == 7)
            QCOMPARE(CompoundWorkbenchWindow::amountText(rows, QStringLiteral("圆")), QStringLiteral("98圆"));
    }

    // ---- the marks ------------------------------------------------------------------

    void markTruthTable_data()
    {
        QTest::addColumn<int>("command");
        // One row for every (u, p, t) of the rows 0..7 (bit 0 u, bit 1 p, bit 2 t):
        // the new u, p and t of each row as bits.
        QTest::addColumn<QList<int>>("after");
        // 全部复位: u false, p and t kept.
        QTest::newRow("Command1") << 0 << QList<int>{0, 0, 2, 2, 4, 4, 6, 6};
        // 过滤复位: u AND p.
        QTest::newRow("cmdRetn") << 1 << QList<int>{0, 0, 2, 3, 4, 4, 6, 7};
        // 全部反选: u NOT u, p u.
        QTest::newRow("Command2") << 2 << QList<int>{1, 2, 1, 2, 5, 6, 5, 6};
        // 上次反选: u flips where p is false; p u; t p.
        QTest::newRow("Command3") << 3 << QList<int>{1, 2, 4, 7, 1, 2, 4, 7};
    }

    void markTruthTable()
    {
        QFETCH(int, command);
        QFETCH(QList<int>, after);
        // All eight tickets are the same because the commands work on the marks alone. The row
        // number is what differs, and it supplies the starting bits.
        QList<Ticket> tickets(8, Ticket{1, 2, 3, 4, 5, 6, 7});
        auto table = sevenRedTable(tickets);
        // Row numbers 0 to 7 run through every combination of the three marks. Row 5, binary 101,
        // starts with u and t set and p clear.
        for (int row = 0; row < 8; ++row) {
            table->writableUnslt().set(row, row & 1);
            table->writablePreunslt().set(row, row & 2);
            table->writableTmpunslt().set(row, row & 4);
        }
        // The numbers follow the data rows, and 3 is handled by the default branch, so a further
        // command needs its own case before it.
        switch (command) {
        case 0: CombinationCommands::resetAll(*table); break;
        case 1: CombinationCommands::undoLastStep(*table); break;
        case 2: CombinationCommands::invertAll(*table); break;
        default: CombinationCommands::invertLastStep(*table); break;
        }
        // The three marks are packed back with the same bit weights used to set them. Under
        // Command3, row 2 starts with only p set: u does not flip, p takes the old u (0) and t
        // takes the old p (1), so the result is 4.
        QList<int> seen;
        for (int row = 0; row < 8; ++row)
            seen << (int(table->unslt().test(row)) | int(table->preunslt().test(row)) << 1
                     | int(table->tmpunslt().test(row)) << 2);
        QCOMPARE(seen, after);
    }

    // ---- the parameters -------------------------------------------------------------

    void parameters_data()
    {
        // The enum travels through the table as an int and is cast back to Parameter in the test.
        QTest::addColumn<int>("parameter");
        QTest::addColumn<Ticket>("ticket");
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("value");
        using P = Parameter;
        // The ticket sits on the zone edges: 10 still belongs to 1~10 and 11 starts the next zone,
        // 20 and 30 close theirs, and 38 falls in 31~40. The five counts 1, 2, 2, 2 and 0 add up
        // to seven.
        const Ticket zones{10, 11, 20, 21, 30, 31, 38};
        QTest::newRow("1~10 of 10 11 20 21 30 31 38") << int(P::Zone1To10Count) << zones << 38 << 1;
        QTest::newRow("11~20 of it") << int(P::Zone11To20Count) << zones << 38 << 2;
        QTest::newRow("21~30 of it") << int(P::Zone21To30Count) << zones << 38 << 2;
        QTest::newRow("31~40 of it") << int(P::Zone31To40Count) << zones << 38 << 2;
        QTest::newRow("41以上 of it") << int(P::ZoneOver40Count) << zones << 38 << 0;
        const Ticket low{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("1~10 of 1..7") << int(P::Zone1To10Count) << low << 33 << 7;
        QTest::newRow("31~40 at 33") << int(P::Zone31To40Count) << Ticket{1, 2, 3, 30, 31, 32, 33} << 33 << 3;
        // Neighbouring pairs that differ by one are counted, not runs or members of runs: 1..7 has
        // six such pairs.
        QTest::newRow("consecutive 1..7") << int(P::ConsecutiveCount) << low << 33 << 6;
        QTest::newRow("even 1..7") << int(P::EvenCount) << low << 33 << 3;
        QTest::newRow("big 1..7") << int(P::BigCount) << low << 33 << 0;
        QTest::newRow("big units 1..7") << int(P::BigUnitsCount) << low << 33 << 3;
        // The pairs 5-6, 6-7, 15-16 and 16-17 make four consecutive pairs across two runs, while
        // 33 stands alone.
        const Ticket mixed{5, 6, 7, 15, 16, 17, 33};
        QTest::newRow("consecutive mixed") << int(P::ConsecutiveCount) << mixed << 33 << 4;
        QTest::newRow("even mixed") << int(P::EvenCount) << mixed << 33 << 2;
        // The limit for big numbers follows the highest red. With 33, both 17 and 33 are big; with
        // 34, the number 17 drops to the small half and only 33 remains.
        QTest::newRow("big mixed at 33") << int(P::BigCount) << mixed << 33 << 2;
        QTest::newRow("big mixed at 34") << int(P::BigCount) << mixed << 34 << 1;
        // A last digit of 5 or more counts as big, so every number here qualifies except 33, whose
        // last digit is 3.
        QTest::newRow("big units mixed") << int(P::BigUnitsCount) << mixed << 33 << 6;
        QTest::newRow("sum 1..7") << int(P::WeightedSum) << low << 33 << 28;
        QTest::newRow("sum units 1..7") << int(P::SumUnitsDigit) << low << 33 << 8;
        QTest::newRow("gap 1..7") << int(P::MaxGap) << low << 33 << 1;
        QTest::newRow("span 1..7") << int(P::FirstLastSpan) << low << 33 << 6;
        // The sum is 21 + 38 = 59, with last digit 9. The largest gap is the final step, 38 - 6 =
        // 32, and the span is 38 - 1 = 37.
        const Ticket top{1, 2, 3, 4, 5, 6, 38};
        QTest::newRow("sum top") << int(P::WeightedSum) << top << 38 << 59;
        QTest::newRow("sum units top") << int(P::SumUnitsDigit) << top << 38 << 9;
        QTest::newRow("gap top") << int(P::MaxGap) << top << 38 << 32;
        QTest::newRow("span top") << int(P::FirstLastSpan) << top << 38 << 37;
        // This and the next row move the largest gap to the first step (20 - 1) and then to the
        // middle (25 - 18), so a scan that skips either end or the inside would fail.
        QTest::newRow("gap bottom") << int(P::MaxGap) << Ticket{1, 20, 21, 22, 23, 24, 25} << 33 << 19;
        QTest::newRow("gap inside") << int(P::MaxGap) << Ticket{3, 9, 12, 18, 25, 27, 33} << 33 << 7;
        // The AC value is the number of distinct differences between all pairs, minus 6. For 1..7
        // the differences are 1 to 6, so the result is 0.
        QTest::newRow("AC 1..7") << int(P::AcValue) << low << 33 << 0;
        QTest::newRow("AC equal steps") << int(P::AcValue) << Ticket{3, 8, 13, 18, 23, 28, 33} << 33 << 0;
        // Replacing 7 by 8 adds the difference 7, so there are seven distinct differences and the
        // value is 1.
        QTest::newRow("AC 1..6 8") << int(P::AcValue) << Ticket{1, 2, 3, 4, 5, 6, 8} << 33 << 1;
        QTest::newRow("AC fibonacci") << int(P::AcValue) << Ticket{1, 2, 3, 5, 8, 13, 21} << 33 << 10;
        // Seven numbers form 21 pairs. Here no difference occurs twice, so 21 - 6 = 15 is the
        // highest value a seven-number ticket can reach.
        QTest::newRow("AC all distinct") << int(P::AcValue) << Ticket{1, 2, 5, 11, 19, 24, 26} << 33 << 15;
    }

    void parameters()
    {
        QFETCH(int, parameter);
        QFETCH(Ticket, ticket);
        QFETCH(int, redMax);
        QFETCH(int, value);
        const CompoundParameterRow &row = rowOf(Parameter(parameter));
        // The compute function is tested before it is called, so a registry line without one fails
        // the check instead of breaking the run.
        QVERIFY(row.filter.compute);
        QCOMPARE(row.filter.compute(packedTicket(ticket), contextWithRedMax(redMax)), value);
    }

    void repeatMatchesTheNewestBlue_data()
    {
        QTest::addColumn<Ticket>("ticket");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("value");
        // The newest draw 3 11 17 24 30 33, blue 8.
        QTest::newRow("six reds") << Ticket{3, 11, 17, 24, 30, 32, 33} << 8 << 6;
        // The blue counts like a seventh number, so the match count can run from 0 to 7.
        QTest::newRow("six reds and the blue") << Ticket{3, 8, 11, 17, 24, 30, 33} << 8 << 7;
        QTest::newRow("the blue alone") << Ticket{1, 2, 4, 5, 6, 7, 8} << 8 << 1;
        // When the blue repeats a red of the draw, a ticket number is still counted once: 3
        // matches both, yet the value is 1.
        QTest::newRow("the blue is a red") << Ticket{1, 2, 3, 4, 5, 6, 7} << 3 << 1;
        // Numbers are compared as whole values, so 13 in the ticket does not match the 3 in the
        // draw.
        QTest::newRow("3 is not 13") << Ticket{1, 2, 4, 5, 6, 7, 13} << 8 << 0;
    }

    void repeatMatchesTheNewestBlue()
    {
        QFETCH(Ticket, ticket);
        QFETCH(int, blue);
        QFETCH(int, value);
        HistoryCache history;
        // The draw needs a value for each parameter column. Zeros will do, because the match count
        // depends on the drawn numbers alone.
        std::vector<int16_t> params(size_t(HistoryCache::columnCount()), 0);
        history.setDraw(1, 2026001, {3, 11, 17, 24, 30, 33}, blue, params);
        history.setDrawCount(1);
        const FilterContext context = CompoundFilters::contextOf(33, &history);
        QCOMPARE(rowOf(Parameter::LatestDrawMatchCount).filter.compute(packedTicket(ticket), context), value);
        // Without a draw nothing matches.
        QCOMPARE(CompoundParameters::latestDrawMatchCount(packedTicket(ticket), contextWithRedMax(33)), 0);
    }

    void registryHasTwentyTwoLines()
    {
        const auto &rows = CompoundParameterRegistry::instance().rows();
        QCOMPARE(rows.size(), 22);
        // Collecting the check indexes in order and comparing them with 0 to 21 rules out gaps and
        // duplicates, which the size check alone would not.
        QList<int> checks;
        for (const CompoundParameterRow *row : CompoundParameterRegistry::instance().rowsByCheckIndex())
            checks << row->checkIndex;
        QList<int> expected;
        for (int k = 0; k <= 21; ++k)
            expected << k;
        QCOMPARE(checks, expected);
        // The same control names mean other filters than in the six-red panels.
        QCOMPARE(CompoundParameterRegistry::instance().rowOfOption(QStringLiteral("Option10"))->caption,
                 QStringLiteral("11~20区间"));
        const CompoundParameterRow &over40 = rowOf(Parameter::ZoneOver40Count);
        // The box indexes run against intuition: the low bound is read from the box with the
        // higher index, 3, and the high bound from 2.
        QCOMPARE(over40.lowBox(), QStringLiteral("Text11(3)"));
        QCOMPARE(over40.highBox(), QStringLiteral("Text11(2)"));
    }

    // ---- the range filters ----------------------------------------------------------

    void rangeFilter_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<bool>>("out");
        // Rows: 1..7 (two in 11~20: none), 10 11 20 21 30 31 33 (two), 11 12 13 14 15 16 17 (seven).
        using P = Parameter;
        // The 11~20 counts of the three tickets are 0, 2 and 7, all inside 0..9, so keeping
        // strikes nothing and excluding strikes everything.
        QTest::newRow("design bounds keep") << int(P::Zone11To20Count) << "0" << "9" << true
                                            << QList<bool>{false, false, false};
        QTest::newRow("design bounds exclude") << int(P::Zone11To20Count) << "0" << "9" << false
                                               << QList<bool>{true, true, true};
        QTest::newRow("exactly two") << int(P::Zone11To20Count) << "2" << "2" << true
                                     << QList<bool>{true, false, true};
        // Bounds are not rounded or cut to whole numbers before the comparison. The count 2 lies
        // between 1.5 and 3.5, while 0 and 7 do not.
        QTest::newRow("fractions") << int(P::Zone11To20Count) << "1.5" << "3.5" << true
                                   << QList<bool>{true, false, true};
        QTest::newRow("empty low box") << int(P::Zone11To20Count) << "" << "2" << true
                                       << QList<bool>{false, false, true};
        // Reversed bounds are not swapped. No value can be at least 5 and at most 1, so keeping
        // strikes every row and excluding strikes none.
        QTest::newRow("reversed keep") << int(P::Zone11To20Count) << "5" << "1" << true
                                       << QList<bool>{true, true, true};
        QTest::newRow("reversed exclude") << int(P::Zone11To20Count) << "5" << "1" << false
                                          << QList<bool>{false, false, false};
        // A position line tests the number at that place in the ticket. The first numbers are 1,
        // 10 and 11, so only the first row falls outside 10..11.
        QTest::newRow("first position") << int(P::Position1) << "10" << "11" << true
                                        << QList<bool>{true, false, false};
        QTest::newRow("seventh position exclude") << int(P::Position7) << "7" << "7" << false
                                                  << QList<bool>{true, false, false};
    }

    void rangeFilter()
    {
        QFETCH(int, parameter);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, keep);
        QFETCH(QList<bool>, out);
        auto table = sevenRedTable({{1, 2, 3, 4, 5, 6, 7}, {10, 11, 20, 21, 30, 31, 33}, {11, 12, 13, 14, 15, 16, 17}});
        // 99 lies beyond any value the parameters used here can give for these tickets, so it
        // shows whether the step wrote to row 0.
        table->writableCanshu().set(0, 99);
        const CompoundParameterRow &row = rowOf(Parameter(parameter));
        CompoundFilters::runRange(*table, row, {low, high, keep}, contextWithRedMax(33));
        QCOMPARE(marks(table->unslt()), out);
        QCOMPARE(marks(table->preunslt()), QList<bool>({false, false, false}));
        // No reason is kept; a position line leaves canshu as it was.
        for (qint64 r = 0; r < 3; ++r)
            QVERIFY(table->fliter(r).isEmpty());
        if (row.isPosition())
            QCOMPARE(table->canshu().raw(0), 99);
        else
            QCOMPARE(table->canshu().raw(1), row.filter.compute(table->packed(1), contextWithRedMax(33)));
    }

    // A filter only adds marks. Row 0 meets the condition with seven numbers in 1~10, yet stays
    // out because it was out before; row 1 has none and is struck by this step.
    void aRowOutStaysOut()
    {
        auto table = sevenRedTable({{1, 2, 3, 4, 5, 6, 7}, {11, 12, 13, 14, 15, 16, 17}});
        table->writableUnslt().set(0, true);
        CompoundFilters::runRange(*table, rowOf(Parameter::Zone1To10Count), {QStringLiteral("7"), QStringLiteral("7"), true},
                                  contextWithRedMax(33));
        QCOMPARE(marks(table->unslt()), QList<bool>({true, true}));
        QCOMPARE(marks(table->preunslt()), QList<bool>({true, false}));
        // The value is also written for a row that was already out, so the parameter column is
        // filled whatever the marks say.
        QCOMPARE(table->canshu().raw(0), 7);
    }

    // ---- the integrated filter -------------------------------------------------------

    void integrated_data()
    {
        QTest::addColumn<bool>("keepChosen");
        QTest::addColumn<bool>("andChosen");
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<QList<bool>>("out");
        // Row 0 is out before the step. The members' conditions on rows 1..4:
        //   A: sum 28..30;  B: 1~10 count 7;  C: first position 1..1.
        // row 1 = 1..7 (A B C), row 2 = 1 2 3 4 5 6 9 (A? sum 30: A B C),
        // row 3 = 1 2 3 4 5 6 20 (sum 41: B no, C yes: C only),
        // row 4 = 2 3 4 5 6 7 8 (sum 35: B only).
        const QList<int> none;
        const QList<int> one{int(Parameter::Position1)};
        const QList<int> three{int(Parameter::WeightedSum), int(Parameter::Zone1To10Count), int(Parameter::Position1)};
        // With no members, AND holds for every row and OR for none. Keep with AND and exclude with
        // OR therefore change nothing, while the other two combinations strike every row.
        QTest::newRow("keep and, none") << true << true << none << QList<bool>{true, false, false, false, false};
        QTest::newRow("exclude or, none") << false << false << none << QList<bool>{true, false, false, false, false};
        QTest::newRow("keep or, none") << true << false << none << QList<bool>{true, true, true, true, true};
        QTest::newRow("exclude and, none") << false << true << none << QList<bool>{true, true, true, true, true};
        // With one member, AND and OR must agree. Rows 1 to 3 start with 1 and only row 4 does
        // not, so keeping strikes row 4 and excluding strikes the other three.
        QTest::newRow("keep and, one") << true << true << one << QList<bool>{true, false, false, false, true};
        QTest::newRow("keep or, one") << true << false << one << QList<bool>{true, false, false, false, true};
        QTest::newRow("exclude or, one") << false << false << one << QList<bool>{true, true, true, true, false};
        QTest::newRow("exclude and, one") << false << true << one << QList<bool>{true, true, true, true, false};
        // All three conditions hold on rows 1 and 2 only, so keeping with AND strikes rows 3 and
        // 4. Each of rows 1 to 4 meets at least one condition, so keeping with OR strikes none of
        // them.
        QTest::newRow("keep and, three") << true << true << three << QList<bool>{true, false, false, true, true};
        QTest::newRow("keep or, three") << true << false << three << QList<bool>{true, false, false, false, false};
        QTest::newRow("exclude or, three") << false << false << three << QList<bool>{true, true, true, true, true};
        QTest::newRow("exclude and, three") << false << true << three << QList<bool>{true, true, true, false, false};
    }

    void integrated()
    {
        QFETCH(bool, keepChosen);
        QFETCH(bool, andChosen);
        QFETCH(QList<int>, members);
        QFETCH(QList<bool>, out);
        auto table = sevenRedTable({{1, 2, 3, 4, 5, 6, 7},
                              {1, 2, 3, 4, 5, 6, 7},
                              {1, 2, 3, 4, 5, 6, 9},
                              {1, 2, 3, 4, 5, 6, 20},
                              {2, 3, 4, 5, 6, 7, 8}});
        // Row 0 has the same ticket as row 1, so any difference between their results comes from
        // the mark set here.
        table->writableUnslt().set(0, true);
        QList<CompoundFilters::IntegratedMember> list;
        for (int parameter : members) {
            const CompoundParameterRow &row = rowOf(Parameter(parameter));
            CompoundRangeInputs inputs;
            // The bounds belong to the members named in the data. Any parameter not tested for
            // here gets 1..1, which is meant for the first position, so a new member needs its own
            // branch.
            if (row.parameter == Parameter::WeightedSum)
                inputs = {QStringLiteral("28"), QStringLiteral("30"), true};
            else if (row.parameter == Parameter::Zone1To10Count)
                inputs = {QStringLiteral("7"), QStringLiteral("7"), true};
            else
                inputs = {QStringLiteral("1"), QStringLiteral("1"), true};
            // The member stores the address of the registry's row, not of a local copy, so it
            // stays valid after this loop pass ends.
            list.append({&row, inputs});
        }
        CompoundFilters::runIntegrated(*table, list, keepChosen, andChosen, contextWithRedMax(33));
        QCOMPARE(marks(table->unslt()), out);
        // One undo level for the whole step: the marks it began with.
        QCOMPARE(marks(table->preunslt()), QList<bool>({true, false, false, false, false}));
        // The gpslt column must hold the starting marks as well, not the result of any single
        // member.
        QCOMPARE(marks(table->gpslt()), QList<bool>({true, false, false, false, false}));
        // Undo takes unslt AND preunslt. As the step only added marks, every row that was out
        // before is still out, so the AND gives back exactly the starting marks.
        CombinationCommands::undoLastStep(*table);
        QCOMPARE(marks(table->unslt()), QList<bool>({true, false, false, false, false}));
    }

    // ---- the history match ----------------------------------------------------------

    void historyMatch_data()
    {
        QTest::addColumn<int>("shared");
        QTest::addColumn<QList<bool>>("out");
        // The newest draw 03 12 19 22 27 30 + 08. Rows: five of its reds, all
        // six, the blue and three reds, three reds.
        QTest::newRow("历史同4号滤") << 4 << QList<bool>{true, true, false, false};
        QTest::newRow("历史同5号滤") << 5 << QList<bool>{true, true, false, false};
        // Only the second row holds all six reds; the first has five and now stays.
        QTest::newRow("历史同6号滤") << 6 << QList<bool>{false, true, false, false};
    }

    void historyMatch()
    {
        QFETCH(int, shared);
        QFETCH(QList<bool>, out);
        auto table = sevenRedTable({{1, 3, 5, 12, 19, 22, 27},
                              {3, 12, 19, 22, 27, 30, 33},
                              {3, 8, 12, 19, 31, 32, 33},
                              {1, 2, 3, 12, 19, 31, 32}});
        table->writableCanshu().set(0, 99);
        // No row shares more than two numbers with this draw, so the expected marks come from the
        // newest one, which stands last in the list.
        NumberFilters::Draw older{2026001, {1, 2, 4, 5, 6, 7}, 9};
        NumberFilters::Draw newest{2026002, {3, 12, 19, 22, 27, 30}, 8};
        NumberFilters::HistoryInputs inputs;
        inputs.searchedText = QStringLiteral("1");
        inputs.shared = shared;
        // Restricts the step to the mark columns, which is why the 99 set above, the issue and the
        // reason must come through unchanged.
        inputs.marksOnly = true;
        NumberFilters::historyMatch(*table, {older, newest}, inputs);
        QCOMPARE(marks(table->unslt()), out);
        // No value, issue or reason is written.
        QCOMPARE(table->canshu().raw(0), 99);
        QVERIFY(!table->jsqihao().value(0));
        for (qint64 r = 0; r < 4; ++r)
            QVERIFY(table->fliter(r).isEmpty());
        // The undo point is the marks before the step.
        QCOMPARE(marks(table->preunslt()), QList<bool>({false, false, false, false}));
    }

    // ---- the number relations --------------------------------------------------------

    void relation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<bool>>("out");
        // Rows: 1..7 (out before), 1..7 again, 3 5 12 20 21 22 23, 5 6 7 8 9 10 11.
        QTest::newRow("相克, one number") << 0 << QList<int>{5} << QList<bool>{true, true, true, true};
        QTest::newRow("相生, one number") << 1 << QList<int>{5} << QList<bool>{true, false, false, false};
        // The entry order does not matter. Only the third row holds both 3 and 12; the second has
        // 3 alone and stays.
        QTest::newRow("相克, 12 then 3") << 0 << QList<int>{12, 3} << QList<bool>{true, false, true, false};
        // Mode 1 strikes a row that holds some but not all of the numbers. The second row has only
        // 3 and goes out, the third has both and the fourth has neither, so those two stay.
        QTest::newRow("相生, 3 and 12") << 1 << QList<int>{3, 12} << QList<bool>{true, true, false, false};
        // A repeated number raises the entered count to two, but a ticket can match it once. One
        // of two is not all, so mode 0 strikes nothing, and for the same reason mode 1 strikes
        // every row.
        QTest::newRow("相克, 5 twice") << 0 << QList<int>{5, 5} << QList<bool>{true, false, false, false};
        QTest::newRow("相生, 5 twice") << 1 << QList<int>{5, 5} << QList<bool>{true, true, true, true};
        QTest::newRow("相克, seven") << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<bool>{true, true, false, false};
    }

    void relation()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<bool>, out);
        auto table = sevenRedTable({{1, 2, 3, 4, 5, 6, 7},
                              {1, 2, 3, 4, 5, 6, 7},
                              {3, 5, 12, 20, 21, 22, 23},
                              {5, 6, 7, 8, 9, 10, 11}});
        table->writableUnslt().set(0, true);
        // The entry takes the count as text beside the numbers. The reason text is passed for both
        // modes, yet no row may end up carrying it.
        NumberFilters::relation(*table, mode, NumberFilters::NumberEntry::of(QString::number(numbers.size()), numbers),
                                QStringLiteral("相克号过滤"), true);
        QCOMPARE(marks(table->unslt()), out);
        QCOMPARE(marks(table->preunslt()), QList<bool>({true, false, false, false}));
        for (qint64 r = 0; r < 4; ++r)
            QVERIFY(table->fliter(r).isEmpty());
    }

    // ---- the number groups -----------------------------------------------------------

    void group_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<bool>>("out");
        // Numbers 3 5 12 20 (each once). Rows: out before; holds 4 of them;
        // holds 2 (3, 5); holds 1 (5).
        QTest::newRow("kept, 2 of 4") << true << 2 << QList<bool>{true, false, false, true};
        QTest::newRow("exclusive, 2 of 4") << false << 2 << QList<bool>{true, true, true, false};
        // Four numbers can never give five matches, so keeping strikes every row and excluding
        // strikes nothing new.
        QTest::newRow("kept, 5 of 4") << true << 5 << QList<bool>{true, true, true, true};
        QTest::newRow("exclusive, 5 of 4") << false << 5 << QList<bool>{true, false, false, false};
    }

    void group()
    {
        QFETCH(bool, kept);
        QFETCH(int, size);
        QFETCH(QList<bool>, out);
        auto table = sevenRedTable({{3, 5, 12, 20, 21, 22, 23},
                              {3, 5, 12, 20, 21, 22, 23},
                              {1, 2, 3, 4, 5, 6, 7},
                              {5, 6, 7, 8, 9, 10, 11}});
        table->writableUnslt().set(0, true);
        NumberFilters::GroupInputs inputs;
        inputs.kept = kept;
        inputs.numbers = NumberFilters::NumberEntry::of(QStringLiteral("4"), {3, 5, 12, 20});
        inputs.groupSize = size;
        inputs.marksOnly = true;
        NumberFilters::group(*table, inputs);
        QCOMPARE(marks(table->unslt()), out);
        QCOMPARE(marks(table->preunslt()), QList<bool>({true, false, false, false}));
        // With marksOnly set, the sknum column also stays without a value, even for a row that
        // holds all four numbers.
        QVERIFY(!table->sknum().value(1));
        for (qint64 r = 0; r < 4; ++r)
            QVERIFY(table->fliter(r).isEmpty());
    }

    // All four input pairs are listed, and in each the result equals the second argument whatever
    // the first one is.
    void derivedMode()
    {
        QCOMPARE(CompoundFilters::derivedKeepMode(true, true), true);
        QCOMPARE(CompoundFilters::derivedKeepMode(false, false), false);
        QCOMPARE(CompoundFilters::derivedKeepMode(true, false), false);
        QCOMPARE(CompoundFilters::derivedKeepMode(false, true), true);
    }
};

// Supplies a main() with a core application and no GUI, so the tests run without a display. The
// moc include after it is needed because the Q_OBJECT class is defined in a source file rather
// than a header.
QTEST_GUILESS_MAIN(TestCompoundFilters)
#include "TestCompoundFilters.moc"
