/*
 * Pins the exact reason text a filter gives for a ticket it rejects, and that texts already
 * written do not change afterwards. The tests fill FilterInputs, ask reasonOf for the text
 * directly, then run the filter on a small table and read the text back from the row. Other tests
 * check how typed interval bounds are read, how a counting run treats a row that is already out,
 * and that the reason log can be restored on a fresh table. Rendering relies on the renderers
 * registered in initTestCase, which Qt Test calls before the other slots.
 */
#include "support/FilterTestTickets.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/PanelFilterContext.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/ReasonRenderers.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QTest>

using Figs = QList<int>;
// Needed so that the data tables can hold the enum as a column.
Q_DECLARE_METATYPE(Parameter)

namespace {

// Leaves counting and context at their defaults; a test that needs them sets them on the result
// before running the filter.
FilterInputs inputsOf(const QString &caption, bool keep, const QString &low, const QString &high,
                      const QString &list = QString(), bool listMode = false)
{
    FilterInputs inputs;
    inputs.caption = caption;
    inputs.keepMode = keep;
    inputs.lowText = low;
    inputs.highText = high;
    inputs.listText = list;
    inputs.listMode = listMode;
    return inputs;
}

// Dereferences the lookup directly, so the parameter must be a registered one.
const FilterEntry &entryOf(Parameter parameter)
{
    return *FilterRegistry::instance().entry(parameter);
}

} // namespace

// The reason texts of each family of filters, what the custom interval's
// reasons say it used, and reasons that stay those of their run.
class TestParameterReasons : public QObject
{
    Q_OBJECT

private slots:
    // What the program's start does: reasons render from the registered renderers.
    void initTestCase() { ReasonRenderers::registerAll(); }

