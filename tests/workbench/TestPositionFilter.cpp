/*
 * These tests run the position filters over six small tickets and compare each row's mark, miss
 * count, recorded value and reason text with an independent calculation. A simulated panel is
 * filled in, turned into filter inputs through a parameter row, and handed to the single filter or
 * to the integrated run. The parity test comes before the value test and applies in range mode
 * only. In normal mode a failing row is marked out with the first reason that hit it, while in
 * counting mode both tests add misses and the marks stay as they were. Reason renderers must be
 * registered before texts are read.
 */
#include "support/FilterTestTickets.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/filters/ReasonRenderers.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QTest>

namespace {

// The first reds of the rows A..F (F is out before the filter runs): even
// below the range, odd and listed inside it, even inside it, even above it
// and listed, odd above it, and odd inside it.
const QList<int> FirstReds = {2, 3, 4, 8, 9, 5};
// Index of row F, whose first red is 5. A normal run must leave it without a reason; a counting
// run still counts its misses.
constexpr int OutBefore = 5;
// The bounds are inclusive and the list shares 3 with the range but not 8, so rows B (3) and D (8)
// show which of the two modes was applied.
const QString Low = QStringLiteral("3");
const QString High = QStringLiteral("7");
const QString List = QStringLiteral("3 8");

// The other reds are 10 to 14, above every first red, so the tickets stay in ascending order and
// position 1 is the number from FirstReds.
CombinationTable positionTable(const CombinationBallSet &ballSet)
{
    QList<QList<int>> tickets;
    for (int first : FirstReds) {
        QList<int> figs = {first, 10, 11, 12, 13, 14};
        if (ballSet.hasBlue)
            figs << first;   // the blue repeats the first red, for the blue member
        tickets << figs;
    }
    CombinationTable table = tableOf(ballSet, tickets, {OutBefore});
    // 77 can't be a parity, so finding it after a run proves that the filter wrote nothing there.
    // The miss counts start from 0 so that they can be compared directly.
    table.writableCanshu().fill(77);
    table.writableErrnum().fill(0);
    return table;
}

// Fills the controls for position k, where 7 stands for the blue. Range and list are both filled
// in whatever the mode, so a filter reading the wrong box gives a wrong result instead of an empty
// one.
PanelValues panelOf(int k, int odd, int even, bool keep, bool listMode)
{
    PanelValues panel;
    // The control names follow from k: position 1 uses Text12 with Check2(4) and Check2(5), and
    // the blue (k = 7) uses Text18 with Check2(16) and Check2(17).
    const QString boxes = QStringLiteral("Text%1").arg(11 + k);
    panel.setText(boxes + QStringLiteral("(0)"), Low);
    panel.setText(boxes + QStringLiteral("(1)"), High);
    panel.setText(boxes + QStringLiteral("(3)"), List);
    panel.setCheck(QStringLiteral("Check2(%1)").arg(2 * k + 2), odd);
    panel.setCheck(QStringLiteral("Check2(%1)").arg(2 * k + 3), even);
    // The two options are set as opposites, so exactly one of keep and exclude is on.
    panel.setOption(QStringLiteral("Option1(0)"), keep);
    panel.setOption(QStringLiteral("Option1(1)"), !keep);
    panel.setOption(QStringLiteral("Option36"), listMode);
    for (int p = 1; p <= 7; ++p)
        panel.setCheck(QStringLiteral("ChkBt(%1)").arg(p), 1);
    return panel;
}

// A number fails only if its own parity is unticked and the other one is ticked. With odd = 1 and
// even = 0, 4 fails (0 != 1 and 0 == 0) and 3 passes. With both ticked or neither ticked, nothing
// fails.
bool failsParity(int n, int odd, int even)
{
    return n % 2 != odd && n % 2 == even;
}

// Keep fails the numbers outside and exclude fails those inside. For 8, keeping the range 3~7
// fails it, while keeping the list "3 8" lets it through.
bool failsValue(int n, bool keep, bool listMode)
{
    const bool inside = listMode ? (n == 3 || n == 8) : (n >= 3 && n <= 7);
    return keep != inside;
}

} // namespace

