/*
 * Runs the integrated filter over tables small enough to work out by hand and checks which rows
 * survive, what each row's count and reason text come to, and how a panel is stored as a template
 * step. The helpers feed these tests: one builds seven rows, one fills the panel, two decide which
 * filters a run can find, and one turns the out bits back into letters. Tests that run the filter
 * build their own table and panel and pass a registry explicitly, so they do not lean on each
 * other; they share only the renderers registered at the start. The storage tests first prepare
 * the program and profile folders, then open a workbench database and compare its columns with the
 * panel.
 */
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "data/TemplateStepFields.h"
#include "support/FilterTestTickets.h"
#include "support/TestHome.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateStore.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/filters/ReasonRenderers.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QDir>
#include <QSet>
#include <QTest>

namespace {

// Seven tickets named by a letter, judged by two conditions: "12~22区间" in
// 1~2 (Check1(7)) and "偶数个数" in 2~3 (Check1(3), a filter this test
// registers itself). h is how many of the two a ticket meets.
//   A z0 e0 h0 | B z3 e3 h1 | C z2 e1 h1 | D z2 e3 h2 | E z1 e6 h1 | F z1 e2 h2 | G z3 e3 h1
// G is out before every run.
const QList<QList<int>> Tickets = {
    {1, 3, 5, 7, 9, 11, 1},    {2, 4, 6, 13, 15, 17, 2}, {1, 3, 5, 7, 12, 13, 3}, {2, 4, 9, 11, 12, 21, 4},
    {2, 4, 6, 8, 10, 20, 5},   {1, 2, 3, 13, 32, 33, 6}, {5, 7, 9, 14, 16, 18, 7},
};
const QString Letters = QStringLiteral("ABCDEFG");
// Indexed by row like Tickets and Letters, so the three lists must change together. The test of
// the four combinations derives its expected errnum from it: a row's value is h under OR and 2 - h
// under AND.
const QList<int> Hits = {0, 1, 1, 2, 1, 2, 1};
// Row index of G, counted from 0. G meets one condition, so keep AND with one miss allowed would
// hold on to it; its absence from the survivors shows that a run does not bring a row back.
constexpr int OutBefore = 6;

// The seven tickets, G out.
CombinationTable ticketsWithGOut(bool withBlue)
{
    CombinationTable table = tableOf(ballSetOf(withBlue), Tickets);
    CombinationBits g(table.rowCount());
    g.set(OutBefore);
    // G leaves through the command with a fixed reason, not by a bare bit, so its row carries a
    // text that a later test can compare.
    CombinationCommands::markOut(table, g,
                                 ReasonStep::fixed(ReasonStep::Kind::Replace, CombinationCommands::ManualDeleteText));
    return table;
}

int32_t evenCount(uint64_t packed, const FilterContext &)
{
    int32_t count = 0;
    // Only the first six positions count. B shows why: 2, 4 and 6 give 3, inside 2~3, while its
    // seventh number 2 would make it 4 and push it out. This is also why the same survivors are
    // expected with and without blue.
    for (int position = 1; position <= 6; ++position)
        count += int32_t(PackedTicket::ball(packed, position) % 2 == 0);
    return count;
}

// The program's filters and a stand-in for the even-count filter of a later version.
FilterRegistry withEvenCount()
{
    // A local copy takes the extra entry, so the shared instance stays as the other tests expect
    // it.
    FilterRegistry registry = FilterRegistry::instance();
    registry.add({Parameter::EvenCount, QStringLiteral("EvenCountForTest"), QStringLiteral("偶数个数"), &evenCount, {}});
    return registry;
}

// The program's filters without the even count, whose box then passes over.
FilterRegistry withoutEvenCount()
{
    // Removing by parameter works whether or not the program's own list has an even count, so
    // tests using this registry do not depend on that.
    QList<FilterEntry> others = FilterRegistry::instance().entries();
    others.removeIf([](const FilterEntry &entry) { return entry.parameter == Parameter::EvenCount; });
    return FilterRegistry(others);
}

// The panel as a window opens it, with both conditions ticked.
PanelValues panelOf(bool keep, bool logicalAnd, bool tolerance, const QString &misses)
{
    PanelValues panel;
    // Option1(0) and Option1(1) are the two halves of one choice and are set as opposites, as are
    // the two of Option37. Setting only one half could leave a panel with both or neither chosen.
    panel.setOption(QStringLiteral("Option1(0)"), keep);
    panel.setOption(QStringLiteral("Option1(1)"), !keep);
    panel.setOption(QStringLiteral("Option37(0)"), logicalAnd);
    panel.setOption(QStringLiteral("Option37(1)"), !logicalAnd);
    panel.setOption(QStringLiteral("Option22"), true);
    // Check3 switches the tolerance on, while TxtRc(0) is filled either way. A test can so put "2"
    // in the text with the switch off and expect the run to ignore it.
    panel.setCheck(QStringLiteral("Check3"), tolerance ? 1 : 0);
    panel.setText(QStringLiteral("TxtRc(0)"), misses);
    panel.setText(QStringLiteral("TxtRc(1)"), QStringLiteral("10"));
    for (int k = 1; k <= 7; ++k)
        panel.setCheck(QStringLiteral("ChkBt(%1)").arg(k), 1);
    // Text9 holds the bounds 1~2 for the box Check1(7), and Text5 the bounds 2~3 for Check1(3).
    // The h values in the ticket table are worked out from these bounds, so changing one here
    // changes the expected survivors throughout.
    panel.setText(QStringLiteral("Text9(0)"), QStringLiteral("1"));
    panel.setText(QStringLiteral("Text9(1)"), QStringLiteral("2"));
    panel.setText(QStringLiteral("Text5(0)"), QStringLiteral("2"));
    panel.setText(QStringLiteral("Text5(1)"), QStringLiteral("3"));
    panel.setCheck(QStringLiteral("Check1(7)"), 1);
    panel.setCheck(QStringLiteral("Check1(3)"), 1);
    return panel;
}

// A set bit in unslt means the row is out, so the letters of the clear bits are joined in row
// order. It needs a table with no more rows than Letters has characters, which holds for the seven
// tickets.
QString survivorsOf(const CombinationTable &table)
{
    QString letters;
    for (qint64 row = 0; row < table.rowCount(); ++row)
        if (!table.unslt().test(row))
            letters += Letters.at(row);
    return letters;
}

FilterContext contextOf(const CombinationTable &table)
{
    FilterContext context;
    context.ballSet = table.ballSet();
    return context;
}

} // namespace