    // The text is the caption, the value, then 保留 or 排除 with the bounds or the list. Each row's
    // value has to fail its own condition, because the test also expects a run to take the ticket
    // out: 85 lies outside 90~130 when keeping, and AC 10 lies inside 9~10 when excluding.
    void reasonTexts_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<Figs>("figs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("reason");
        using P = Parameter;
        const Figs sum85 = {5, 10, 12, 15, 20, 23, 9};
        QTest::newRow("sum, full ticket") << P::WeightedSum << sum85 << "各码数和" << true << "90" << "130" << ""
                                          << "各码数和大小:85 保留90~130";
        // mid(0, 6) drops the blue. The sum is 85 in both ball sets, so the texts differ in the
        // caption alone.
        QTest::newRow("sum, red-only") << P::WeightedSum << sum85.mid(0, 6) << "各位数和" << true << "90" << "130"
                                       << "" << "各位数和大小:85 保留90~130";
        // Bounds appear as typed, not rounded, unlike those of the custom interval.
        QTest::newRow("sum, fractional bounds") << P::WeightedSum << sum85 << "各码数和" << true << "99.5"
                                                << "130.5" << "" << "各码数和大小:85 保留99.5~130.5";
        QTest::newRow("repeat") << P::RepeatCount << Figs{3, 7, 12, 20, 21, 22, 3} << "重上期个数" << true << "0"
                                << "2" << "" << "重上期个数大小:3 保留0~2";
        QTest::newRow("AC value") << P::AcValue << Figs{1, 2, 4, 8, 16, 32} << "复杂度AC值" << false << "9" << "10"
                                  << "" << "复杂度AC值大小:10 排除9~10";
        // Red 30 has omission 130 in the sample context and red 3 has 3, hence 127.
        QTest::newRow("omission range") << P::OmissionRange << Figs{3, 12, 7, 20, 21, 30, 1} << "遗漏极差" << true
                                        << "0" << "5" << "" << "遗漏极差大小:127 保留0~5";
        QTest::newRow("omission sum, list") << P::OmissionSum << Figs{1, 2, 3, 4, 5, 6} << "遗漏数和" << false << ""
                                            << "" << "21 57" << "遗漏数和大小:21 排除21 57";
        QTest::newRow("same tail, full") << P::SameTailCount << Figs{1, 11, 21, 31, 2, 12, 3} << "个位同号数" << true
                                         << "0" << "2" << "" << "个位同号数大小:4 保留0~2";
        // The list is printed with its outer blanks, so the text must not be trimmed on its way
        // into the reason.
        QTest::newRow("same tail, red-only list") << P::SameTailCount << Figs{1, 11, 2, 3, 4, 5} << "同尾个数"
                                                  << false << "" << "" << " 1 2 " << "同尾个数大小:1 排除 1 2 ";
        QTest::newRow("tail sum") << P::TailSum << Figs{9, 19, 29, 8, 18, 28} << "个位数和" << true << "10.5"
                                  << "20.5" << "" << "个位数和大小:51 保留10.5~20.5";
        QTest::newRow("even sum") << P::EvenSum << Figs{2, 4, 6, 8, 10, 12, 14} << "偶数之和" << true << "1" << "9"
                                  << "" << "偶数之和大小:42 保留1~9";
        QTest::newRow("odd sum, quote in the list") << P::OddSum << Figs{1, 3, 5, 7, 9, 11} << "奇数之和" << true
                                                    << "" << "" << "25 \"27" << "奇数之和大小:36 保留25 \"27";
        QTest::newRow("small sum") << P::SmallSum << Figs{1, 2, 3, 31, 32, 33} << "小数之和" << false << "6" << "6"
                                   << "" << "小数之和大小:6 排除6~6";
        QTest::newRow("big sum") << P::BigSum << Figs{1, 2, 3, 31, 32, 33} << "大数之和" << true << "20" << "40"
                                 << "" << "大数之和大小:96 保留20~40";
        // The red-blue filters insert 全体球 before the value. Five big reds and the blue 9 make 6.
        QTest::newRow("red-blue big") << P::RedBlueBigCount << Figs{1, 17, 18, 19, 20, 33, 9} << "红蓝大数个数"
                                      << true << "2" << "4" << "" << "红蓝大数个数全体球大小:6 保留2~4";
        QTest::newRow("red-blue repeat") << P::RedBlueRepeatCount << Figs{1, 3, 5, 8, 9, 13, 16} << "红蓝重上期个"
                                         << true << "0" << "0" << "" << "红蓝重上期个全体球大小:1 保留0~0";
        QTest::newRow("red-blue even") << P::RedBlueEvenCount << Figs{2, 4, 11, 18, 24, 30, 8} << "红蓝偶数个数"
                                       << true << "2" << "4" << "" << "红蓝偶数个数全体球大小:6 保留2~4";
        QTest::newRow("red-blue sum, list") << P::RedBlueSum << Figs{2, 5, 11, 18, 24, 30, 7} << "红蓝各位数和"
                                            << false << "" << "" << "97 98" << "红蓝各位数和全体球大小:97 排除97 98";
    }

    // Gets the text in two ways, from reasonOf with no table and from a run on a one-row table,
    // and both must match the same expected string.
    void reasonTexts()
    {
        QFETCH(Parameter, parameter);
        QFETCH(Figs, figs);
        QFETCH(QString, caption);
        QFETCH(bool, keep);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, list);
        QFETCH(QString, reason);
        // A row that has list text is judged by the list, the others by their bounds.
        const bool listMode = !list.isEmpty();
        FilterInputs inputs = inputsOf(caption, keep, low, high, list, listMode);
        inputs.context = sampleContext(figs.size() == 7);
        QCOMPARE(SingleParameterFilter::reasonOf(packedTicket(figs), entryOf(parameter), inputs), reason);