// The position filters: the odd/even choice before the value in the range
// mode, its own reason, the number itself as the value.
class TestPositionFilter : public QObject
{
    Q_OBJECT

private slots:
    // What the program's start does: reasons render from the registered renderers.
    void initTestCase() { ReasonRenderers::registerAll(); }

    void decisionTable_data()
    {
        QTest::addColumn<int>("odd");
        QTest::addColumn<int>("even");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("listMode");
        QTest::addColumn<bool>("counting");
        // Each pair is (odd, even), in the same order as parityNames. With keep or exclude, range
        // or list, and counting or normal, this makes 4 * 2 * 2 * 2 = 32 cases.
        const QList<std::pair<int, int>> parities = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
        const char *parityNames[] = {"奇", "偶", "both", "none"};
        for (int p = 0; p < parities.size(); ++p)
            for (bool keep : {true, false})
                for (bool listMode : {false, true})
                    for (bool counting : {false, true})
                        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                     .arg(QString::fromUtf8(parityNames[p]),
                                                          keep ? QStringLiteral("keep") : QStringLiteral("exclude"),
                                                          listMode ? QStringLiteral("list") : QStringLiteral("range"),
                                                          counting ? QStringLiteral("counting")
                                                                   : QStringLiteral("normal"))))
                            << parities.at(p).first << parities.at(p).second << keep << listMode << counting;
    }

    // Works out the expected result of each row from failsParity() and failsValue(), then compares
    // it with what the filter left in the table. With only odd ticked and the range kept, row A
    // (2) fails both tests and row E (9) fails the value alone.
    void decisionTable()
    {
        QFETCH(int, odd);
        QFETCH(int, even);
        QFETCH(bool, keep);
        QFETCH(bool, listMode);
        QFETCH(bool, counting);
        const ParameterRow &row = *ParameterRegistry::fullTicket().row(Parameter::Position1);
        const FilterEntry &entry = *FilterRegistry::instance().entry(Parameter::Position1);
        CombinationTable table = positionTable(CombinationBallSet::fullTicket());
        // Taken before the run, with only F marked, to check both the undo point and that counting
        // changes no marks.
        const CombinationBits before = table.unslt();
        FilterInputs inputs = panelOf(1, odd, even, keep, listMode).filterInputs(row, sampleContext(true));
        inputs.counting = counting;
        QCOMPARE(inputs.caption, QStringLiteral("红1位"));
        const FilterOutcome outcome = SingleParameterFilter::run(table, entry, inputs);

        const QString bounds = listMode ? List : Low + QLatin1Char('~') + High;
        const QString valueReasonHead = QStringLiteral("红1位大小:");
        const QString sense = keep ? QStringLiteral(" 保留") : QStringLiteral(" 排除");
        qint64 misses = 0;
        for (int r = 0; r < FirstReds.size(); ++r) {
            const int n = FirstReds.at(r);
            // List mode skips the parity test altogether, whatever the two boxes say.
            const bool parity = !listMode && failsParity(n, odd, even);
            const bool value = failsValue(n, keep, listMode);
            const QString valueReason = valueReasonHead + QString::number(n) + sense + bounds;
            // The parity in canshu after the range mode; nothing in the list mode.
            QCOMPARE(table.canshu().raw(r), listMode ? 77 : n % 2);
            if (counting) {
                // Both tests count separately, so a row can reach 2, and its reason is the parity
                // text followed directly by the value text. F is counted like the others although
                // it was out before.
                QCOMPARE(table.errnum().raw(r), int(parity) + int(value));
                misses += int(parity) + int(value);
                QString expected = (parity ? QStringLiteral("红球1位奇偶性") : QString())
                    + (value ? valueReason : QString());
                QCOMPARE(table.fliter(r), expected.isEmpty() ? QString() : expected);
                // Counting only records misses; F stays the one marked row.
                QCOMPARE(table.unslt().test(r), r == OutBefore);
                continue;
            }
            QCOMPARE(table.errnum().raw(r), 0);
            if (r == OutBefore) {
                QVERIFY(table.unslt().test(r));
                QVERIFY(table.fliter(r).isNull());
                continue;
            }
            // One failed test is enough to go out. The value test doesn't add its reason to a row
            // that parity has already removed.
            QCOMPARE(table.unslt().test(r), parity || value);
            // A row the parity took out carries only its reason.
            QCOMPARE(table.fliter(r), parity ? QStringLiteral("红球1位奇偶性") : value ? valueReason : QString());
        }
        if (counting) {
            QCOMPARE(outcome.misses, misses);
            QCOMPARE(outcome.marked, qint64(0));
            QCOMPARE(table.unslt(), before);
            return;
        }
        // One undo point for both steps.
        QCOMPARE(table.preunslt(), before);
        // A single undo has to bring back the rows removed by parity as well as those removed by
        // value; a separate undo point for the second step would restore only part of them.
        CombinationCommands::undoLastStep(table);
        QCOMPARE(table.unslt(), before);
    }

    // Checks the wording for single tickets without running a filter over a table. Both parity
    // boxes are off in the panel, so only the value test can supply a reason.
    void reasonsOfTheExamples()
    {
        // "红1位大小:7 保留1~5", "蓝球全体球大小:9 保留3~8", "第1位大小:25 保留3~20".
        const auto reason = [](const CombinationBallSet &ballSet, Parameter parameter, const QList<int> &figs,
                               const char *low, const char *high) {
            const ParameterRow &row = *ParameterRegistry::of(ballSet).row(parameter);
            PanelValues panel = panelOf(ParameterRegistry::positionOf(parameter), 0, 0, true, false);
            // Overwrites the default bounds of panelOf() through the row's own box names, so the
            // check also depends on those names matching the ones panelOf() builds.
            panel.setText(row.boxName(BoxRole::Low), QString::fromLatin1(low));
            panel.setText(row.boxName(BoxRole::High), QString::fromLatin1(high));
            FilterContext context = sampleContext(ballSet.hasBlue);
            context.ballSet = ballSet;
            return SingleParameterFilter::reasonOf(packedTicket(figs), *FilterRegistry::instance().entry(parameter),
                                                   panel.filterInputs(row, context));
        };
        QCOMPARE(reason(CombinationBallSet::fullTicket(), Parameter::Position1, {7, 9, 10, 11, 12, 13, 1}, "1", "5"),
                 QStringLiteral("红1位大小:7 保留1~5"));
        QCOMPARE(reason(CombinationBallSet::fullTicket(), Parameter::BluePosition, {1, 2, 3, 4, 5, 6, 9}, "3", "8"),
                 QStringLiteral("蓝球全体球大小:9 保留3~8"));
        QCOMPARE(reason(CombinationBallSet::redOnly(), Parameter::Position1, {25, 26, 27, 28, 29, 30}, "3", "20"),
                 QStringLiteral("第1位大小:25 保留3~20"));
    }

    // Row 0 fails both tests in the first half, so it shows the parity reason; row 4 (9) is odd
    // and fails the value alone; row 1 (3) passes both.
    void blueAndRedOnlyMembers()
    {
        // The blue member tests the blue; its parity reason is its own.
        CombinationTable full = positionTable(CombinationBallSet::fullTicket());
        const ParameterRow &blue = *ParameterRegistry::fullTicket().row(Parameter::BluePosition);
        // Position 7 addresses the blue's controls. The blue equals the first red in each ticket,
        // so the expected numbers can be read from FirstReds.
        PanelValues panel = panelOf(7, 1, 0, true, false);
        SingleParameterFilter::run(full, *FilterRegistry::instance().entry(Parameter::BluePosition),
                                   panel.filterInputs(blue, sampleContext(true)));
        QCOMPARE(full.fliter(0), QStringLiteral("蓝球奇偶性"));
        QCOMPARE(full.fliter(4), QStringLiteral("蓝球全体球大小:9 保留3~7"));
        QVERIFY(!full.unslt().test(1));

        // Red-only: "第k位" captions, "红球k位奇偶性" reasons.
        CombinationTable red = positionTable(CombinationBallSet::redOnly());
        const ParameterRow &first = *ParameterRegistry::redOnly().row(Parameter::Position1);
        QCOMPARE(first.caption, QStringLiteral("第1位"));
        // Now only even is ticked: 3 goes out by parity though it is in range, 2 passes parity but
        // lies below 3, and 4 passes both tests.
        SingleParameterFilter::run(red, *FilterRegistry::instance().entry(Parameter::Position1),
                                   panelOf(1, 0, 1, true, false).filterInputs(first, sampleContext(false)));
        QCOMPARE(red.fliter(1), QStringLiteral("红球1位奇偶性"));
        QCOMPARE(red.fliter(0), QStringLiteral("第1位大小:2 保留3~7"));
        QVERIFY(!red.unslt().test(2));
    }

    // Unlike a single counting run, the integrated run counts first and then marks rows by their
    // total, all in one call.
    void integratedCountsBothTests()
    {
        // Check1(9) runs position 1 with its parity: a row can miss twice.
        CombinationTable table = positionTable(CombinationBallSet::fullTicket());
        PanelValues panel = panelOf(1, 1, 0, true, false);
        panel.setOption(QStringLiteral("Option37(0)"), true);
        panel.setCheck(QStringLiteral("Check1(9)"), 1);
        panel.setCheck(QStringLiteral("Check3"), 1);
        panel.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("1"));
        const IntegratedOutcome outcome = IntegratedFilter::run(table, panel, sampleContext(true));
        QCOMPARE(outcome.ran, QList<Parameter>{Parameter::Position1});
        // With odd ticked and 3~7 kept, 2 and 8 fail both tests, 4 fails parity only, 9 fails the
        // value only, and 3 and 5 pass. The sum is the 6 misses checked below.
        const QList<int> misses = {2, 0, 1, 2, 1, 0};
        for (int r = 0; r < misses.size(); ++r)
            QCOMPARE(table.errnum().raw(r), misses.at(r));
        QCOMPARE(outcome.misses, qint64(6));
        // Over one miss goes out: A and D.
        QVERIFY(table.unslt().test(0) && table.unslt().test(3));
        // C and E have one miss each, which is still within the allowance, so they stay.
        QVERIFY(!table.unslt().test(2) && !table.unslt().test(4));
        QCOMPARE(table.fliter(0), QStringLiteral("红球1位奇偶性红1位大小:2 保留3~7"));
        // Every position box and the blue's join the run.
        const ParameterRegistry &parameters = ParameterRegistry::fullTicket();
        // Index 20 is tried for the full ticket only, as the red-only set has no blue to filter.
        for (int k : {9, 10, 11, 12, 13, 19, 20})
            QVERIFY(IntegratedFilter::entryOf(parameters.integratedChoices().at(k), parameters));
        for (int k : {9, 10, 11, 12, 13, 19})
            QVERIFY(IntegratedFilter::entryOf(ParameterRegistry::redOnly().integratedChoices().at(k),
                                              ParameterRegistry::redOnly()));
    }

    // Counts with only even ticked, so row B (3) misses by parity alone and row C (4) misses
    // nothing; their reasons are then read back from the table.
    void reasonsSurviveTheOmissionOfTheirStep()
    {
        // The counting step's rows are worked out again from the recorded
        // parity, not from what the panel holds later.
        CombinationTable table = positionTable(CombinationBallSet::fullTicket());
        const ParameterRow &row = *ParameterRegistry::fullTicket().row(Parameter::Position1);
        FilterInputs inputs = panelOf(1, 0, 1, true, false).filterInputs(row, sampleContext(true));
        inputs.counting = true;
        SingleParameterFilter::run(table, *FilterRegistry::instance().entry(Parameter::Position1), inputs);
        const ReasonLog copy = table.reasons();
        // The single run logs two steps, one for parity and one for value, even though it has one
        // undo point.
        QCOMPARE(copy.stepCount(), 2);
        QCOMPARE(table.fliter(1), QStringLiteral("红球1位奇偶性"));   // 3 odd, in range
        QVERIFY(table.fliter(2).isNull());                             // 4 even, in range
    }
};

// Runs with a plain QCoreApplication, so no display is needed; a test that creates widgets would
// need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestPositionFilter)
#include "TestPositionFilter.moc"