// Qt Test calls each private slot as a test. Where a slot has a partner ending in _data, that runs
// first and the test then runs once per row it adds, reading the columns by name with QFETCH; the
// names and types must match on both sides. A failed QCOMPARE or QVERIFY returns from the test at
// once, so later checks in that row are not reached.
class TestIntegratedFilter : public QObject
{
    Q_OBJECT

private slots:
    // What the program's start does: reasons render from the registered renderers.
    void initTestCase() { ReasonRenderers::registerAll(); }

    // ---- the run ------------------------------------------------------------------------

    void fourCombinations_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("logicalAnd");
        QTest::addColumn<bool>("tolerance");
        QTest::addColumn<QString>("misses");
        QTest::addColumn<QString>("survivors");

        // Without Check3 the threshold is 0, whatever TxtRc(0) holds.
        QTest::newRow("keep AND, no tolerance") << true << true << false << "2" << "DF";
        QTest::newRow("keep AND, n 0") << true << true << true << "0" << "DF";
        // Under AND a ticket has 2 - h misses and stays while they do not exceed n. With n 1 only
        // A, at 2 misses, falls; G has 1 miss but was out already.
        QTest::newRow("keep AND, n 1") << true << true << true << "1" << "BCDEF";
        QTest::newRow("keep AND, n 2") << true << true << true << "2" << "ABCDEF";
        QTest::newRow("exclude OR, no tolerance") << false << false << false << "2" << "A";
        QTest::newRow("exclude OR, n 0") << false << false << true << "0" << "A";
        // Under OR errnum holds hits. Excluding, a ticket stays while its hits do not exceed n: A
        // has 0, B, C and E have 1, and D and F go with 2.
        QTest::newRow("exclude OR, n 1") << false << false << true << "1" << "ABCE";
        QTest::newRow("exclude OR, n 2") << false << false << true << "2" << "ABCDEF";
        // Keep with OR turns the comparison round: a ticket stays when its hits exceed n. At n 0
        // one hit is enough, at n 1 only D and F have more, and at n 2 no ticket can, as there are
        // just two conditions.
        QTest::newRow("keep OR, no tolerance") << true << false << false << "2" << "BCDEF";
        QTest::newRow("keep OR, n 0") << true << false << true << "0" << "BCDEF";
        QTest::newRow("keep OR, n 1") << true << false << true << "1" << "DF";
        QTest::newRow("keep OR, n 2") << true << false << true << "2" << "";
        // Exclude with AND is turned round too, on misses: D and F have 0 misses, which is not
        // more than 0, so they go. At n 1 only A, with 2 misses, is left.
        QTest::newRow("exclude AND, no tolerance") << false << true << false << "2" << "ABCE";
        QTest::newRow("exclude AND, n 0") << false << true << true << "0" << "ABCE";
        QTest::newRow("exclude AND, n 1") << false << true << true << "1" << "A";
        QTest::newRow("exclude AND, n 2") << false << true << true << "2" << "";
        // The tolerance texts: 2.5 is 2, 3.5 is 4, an empty box 0, and a count
        // beyond 16 bits as many misses as 16 bits hold.
        QTest::newRow("keep AND, 2.5") << true << true << true << "2.5" << "ABCDEF";
        QTest::newRow("keep OR, 3.5") << true << false << true << "3.5" << "";
        QTest::newRow("keep AND, empty") << true << true << true << "" << "DF";
        QTest::newRow("keep AND, 40000") << true << true << true << "40000" << "ABCDEF";
        QTest::newRow("keep OR, 40000") << true << false << true << "40000" << "";
    }

    void fourCombinations()
    {
        QFETCH(bool, keep);
        QFETCH(bool, logicalAnd);
        QFETCH(bool, tolerance);
        QFETCH(QString, misses);
        QFETCH(QString, survivors);
        const FilterRegistry registry = withEvenCount();
        for (bool withBlue : {true, false}) {
            CombinationTable table = ticketsWithGOut(withBlue);
            // Copied before the run because it serves twice: the undo point must equal it after
            // the run, and the table must equal it again after the undo, with G still out.
            const CombinationBits before = table.unslt();
            const IntegratedOutcome outcome =
                IntegratedFilter::run(table, panelOf(keep, logicalAnd, tolerance, misses), contextOf(table), registry);

            QCOMPARE(survivorsOf(table), survivors);
            QCOMPARE(outcome.survivors, qint64(survivors.size()));
            // The order follows the box numbers, 3 before 7. The even count is ticked last in the
            // panel and added last to the registry, yet it runs first.
            QCOMPARE(outcome.ran, (QList<Parameter>{Parameter::EvenCount, Parameter::Zone2Count}));
            // True for keep with OR and exclude with AND. In these two a row stays when errnum
            // exceeds the threshold, in the other two when it does not.
            QCOMPARE(outcome.inverted, keep != logicalAnd);
            // One undo point, before the run; the row out before stays out.
            QCOMPARE(table.preunslt(), before);
            QVERIFY(table.unslt().test(OutBefore));
            // Errnum counts misses under AND and hits under OR, rows out included.
            for (int row = 0; row < Tickets.size(); ++row)
                QCOMPARE(table.errnum().raw(row), logicalAnd ? 2 - Hits.at(row) : Hits.at(row));
            // The last filter counted leaves its value in canshu.
            QCOMPARE(table.canshu().raw(1), 3);
            // One undo takes the whole run back.
            CombinationCommands::undoLastStep(table);
            QCOMPARE(table.unslt(), before);
        }
    }

    // The text is read as a number from its start, rounded to the nearest whole with halves going
    // to the even neighbour, and held within the signed 16-bit range. Text without a leading
    // number gives 0 rather than an error.
    void toleranceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("whole") << "1" << 1;
        QTest::newRow("half down to even") << "2.5" << 2;
        QTest::newRow("half up to even") << "3.5" << 4;
        QTest::newRow("half to zero") << "0.5" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("leading number") << "3x" << 3;
        // Blanks are skipped rather than ending the number, so this is 12 and not 1.
        QTest::newRow("blank between digits") << "1 2" << 12;
        QTest::newRow("largest") << "32767" << 32767;
        // The value stops at the limit. Wrapping round in 16 bits would give -25536 instead, and a
        // large tolerance would then act as a negative one.
        QTest::newRow("beyond 16 bits") << "40000" << 32767;
        QTest::newRow("far beyond") << "1e300" << 32767;
        QTest::newRow("negative beyond") << "-40000" << -32768;
    }

    void toleranceText()
    {
        QFETCH(QString, text);
        QFETCH(int, tolerance);
        QCOMPARE(int(IntegratedFilter::tolerance(text)), tolerance);
    }

    // With no condition counted, errnum is 0 in each row and the threshold is 0 as well. Zero does
    // not exceed zero, so the two plain combinations keep the rows still in, and the two inverted
    // ones, which ask for more than the threshold, drop them.
    void noBoxTicked_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("logicalAnd");
        QTest::addColumn<QString>("survivors");
        QTest::newRow("keep AND") << true << true << "ABCDEF";
        QTest::newRow("exclude OR") << false << false << "ABCDEF";
        QTest::newRow("keep OR") << true << false << "";
        QTest::newRow("exclude AND") << false << true << "";
    }

    void noBoxTicked()
    {
        QFETCH(bool, keep);
        QFETCH(bool, logicalAnd);
        QFETCH(QString, survivors);
        CombinationTable table = ticketsWithGOut(true);
        PanelValues panel = panelOf(keep, logicalAnd, false, QStringLiteral("1"));
        panel.setCheck(QStringLiteral("Check1(7)"), 0);
        panel.setCheck(QStringLiteral("Check1(3)"), 0);
        const IntegratedOutcome outcome = IntegratedFilter::run(table, panel, contextOf(table), withEvenCount());
        QVERIFY(outcome.ran.isEmpty());
        QCOMPARE(survivorsOf(table), survivors);
        for (int row = 0; row < Tickets.size(); ++row)
            QCOMPARE(table.errnum().raw(row), 0);
    }

    // A box has three states: 0 unticked, 1 ticked and 2 greyed, and only 1 makes its filter run.
    // E proves it here, since its six even numbers would miss 2~3 under AND, yet it survives.
    void greyedBoxDoesNotRun()
    {
        CombinationTable table = ticketsWithGOut(true);
        PanelValues panel = panelOf(true, true, false, QStringLiteral("0"));
        panel.setCheck(QStringLiteral("Check1(3)"), 2);
        const IntegratedOutcome outcome = IntegratedFilter::run(table, panel, contextOf(table), withEvenCount());
        QCOMPARE(outcome.ran, QList<Parameter>{Parameter::Zone2Count});
        // Only the zone condition: C, D, E and F hold 1 or 2 numbers of 12..22.
        QCOMPARE(survivorsOf(table), QStringLiteral("CDEF"));
    }

    // Follows the reason texts through two runs on one table. The first run inverts its counting,
    // so the survivors carry a text that says excluded; the second is a plain keep, and the text
    // of a row it drops has to say so.
    void reasonsAfterAMixedRunAndASingleFilter()
    {
        CombinationTable table = ticketsWithGOut(true);
        const PanelValues panel = panelOf(true, false, false, QStringLiteral("1"));
        // The even-count box is still ticked in this panel, but this registry has no filter for
        // it, so the run counts a single condition.
        IntegratedFilter::run(table, panel, contextOf(table), withoutEvenCount());
        // Keep with OR, one condition: the rows meeting it stay; the counting
        // ran excluding, so their reasons say so. A dropped row has no reason
        // from the run; the row out before gains the reasons of its counts.
        QCOMPARE(survivorsOf(table), QStringLiteral("CDEF"));
        // The text holds the row's own count, then the mode and the range. C has 12 and 13 between
        // 12 and 22, hence 2; E, checked next, has only 20, hence 1.
        QCOMPARE(table.fliter(2), QStringLiteral("12~22区间大小:2 排除1~2"));
        QCOMPARE(table.fliter(4), QStringLiteral("12~22区间大小:1 排除1~2"));
        QCOMPARE(table.fliter(0), QString());
        // G has 14, 16 and 18, a count of 3, which is outside 1~2. That is no hit, so nothing is
        // added to the text it got when it was marked out.
        QCOMPARE(table.fliter(OutBefore), CombinationCommands::ManualDeleteText);

        // A single filter afterwards keeps, as "保留" shows.
        const ParameterRow &row = *ParameterRegistry::fullTicket().row(Parameter::Zone2Count);
        FilterInputs single = panel.filterInputs(row, contextOf(table));
        QVERIFY(single.keepMode);
        // Narrows the range from 1~2 to 2~2, the upper bound still coming from the panel. C and D
        // hold two such numbers and stay; E and F hold one and drop.
        single.lowText = QStringLiteral("2");
        SingleParameterFilter::run(table, *FilterRegistry::instance().entry(Parameter::Zone2Count), single);
        QCOMPARE(survivorsOf(table), QStringLiteral("CD"));
        // E now shows only the text of the filter that dropped it; the one from the earlier run is
        // gone.
        QCOMPARE(table.fliter(4), QStringLiteral("12~22区间大小:1 保留2~2"));
    }

    // One entry can add more than one to a row's errnum when it has a pre-test beside its range.
    // The tolerance is compared with that sum, not with the number of filters that failed.
    void aFilterMayCountTwoMisses()
    {
        // A stand-in for the position filters: the range and an odd/even test.
        FilterRegistry registry = FilterRegistry::instance();
        FilterEntry twice = *registry.entry(Parameter::Zone2Count);
        // The first function takes a value from the ticket, here 1 when its first number is odd,
        // and the second says whether that value counts as a miss. B starts with 2 and passes this
        // part, but its three numbers in 12..22 still cost it one miss for the range.
        twice.hooks.preTest = {[](uint64_t packed, const FilterContext &) { return int32_t(PackedTicket::ball(packed, 1) % 2); },
                               [](int32_t odd, const FilterContext &) { return odd != 0; }, QStringLiteral("奇数")};
        // Added under a parameter the registry already has. The expected counts rest on the run
        // using this entry in place of the earlier one; running both would give A three misses
        // instead of two.
        registry.add(twice);
        CombinationTable table = ticketsWithGOut(true);
        PanelValues panel = panelOf(true, true, true, QStringLiteral("1"));
        panel.setCheck(QStringLiteral("Check1(3)"), 0);
        const IntegratedOutcome outcome = IntegratedFilter::run(table, panel, contextOf(table), registry);
        // A: no number of 12..22, first red odd: two misses, over the tolerance.
        const QList<int> misses = {2, 1, 1, 0, 0, 1, 2};
        for (int row = 0; row < misses.size(); ++row)
            QCOMPARE(table.errnum().raw(row), misses.at(row));
        // 2 + 1 + 1 + 0 + 0 + 1 + 2. The last 2 belongs to G, so the total includes rows that were
        // already out.
        QCOMPARE(outcome.misses, qint64(7));
        QCOMPARE(survivorsOf(table), QStringLiteral("BCDEF"));
    }

    void aRegisteredFilterEnablesItsBox()
    {
        const ParameterRegistry &parameters = ParameterRegistry::fullTicket();
        // The position in this list is the number of the box, so 3 here answers to Check1(3) in
        // the panel.
        const IntegratedChoice &even = parameters.integratedChoices().at(3);
        QCOMPARE(even.option, QStringLiteral("Option4"));
        // A registry without an even-count filter passes its box over.
        QVERIFY(!IntegratedFilter::entryOf(even, parameters, withoutEvenCount()));
        const FilterRegistry registry = withEvenCount();
        QVERIFY(IntegratedFilter::entryOf(even, parameters, registry));
        // The zone box and the custom interval run with the program's filters.
        QVERIFY(IntegratedFilter::entryOf(parameters.integratedChoices().at(7), parameters));
        QVERIFY(IntegratedFilter::entryOf(parameters.integratedChoices().at(31), parameters, registry));
        QVERIFY(IntegratedFilter::entryOf(ParameterRegistry::redOnly().integratedChoices().at(21),
                                          ParameterRegistry::redOnly(), registry));

        CombinationTable table = ticketsWithGOut(true);
        const IntegratedOutcome outcome = IntegratedFilter::run(
            table, panelOf(true, true, false, QStringLiteral("0")), contextOf(table), withoutEvenCount());
        // The ticked even-count box is left out of the list of filters that ran and does not stop
        // the run or count as a miss.
        QCOMPARE(outcome.ran, QList<Parameter>{Parameter::Zone2Count});
    }

    // The expected totals are summed row by row in a plain loop that calls the two counting
    // functions directly. Rows skipped or counted twice where the work is split would show in a
    // row's errnum or in the totals.
    void countingAddsAcrossTheWholeTable()
    {
        // Enough rows for the counting pass to run on several threads.
        CombinationTable table(CombinationBallSet::redOnly());
        const qint64 rows = 200000;
        table.allocateRows(rows);
        uint64_t *balls = table.ballsForWrite();
        for (qint64 row = 0; row < rows; ++row) {
            // The first number runs from 1 to 17, so the last one, 16 higher, ends at 33 at most,
            // and the six stay distinct and ascending. Row 0 gives 1, 4, 6, 9, 12, 17 with no
            // miss; row 16 gives 17, 20, 22, 25, 28, 33, whose three numbers in 12..22 make one
            // miss.
            const int first = 1 + int(row % 17);
            const int figs[] = {first, first + 3, first + 5, first + 8, first + 11, first + 16};
            balls[row] = PackedTicket::pack(figs, 6);
        }
        PanelValues panel = panelOf(true, true, false, QStringLiteral("0"));
        const IntegratedOutcome outcome = IntegratedFilter::run(table, panel, contextOf(table), withEvenCount());
        qint64 expectedMisses = 0;
        qint64 expectedSurvivors = 0;
        for (qint64 row = 0; row < rows; ++row) {
            const FilterContext context = contextOf(table);
            const int z = ParameterFunctions::zone2Count(table.packed(row), context);
            const int e = evenCount(table.packed(row), context);
            // Repeats the bounds set in panelOf, 1~2 for the zone and 2~3 for the even count; the
            // two places must agree.
            const int missed = int(z < 1 || z > 2) + int(e < 2 || e > 3);
            QCOMPARE(table.errnum().raw(row), missed);
            expectedMisses += missed;
            expectedSurvivors += missed == 0;
        }
        QCOMPARE(outcome.misses, expectedMisses);
        QCOMPARE(outcome.survivors, expectedSurvivors);
    }

    // ---- the template step ------------------------------------------------------------

    void stepRows_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<bool>("listMode");
        QTest::addColumn<int>("written");   // columns besides Idx
        // The full-ticket lists include "奇数之和" (tx27).
        QTest::newRow("full, value lists") << false << true << 72;
        QTest::newRow("full, ranges") << false << false << 118;
        QTest::newRow("red, value lists") << true << true << 68;
        QTest::newRow("red, ranges") << true << false << 110;
    }

    // Stores one panel as the fourth step of a template and reads it back column by column. The
    // mode decides which family of columns is filled, value lists or ranges, and the other family
    // has to stay null.
    void stepRows()
    {
        QFETCH(bool, redOnly);
        QFETCH(bool, listMode);
        QFETCH(int, written);
        // Declared before the database so that it is destroyed after it. The program folder and
        // the profile folder are set up next, before the workbench database is opened.
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        const QString profile = QStringLiteral("模板");
        QDir().mkpath(ProgramFolder::profileFolder(profile));
        WorkbenchDatabase database(profile, redOnly ? DatabaseKind::WorkbenchRedOnly : DatabaseKind::Workbench);
        QVERIFY(database.open().ready());
        Database &db = database.connection();
        // Three steps of other kinds before.
        TemplateStore store(db);
        for (int code : {1, 13, 4})
            store.append(TemplateStep::ofCode(code));

        PanelValues panel;
        panel.setOption(QStringLiteral("Option36"), listMode);
        panel.setOption(QStringLiteral("Option1(0)"), false);
        panel.setOption(QStringLiteral("Option37(0)"), true);
        panel.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("2"));
        panel.setText(QStringLiteral("TxtRc(1)"), QStringLiteral("10"));
        // The leading zero here, and the uneven blanks in Text9(3) below, show that box texts are
        // stored as typed and not turned into numbers on the way.
        panel.setText(QStringLiteral("Text9(0)"), QStringLiteral("08"));
        panel.setText(QStringLiteral("Text9(1)"), QString());
        panel.setText(QStringLiteral("Text9(3)"), QStringLiteral(" 1  2 "));
        panel.setText(QStringLiteral("Text66(0)"), QStringLiteral("1"));
        panel.setText(QStringLiteral("TxtZdqj"), QStringLiteral("3 5 8"));
        panel.setCheck(QStringLiteral("Check1(5)"), 1);
        panel.setCheck(QStringLiteral("Check1(7)"), 2);
        panel.setCheck(QStringLiteral("Check2(4)"), 1);
        panel.setCheck(QStringLiteral("Check2(7)"), 2);
        panel.setCheck(QStringLiteral("Check1(29)"), 1);
        panel.setCheck(QStringLiteral("Check3"), 1);

        // The step is appended after the three others, and the returned 4 is the Idx under which
        // the queries below find it.
        QCOMPARE(store.append(IntegratedStep::record(panel, redOnly)), 4);
        QCOMPARE(store.count(), 4);

        // The brackets round the column are needed because names such as 1j and 11to20_1 begin
        // with a digit and would not parse as plain identifiers.
        const auto value = [&](const QString &column) {
            return db.scalar(QStringLiteral("SELECT [%1] FROM [moban] WHERE [Idx] = 4").arg(column));
        };
        QCOMPARE(value("intCmdnb").toInt(), 0);
        QCOMPARE(value("opt36").toInt(), listMode ? 1 : 0);
        QCOMPARE(value("ljh").toInt(), 1);
        QCOMPARE(value("baoliu").toInt(), 0);
        QCOMPARE(value("RCcount").toString(), QStringLiteral("2"));
        QCOMPARE(value("RCperct").toString(), QStringLiteral("10"));
        QCOMPARE(value("chk5").toInt(), 1);
        // A greyed tick box is stored as 2, so the step remembers it apart from a ticked one; a
        // box the panel never set, such as chk0, is stored as 0 and not as null.
        QCOMPARE(value("chk7").toInt(), 2);
        QCOMPARE(value("chk0").toInt(), 0);
        QCOMPARE(value("chk29").toInt(), 1);
        QCOMPARE(value("ZdqjNum_1").toString(), QStringLiteral("1"));
        // Full tickets keep the tick of "自定区间" as chk31; red-only steps end at chk29.
        QCOMPARE(db.columnNames("moban").contains(QStringLiteral("chk31")), !redOnly);
        QVERIFY(!db.columnNames("moban").contains(QStringLiteral("chk30")) || !redOnly);
        if (listMode) {
            QCOMPARE(value(redOnly ? "qj2" : "tx9").toString(), QStringLiteral(" 1  2 "));
            QCOMPARE(value("Zdqj").toString(), QStringLiteral("3 5 8"));
            QVERIFY(value("11to20_1").isNull());
            QVERIFY(value("1j").isNull());
            QVERIFY(value("Zdqj_1").isNull());
        } else {
            QCOMPARE(value("11to20_1").toString(), QStringLiteral("08"));
            // An empty box is the empty text, not nothing.
            QVERIFY(!value("11to20_2").isNull());
            QCOMPARE(value("11to20_2").toString(), QString());
            // The Check2 boxes are stored with the sign turned: 1 becomes -1 here, and the greyed
            // 2 becomes -2 in 2o below. The box left unset gives 0.
            QCOMPARE(value("1j").toInt(), -1);
            QCOMPARE(value("1o").toInt(), 0);
            QCOMPARE(value("2o").toInt(), -2);
            QVERIFY(value("Zdqj").isNull());
            QVERIFY(value(redOnly ? "qj2" : "tx9").isNull());
        }

        // Every column of the step but Idx, counted: written ones hold a value.
        int held = 0;
        // Counts the filled columns of the whole row, so a column written in the wrong mode, or
        // one left out, is noticed even if none of the checks above names it.
        Statement read = db.prepare(QStringLiteral("SELECT * FROM [moban] WHERE [Idx] = 4"));
        QVERIFY(read.step());
        for (int column = 0; column < read.columnCount(); ++column)
            if (read.columnName(column) != QLatin1String("Idx") && !read.isNull(column))
                ++held;
        QCOMPARE(held, written);
        // The steps before keep their codes.
        QCOMPARE(db.scalar("SELECT [intCmdnb] FROM [moban] WHERE [Idx] = 3").toInt(), 4);
    }

    void olderFilesGainTheStepColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("full") << int(DatabaseKind::Workbench) << "filnum.mdb";
        QTest::newRow("red") << int(DatabaseKind::WorkbenchRedOnly) << "filnumR.mdb";
    }

    // Opening a file with an old version number must add the step columns, raise the version and
    // leave the existing step in place. It runs for the full and the red-only file, as each has
    // its own set of columns.
    void olderFilesGainTheStepColumns()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        const QString profile = QStringLiteral("旧版");
        QDir().mkpath(ProgramFolder::profileFolder(profile));
        {
            // A file of the first version: a template of step codes only.
            Database old(ProgramFolder::profileFile(profile, file), Database::Mode::ReadWriteCreate);
            old.exec("CREATE TABLE [canshu]([Name] TEXT)");
            old.exec("CREATE TABLE [moban]([Idx] INTEGER, [intCmdnb] INTEGER)");
            old.exec("INSERT INTO [moban] VALUES (1, 7)");
            // Version 1 marks the file as one to upgrade. The enclosing block ends right after,
            // which destroys this connection before the workbench opens the same file.
            old.setUserVersion(1);
        }
        WorkbenchDatabase database(profile, DatabaseKind(kind));
        QVERIFY(database.open().ready());
        Database &db = database.connection();
        QCOMPARE(db.userVersion(), Schemas::of(DatabaseKind(kind)).version);
        const QStringList columns = db.columnNames("moban");
        for (const TemplateStepField &field : TemplateStepFields::integratedStep(DatabaseKind(kind) == DatabaseKind::WorkbenchRedOnly))
            QVERIFY2(columns.contains(field.column), qPrintable(field.column));
        QCOMPARE(db.scalar("SELECT [intCmdnb] FROM [moban] WHERE [Idx] = 1").toInt(), 7);
        QCOMPARE(database.templateStepCount(), 1);
    }

    void fieldMapsNameTheSystemColumns()
    {
        // Column names as the system spells them, case included, one column each.
        for (bool redOnly : {false, true}) {
            // Exact repeats are dropped first, since several fields may name the same column.
            // After that only names differing in case, such as Tx2 beside tx2, can make the
            // lower-case set smaller than this list.
            QStringList columns;
            for (const TemplateStepField &field : TemplateStepFields::integratedStep(redOnly))
                if (!columns.contains(field.column))
                    columns << field.column;
            QSet<QString> folded;
            for (const QString &column : columns)
                folded.insert(column.toLower());
            QCOMPARE(folded.size(), columns.size());
        }
        // The first argument chooses red-only and the second the value lists; the checks below pin
        // single positions in the list, so they also guard its order.
        const QList<TemplateStepField> full = TemplateStepFields::written(false, false);
        QCOMPARE(full.at(1).column, QStringLiteral("1to10_1"));
        QCOMPARE(full.at(1).control, QStringLiteral("Text8(0)"));
        const QList<TemplateStepField> lists = TemplateStepFields::written(false, true);
        QCOMPARE(lists.at(1).column, QStringLiteral("Tx2"));
        QCOMPARE(lists.at(1).control, QStringLiteral("Text2(5)"));
        const QList<TemplateStepField> red = TemplateStepFields::written(true, false);
        QCOMPARE(red.at(9).column, QStringLiteral("41up_1"));
        QCOMPARE(red.at(9).control, QStringLiteral("Text18(0)"));

        // The odd/even boxes are stored negated; any value but 0 reads back ticked.
        const TemplateStepField &odd1 = *std::find_if(full.begin(), full.end(), [](const TemplateStepField &field) {
            return field.column == QLatin1String("1j");
        });
        QCOMPARE(odd1.control, QStringLiteral("Check2(4)"));
        // Storing and reading back are not mirror images: a box greyed at 2 is stored as -2 and
        // comes back as 1, plainly ticked.
        QCOMPARE(odd1.stored(1), -1);
        QCOMPARE(odd1.stored(2), -2);
        for (int stored : {-1, -2, 1})
            QCOMPARE(odd1.boxValue(stored), 1);
        QCOMPARE(odd1.boxValue(0), 0);
        const TemplateStepField &tick5 = *std::find_if(full.begin(), full.end(), [](const TemplateStepField &field) {
            return field.column == QLatin1String("chk5");
        });
        // The chk columns keep their sign, unlike the odd/even ones, so the rule belongs to the
        // field and not to tick boxes in general.
        QCOMPARE(tick5.stored(2), 2);
        QCOMPARE(tick5.boxValue(1), 1);
    }
};

// Starts the tests with a core application only, so no display is needed. The moc include after it
// has to stay, because a class with Q_OBJECT defined in a .cpp file needs its generated code
// compiled in the same file.
QTEST_GUILESS_MAIN(TestIntegratedFilter)
#include "TestIntegratedFilter.moc"