        // A normal run writes the same reason into the row it takes out.
        CombinationTable table = tableOf({figs});
        SingleParameterFilter::run(table, entryOf(parameter), inputs);
        // A set bit marks the row as taken out.
        QVERIFY(table.unslt().test(0));
        QCOMPARE(table.fliter(0), reason);
    }

    // The ticket is 3 8 10 12 15 30. Two ranges are in play: lowBound and highBound say which
    // numbers are counted, while countRange says which counts are kept or excluded. The first row
    // counts 8, 10, 12 and 15 in 5~15, and 4 is outside 2~3.
    void intervalReasons_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("lowBound");
        QTest::addColumn<QString>("highBound");
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("setMode");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("countRange");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QString>("reason");
        const QString range = QStringLiteral("自定区间");
        const QString set = QStringLiteral("指定号码");
        QTest::newRow("range keep") << range << "5" << "15" << "" << false << true << "2 3" << false
                                    << "自定区间5~15大小:4 保留2~3";
        // In set mode the numbers follow the caption after a blank and the bounds 0 and 9 are not
        // mentioned. 3 and 8 are on the ticket, so the count is 2.
        QTest::newRow("set exclude") << set << "0" << "9" << "3 8 19 27" << true << false << "2 2" << false
                                     << "指定号码 3 8 19 27大小:2 排除2~2";
        QTest::newRow("set exclude, counting") << set << "0" << "9" << "3 8 19 27" << true << false << "2 2" << true
                                               << "指定号码 3 8 19 27大小:2 排除2~2";
        // What the count used: the bounds rounded half to even.
        QTest::newRow("3.6 counts and shows as 4") << range << "3.6" << "15" << "" << false << true << "2 3" << false
                                                   << "自定区间4~15大小:4 保留2~3";
        // Rounded to 2, the low bound lets the 3 in, so five numbers count. Rounding up to 3 would
        // exclude it and give 4.
        QTest::newRow("2.5 shows as 2") << range << "2.5" << "15" << "" << false << true << "2 3" << true
                                        << "自定区间2~15大小:5 保留2~3";
        // Reading the leading 12 would leave just 15 in the interval; as the whole text is
        // rejected, the low bound is 0 and five numbers count.
        QTest::newRow("12abc counts and shows as 0") << range << "12abc" << " 15 " << "" << false << true << "2 3"
                                                     << false << "自定区间0~15大小:5 保留2~3";
        // Both bounds become 0, nothing lies in 0~0, and the count 0 falls in the excluded range
        // 0~3.
        QTest::newRow("empty and too large read 0") << range << "" << "40000" << "" << false << false << "0 3"
                                                    << false << "自定区间0~0大小:0 排除0~3";
    }

    void intervalReasons()
    {
        QFETCH(QString, caption);
        QFETCH(QString, lowBound);
        QFETCH(QString, highBound);
        QFETCH(QString, set);
        QFETCH(bool, setMode);
        QFETCH(bool, keep);
        QFETCH(QString, countRange);
        QFETCH(bool, counting);
        QFETCH(QString, reason);
        const QStringList counts = countRange.split(QLatin1Char(' '));
        // countRange holds the low and high count separated by one blank. The list text is a
        // dummy, and listMode follows setMode, so judging by the list in set mode would show up as
        // a wrong outcome.
        FilterInputs inputs = inputsOf(caption, keep, counts.at(0), counts.at(1), QStringLiteral("not judged"), setMode);
        inputs.counting = counting;
        // The blue is ticked as well, but its 5 must not count: in the 2~15 row it would raise 5
        // to 6.
        inputs.context.tickedPositions = 0x7f;
        // Bounds go through the same text conversion that intervalBounds tests, so the reason
        // shows the converted number and not the typed text.
        inputs.context.intervalLow = PanelFilterContext::intervalBound(lowBound);
        inputs.context.intervalHigh = PanelFilterContext::intervalBound(highBound);
        inputs.context.intervalSet = set;
        inputs.context.intervalSetMode = setMode;
        // The ticket 3 8 10 12 15 30 (blue 5).
        const QList<int> figs = {3, 8, 10, 12, 15, 30, 5};
        const FilterEntry &entry = entryOf(Parameter::IntervalCount);
        QCOMPARE(SingleParameterFilter::reasonOf(packedTicket(figs), entry, inputs), reason);

        CombinationTable table = tableOf({figs});
        // Starts the tally at a known 0, so that the value after the run shows what this run
        // added.
        table.writableErrnum().fill(0);
        const FilterOutcome outcome = SingleParameterFilter::run(table, entry, inputs);
        // The count range judges in both modes, never the list.
        QCOMPARE(outcome.failing, qint64(1));
        QCOMPARE(table.fliter(0), reason);
        // Only a counting run raises the row's tally; the reason is written in both kinds of run.
        QCOMPARE(table.errnum().raw(0), counting ? 1 : 0);
    }

    // The whole text, blanks around it aside, must be a number, halves round to the even
    // neighbour, and a result outside 16 bits reads as 0.
    void intervalBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bound");
        QTest::newRow("whole") << "7" << 7;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("3.6") << "3.6" << 4;
        // Together with the next row this tells rounding to even from rounding up or down: 2.5
        // gives 2 while 3.5 gives 4.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("trailing letters") << "12abc" << 0;
        // An overflowing number becomes 0; it is neither clamped to 32767 nor wrapped.
        QTest::newRow("beyond 16 bits") << "40000" << 0;
        QTest::newRow("lowest 16-bit") << "-32768" << -32768;
    }

    void intervalBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, bound);
        QCOMPARE(int(PanelFilterContext::intervalBound(text)), bound);
    }

    // With the set 3 8 19 27 the three rows count 2, 4 and 0. Keeping 0~1 makes the first two
    // fail.
    void theNumberSetCountsRowsAlreadyOut()
    {
        // Row 1 went out by hand before: its count is still worked out, and a
        // counting run that misses it says its true count.
        CombinationTable table = tableOf({{3, 8, 12, 20, 25, 33}, {3, 8, 19, 27, 30, 31}, {1, 2, 4, 5, 6, 9}});
        CombinationBits manual(table.rowCount());
        manual.set(1);
        // Puts a reason on row 1 before the filter runs, which lets the test see that the new text
        // is added and not written over it.
        CombinationCommands::markOut(table, manual,
                                     ReasonStep::fixed(ReasonStep::Kind::Replace, CombinationCommands::ManualDeleteText));
        table.writableErrnum().fill(0);
        FilterInputs inputs = inputsOf(QStringLiteral("指定号码"), true, "0", "1", QString(), true);
        inputs.counting = true;
        inputs.context.intervalSetMode = true;
        inputs.context.intervalSet = QStringLiteral("3 8 19 27");
        const FilterOutcome outcome = SingleParameterFilter::run(table, entryOf(Parameter::IntervalCount), inputs);
        // raw gives the stored value of a row; all three are expected, also for row 1, which was
        // out before the run, and row 2, which passes.
        QCOMPARE(table.canshu().raw(0), 2);
        QCOMPARE(table.canshu().raw(1), 4);
        QCOMPARE(table.canshu().raw(2), 0);
        // Includes row 1: a counting run reports failing rows whether or not they were out
        // already.
        QCOMPARE(outcome.failing, qint64(2));
        // The earlier text stays in front and the new reason follows with no separator.
        QCOMPARE(table.fliter(1), CombinationCommands::ManualDeleteText + QStringLiteral("指定号码 3 8 19 27大小:4 保留0~1"));
        QCOMPARE(table.errnum().raw(1), 1);
        QCOMPARE(table.errnum().raw(2), 0);
    }

    // Four steps with different inputs build up the texts, four later steps change the context,
    // and the texts are compared before and after. It would fail if a reason were rendered from
    // the latest context instead of the one its step ran with.
    void reasonsStayThoseOfTheirRun()
    {
        // A normal step on the newest draw, counting steps on the omissions and
        // the number set; later runs see another draw, other omissions and
        // another set. The texts and the rows each counting step touched stay.
        const QList<Figs> tickets = {{3, 7, 12, 20, 21, 22, 1}, {1, 2, 4, 5, 6, 8, 2}, {3, 8, 19, 27, 30, 33, 3},
                                     {10, 11, 13, 14, 15, 16, 4}, {0, 7, 45, 12, 3, 19, 5}};
        CombinationTable table = tableOf(tickets);
        table.writableErrnum().fill(0);
        // A normal step: rows 0, 2 and 4 repeat 3, 2 and 4 numbers and go out, while rows 1 and 3
        // repeat none and stay.
        FilterInputs repeat = inputsOf(QStringLiteral("重上期个数"), true, "0", "1");
        repeat.context = sampleContext(true);
        SingleParameterFilter::run(table, entryOf(Parameter::RepeatCount), repeat);
        FilterInputs omission = inputsOf(QStringLiteral("遗漏数和"), true, "0", "40");
        omission.counting = true;
        omission.context = sampleContext(true);
        SingleParameterFilter::run(table, entryOf(Parameter::OmissionSum), omission);
        // Excludes counts 1 to 6 of the numbers 3 and 19, which hits rows 0, 2 and 4; the other
        // two hold neither number.
        FilterInputs interval = inputsOf(QStringLiteral("指定号码"), false, "1", "6", QString(), true);
        interval.counting = true;
        interval.context = sampleContext(true);
        interval.context.intervalSetMode = true;
        interval.context.intervalSet = QStringLiteral("3 19");
        SingleParameterFilter::run(table, entryOf(Parameter::IntervalCount), interval);
        // Row 2 alone fails here, with 19, 27, 30 and 33 above 16 and its blue 3 not big. Row 0
        // has exactly 3 and passes, so its text gets no fourth part.
        FilterInputs bigs = inputsOf(QStringLiteral("红蓝大数个数"), true, "0", "3");
        bigs.counting = true;
        bigs.context = sampleContext(true);
        SingleParameterFilter::run(table, entryOf(Parameter::RedBlueBigCount), bigs);
        // One string per row, in table order, with the reasons of a row joined in the order of the
        // steps.
        const QStringList before = reasonsOf(table);
        QCOMPARE(before.at(0), QStringLiteral("重上期个数大小:3 保留0~1遗漏数和大小:85 保留0~40"
                                              "指定号码 3 19大小:1 排除1~6"));
        // Row 1 passes all four steps: no repeats, omissions of 26, neither set number and no big
        // numbers.
        QCOMPARE(before.at(1), QString());
        // The omission sum is 220 and not 120 because red 30 counts as 130.
        QCOMPARE(before.at(2), QStringLiteral("重上期个数大小:2 保留0~1遗漏数和大小:220 保留0~40"
                                              "指定号码 3 19大小:2 排除1~6红蓝大数个数全体球大小:4 保留0~3"));
        // Row 3 stayed in after the first step, and the counting step still writes its reason: 79
        // is above 40.
        QCOMPARE(before.at(3), QStringLiteral("遗漏数和大小:79 保留0~40"));
        // 45 lies above the omission limit and adds nothing: 0 + 7 + 12 + 3 + 19 = 41, just past
        // the kept range.
        QCOMPARE(before.at(4), QStringLiteral("重上期个数大小:4 保留0~1遗漏数和大小:41 保留0~40"
                                              "指定号码 3 19大小:2 排除1~6"));

        // Later steps, which take nothing out, with another newest draw, other
        // omissions, pools and set.
        FilterInputs later = inputsOf(QStringLiteral("重上期个数"), true, "0", "99999");
        later.context = sampleContext(true);
        // Row 0 holds 3, 7, 12, 20, 21 and 22, none of which this draw contains, so a text worked
        // out afresh would show 0 repeats instead of 3.
        later.context.newestReds = uint64_t(1) << 1;
        // Worked out with these omissions, row 0 would read 6 * 500 = 3000 instead of 85. That is
        // still below 99999, so the step rejects nothing.
        later.context.redOmission.fill(500);
        // A pool of 20 moves the start of the big numbers from 17 down to 11, which would change
        // row 0's count but not row 2's.
        later.context.redMax = 20;
        later.context.intervalSet = QStringLiteral("1 2 4");
        for (Parameter parameter : {Parameter::RepeatCount, Parameter::OmissionSum, Parameter::IntervalCount,
                                    Parameter::RedBlueBigCount})
            SingleParameterFilter::run(table, entryOf(parameter), later);
        QCOMPARE(reasonsOf(table), before);

        // A reopen: the log as the file keeps it, on a table of the same rows.
        CombinationTable reopened = tableOf(tickets);
        // No filter runs on this table, so its texts can come only from the restored steps and
        // heads together with the ticket rows. The contexts of the original runs are not handed
        // over separately.
        QVERIFY(reopened.writableReasons().restore(table.reasons().serializeSteps(), table.reasons().headsImage()));
        QCOMPARE(reasonsOf(reopened), before);
    }
};

// Needs no display, as it creates a QCoreApplication. The moc output is included after the class
// because that is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestParameterReasons)
#include "TestParameterReasons.moc"
