/*
 * Runs the number filters over small hand-written tables, and two of them over the full pool of
 * 17,721,088 tickets, and checks which rows go out and why. A typical test builds a table, calls
 * one filter, then reads the unslt bits for the rows out, fliter for the reason text, and sknum,
 * canshu or jsqihao for the counts and issues the filter left behind. Many tests end with an undo,
 * which must bring back the marks as they were before the filter. Reason texts depend on the
 * renderers registered once before the first test.
 */
#include "support/FilterTestTickets.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/filters/NumberFilterRegistry.h"
#include "workbench/filters/NumberFilters.h"
#include "workbench/filters/ReasonRenderers.h"

#include <QTest>

using namespace NumberFilters;

namespace {

using Rows = QList<QList<int>>;

// The rows out, as their 0-based positions: "0 2".
QString outRows(const CombinationTable &table)
{
    // With no row out the result is an empty string, which is what the cases expecting nothing
    // compare with.
    QStringList out;
    for (qint64 row = 0; row < table.rowCount(); ++row)
        if (table.unslt().test(row))
            out << QString::number(row);
    return out.join(QLatin1Char(' '));
}

// Without a count of its own the entry uses all the numbers given, so {3, 12, 20} gets the count
// "3".
NumberEntry entry(const QList<int> &numbers, const QString &count = QString())
{
    return NumberEntry::of(count.isNull() ? QString::number(numbers.size()) : count, numbers);
}

// Row 0 out beforehand with the reason "旧".
void markFirstOut(CombinationTable &table)
{
    // Saves no undo point. Called before a filter, it puts row 0 into the state that the filter's
    // undo returns to, so row 0 stays out after the undo.
    CombinationBits first(table.rowCount());
    first.set(0);
    CombinationCommands::markOut(table, first, ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("旧")));
}

// Indexed by the mode passed to relation(), so the order has to match modes 0, 1 and 2.
const QString Captions[] = {QStringLiteral("相克号过滤"), QStringLiteral("相生号过滤"), QStringLiteral("保留号过滤")};

} // namespace

// Qt Test runs initTestCase() first, then calls a slot once for each row that the slot of the same
// name ending in _data has set up. Each test builds its own tables, so they share only the
// registered renderers.
class TestNumberFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the program's start does: reasons render from the registered renderers.
    void initTestCase() { ReasonRenderers::registerAll(); }

    void countsOfAnEntry_data();
    void countsOfAnEntry();
    void relation_data();
    void relation();
    void relationReasons();
    void redRelationJudgesEveryRowAndRepeatsReasons();
    void group_data();
    void group();
    void groupReasonsAndBankers();
    void wholePoolJudgesTheRedsOnly();
    void templateExclusion();
    void historyMatch_data();
    void historyMatch();
    void historyReasonsAndUndo();
    void stepCodesOfEachBallSet();
};

// The text is cut to a whole number and held between 0 and 10: "2.5" gives 2, "12" gives 10, "-2"
// gives 0, and text that is no number gives 0.
void TestNumberFilters::countsOfAnEntry_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("used");
    QTest::newRow("three") << "3" << 3;
    QTest::newRow("fraction") << "2.5" << 2;
    QTest::newRow("above ten") << "12" << 10;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("negative") << "-2" << 0;
}

// Twelve numbers are given so that the limit of 10 comes from the count and not from a short list.
void TestNumberFilters::countsOfAnEntry()
{
    QFETCH(QString, count);
    QFETCH(int, used);
    QCOMPARE(NumberEntry::of(count, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).usedSlots(), used);
}

// Mode 0 takes out rows holding all the entered numbers, mode 1 rows holding some but not all, and
// mode 2 rows that lack at least one. A number entered twice has to be held twice, which no ticket
// can do among its reds.
void TestNumberFilters::relation_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("out");

    // The typed numbers are reds: a full ticket's blue never stands for one.
    const Rows full = {
        {1, 5, 12, 20, 28, 33, 7},    // 0: 5 and 12 as reds
        {1, 5, 13, 20, 28, 33, 12},   // 1: 5 red, 12 the blue
        {1, 12, 13, 20, 28, 33, 5},   // 2: 12 red, 5 the blue
        {2, 6, 13, 20, 28, 33, 7},    // 3: neither
        {12, 5, 20, 28, 33, 1, 7},    // 4: a ticket-list line, 12 before 5
    };
    // Rows 0 and 4 hold 5 and 12 among the reds, row 4 in the other order. Rows 1 and 2 have one
    // of the two only as the blue and stay.
    QTest::newRow("full 相克 5 12") << full << QList<int>{5, 12} << 0 << "0 4";
    QTest::newRow("full 相克 typed 12 then 5") << full << QList<int>{12, 5} << 0 << "0 4";
    QTest::newRow("full 相生 5 12") << full << QList<int>{5, 12} << 1 << "1 2";
    QTest::newRow("full 保留 5 12") << full << QList<int>{5, 12} << 2 << "1 2 3";
    // One number is held or not held, never in part, so mode 1 has nothing to take out.
    QTest::newRow("full 相生 one number") << full << QList<int>{5} << 1 << "";
    // Row 2 has its 5 as the blue and stays, while rows 0, 1 and 4 have a red 5.
    QTest::newRow("full 相克 one number, not the blue") << full << QList<int>{5} << 0 << "0 1 4";
    QTest::newRow("full 相克 5 twice") << full << QList<int>{5, 5} << 0 << "";
    QTest::newRow("full 相克 12 twice: the blue is no second 12")
        << Rows{{1, 5, 12, 20, 28, 33, 12}, {1, 5, 12, 20, 28, 33, 7}} << QList<int>{12, 12} << 0 << "";
    const Rows fiveAndSix = {
        {1, 5, 13, 20, 28, 33, 6},    // 0: red 5, blue 6
        {1, 6, 13, 20, 28, 33, 5},    // 1: red 6, blue 5
        {5, 6, 13, 20, 28, 33, 9},    // 2: reds 5 and 6
    };
    QTest::newRow("full 相克 5 6: either blue stays") << fiveAndSix << QList<int>{5, 6} << 0 << "2";
    QTest::newRow("full 相克 6 5: either blue stays") << fiveAndSix << QList<int>{6, 5} << 0 << "2";
    // Rows 0 and 1 each lack one of the two among the reds and go; row 2 holds both and stays.
    QTest::newRow("full 保留 5 6") << fiveAndSix << QList<int>{5, 6} << 2 << "0 1";

    const Rows red = {
        {3, 12, 20, 25, 28, 33},   // 0: 3, 12, 20
        {3, 12, 21, 25, 28, 33},   // 1: 3, 12
        {1, 2, 4, 5, 6, 7},        // 2: none (7, not 17 or 27)
        {12, 3, 20, 21, 22, 23},   // 3: a ticket-list line holding 3, 12 and 20
        {17, 27, 30, 31, 32, 33},  // 4: 17 and 27 but not 7
    };
    QTest::newRow("red 相克 7") << red << QList<int>{7} << 0 << "2";
    // Row 1 holds 3 and 12 but not 20. Rows 0 and 3 hold all three and rows 2 and 4 none, so they
    // stay.
    QTest::newRow("red 相生 3 12 20") << red << QList<int>{3, 12, 20} << 1 << "1";
    QTest::newRow("red 保留 3 12 20") << red << QList<int>{3, 12, 20} << 2 << "1 2 4";
    QTest::newRow("red 保留 typed 12 then 3") << red << QList<int>{12, 3} << 2 << "2 4";
    QTest::newRow("red 相克 5 twice") << red << QList<int>{5, 5} << 0 << "";
    // Row 2 holds 5 once where two are entered, which counts as holding a part.
    QTest::newRow("red 相生 5 twice") << red << QList<int>{5, 5} << 1 << "2";
    // With 5 entered twice no row can hold all of the entry, so mode 2 takes out the whole table.
    QTest::newRow("red 保留 5 twice") << red << QList<int>{5, 5} << 2 << "0 1 2 3 4";
    // A mode beyond 2 marks nothing.
    QTest::newRow("red other index") << red << QList<int>{3} << 3 << "";
}

void TestNumberFilters::relation()
{
    QFETCH(Rows, rows);
    QFETCH(QList<int>, numbers);
    QFETCH(int, mode);
    QFETCH(QString, out);
    CombinationTable table = tableOf(rows);
    // The caption index is capped at 2 because mode 3 has no caption of its own. No row is out
    // beforehand, so the number returned must equal all the rows out afterwards.
    const qint64 marked = NumberFilters::relation(table, mode, entry(numbers), Captions[std::min(mode, 2)]);
    QCOMPARE(outRows(table), out);
    QCOMPARE(marked, table.unslt().count());
    // The undo has to empty the marks in the cases where the filter took out nothing as well.
    CombinationCommands::undoLastStep(table);
    QCOMPARE(outRows(table), QString());
}

void TestNumberFilters::relationReasons()
{
    // Full tickets: only rows still in, the reason replaces the old one.
    CombinationTable table = tableOf({{3, 12, 20, 25, 28, 33, 1}, {3, 12, 21, 25, 28, 33, 1}, {4, 5, 6, 7, 8, 9, 1}});
    markFirstOut(table);
    // Row 1 holds 3 and 12 of the three and goes. Row 0 holds all three and row 2 none, so the
    // filter leaves both, and row 0 is out only from before.
    NumberFilters::relation(table, 1, entry({12, 3, 20}), Captions[1]);
    QCOMPARE(outRows(table), QStringLiteral("0 1"));
    QCOMPARE(table.fliter(0), QStringLiteral("旧"));
    QCOMPARE(table.fliter(1), QStringLiteral("相生号过滤*03**12**20*"));
    // The pattern lists the numbers in ascending order whatever the order entered, padded to two
    // digits and each between its own stars.
    QCOMPARE(relationPattern(entry({12, 3})), QStringLiteral("*03**12*"));
}

// Red-only tables behave differently from full tickets here: a row already out is judged again,
// and its reason grows instead of staying as it was.
void TestNumberFilters::redRelationJudgesEveryRowAndRepeatsReasons()
{
    CombinationTable table = tableOf({{3, 12, 21, 25, 28, 33}, {3, 12, 20, 25, 28, 33}, {3, 11, 21, 25, 28, 33}});
    markFirstOut(table);
    // Row 0 holds 3 and 12, so the text is added twice; row 2 holds only 3 and gets it once; row 1
    // holds all three and stays without a reason.
    NumberFilters::relation(table, 1, entry({3, 12, 20}), Captions[1]);
    const QString text = QStringLiteral("相生号过滤*03**12**20*");
    // The row already out gets the reason appended, once per held number.
    QCOMPARE(table.fliter(0), QStringLiteral("旧") + text + text);
    QCOMPARE(table.fliter(1), QString());
    QCOMPARE(table.fliter(2), text);
    QCOMPARE(outRows(table), QStringLiteral("0 2"));
    // Undo takes back the marks but not the text added to a row that was out before: row 0 keeps
    // both copies.
    CombinationCommands::undoLastStep(table);
    QCOMPARE(outRows(table), QStringLiteral("0"));
    QCOMPARE(table.fliter(0), QStringLiteral("旧") + text + text);

    // Mode 0 with a single number: row 0 holds 7 and is already out, so the text is added once.
    // Row 1 has 17 and 27, which do not count as 7.
    CombinationTable single = tableOf({{1, 2, 3, 4, 5, 7}, {17, 27, 30, 31, 32, 33}});
    markFirstOut(single);
    NumberFilters::relation(single, 0, entry({7}), Captions[0]);
    QCOMPARE(single.fliter(0), QStringLiteral("旧相克号过滤*07*"));
    QCOMPARE(outRows(single), QStringLiteral("0"));
}

// The count is how many entered numbers a row has among its reds. The exclusive form takes out
// rows with a count of at least k that also hold the banker, if one is given; the kept form takes
// out exactly the other rows.
void TestNumberFilters::group_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("k");
    QTest::addColumn<QList<int>>("bankers");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QList<int>>("counts");
    // The worked example, reds only: A 3 12 (2), B 3 and not the blue 12 (1),
    // C 3 (1), D 12 25 and not the blue 3 (2).
    QTest::newRow("exclusive") << false << QList<int>{3, 12, 25} << 2 << QList<int>{} << "0 3"
                               << QList<int>{2, 1, 1, 2};
    QTest::newRow("kept") << true << QList<int>{3, 12, 25} << 2 << QList<int>{} << "1 2" << QList<int>{2, 1, 1, 2};
    // Rows 0 and 3 both reach 2, but only row 0 has a red 8, so only it goes.
    QTest::newRow("exclusive banker 8") << false << QList<int>{3, 12, 25} << 2 << QList<int>{8} << "0"
                                        << QList<int>{2, 1, 1, 2};
    QTest::newRow("kept banker 8") << true << QList<int>{3, 12, 25} << 2 << QList<int>{8} << "1 2 3"
                                   << QList<int>{2, 1, 1, 2};
    // Row 0 reaches 2 but has 5 only as the blue, and row 1 has a red 5 but a count of 1. No row
    // meets both conditions, so all four go.
    QTest::newRow("kept banker 5 is no blue") << true << QList<int>{3, 12, 25} << 2 << QList<int>{5} << "0 1 2 3"
                                              << QList<int>{2, 1, 1, 2};
    // Each entry is counted by itself, so a red 3 gives 2. Row 3 has 3 only as the blue and gets
    // 0.
    QTest::newRow("duplicate counts twice") << false << QList<int>{3, 3} << 2 << QList<int>{} << "0 1 2"
                                            << QList<int>{2, 2, 2, 0};
    // Two numbers can never reach a count of 3, so the exclusive form takes out nothing and the
    // kept form below takes out everything.
    QTest::newRow("exclusive k above n") << false << QList<int>{3, 12} << 3 << QList<int>{} << ""
                                         << QList<int>{2, 1, 1, 1};
    QTest::newRow("kept k above n") << true << QList<int>{3, 12} << 3 << QList<int>{} << "0 1 2 3"
                                    << QList<int>{2, 1, 1, 1};
    // Every count is at least 0, even that of row 3, so k 0 takes out the whole table in the
    // exclusive form and nothing in the kept one.
    QTest::newRow("exclusive k 0") << false << QList<int>{3} << 0 << QList<int>{} << "0 1 2 3"
                                   << QList<int>{1, 1, 1, 0};
    QTest::newRow("kept k 0") << true << QList<int>{3} << 0 << QList<int>{} << "" << QList<int>{1, 1, 1, 0};
}

void TestNumberFilters::group()
{
    QFETCH(bool, kept);
    QFETCH(QList<int>, numbers);
    QFETCH(int, k);
    QFETCH(QList<int>, bankers);
    QFETCH(QString, out);
    QFETCH(QList<int>, counts);
    CombinationTable table = tableOf({{3, 8, 12, 19, 27, 33, 5},
                                      {1, 2, 3, 4, 5, 6, 12},
                                      {3, 7, 9, 14, 21, 28, 10},
                                      {12, 15, 18, 22, 25, 30, 3}});
    GroupInputs inputs;
    inputs.kept = kept;
    inputs.numbers = entry(numbers);
    inputs.groupSize = k;
    inputs.bankers = entry(bankers);
    inputs.caption = kept ? QStringLiteral("保留分组过滤") : QStringLiteral("相克分组过滤");
    NumberFilters::group(table, inputs);
    QCOMPARE(outRows(table), out);
    // The counts are stored for the rows that stay as well as for those that go, and are the same
    // for both forms.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(table.sknum().raw(row), counts.at(row));
    CombinationCommands::undoLastStep(table);
    QCOMPARE(outRows(table), QString());
}

void TestNumberFilters::groupReasonsAndBankers()
{
    const Rows rows = {{3, 8, 12, 19, 27, 33, 5}, {1, 2, 3, 4, 5, 6, 12}, {3, 7, 9, 14, 21, 28, 10}, {12, 15, 18, 22, 25, 30, 3}};
    GroupInputs inputs;
    inputs.numbers = entry({3, 12, 25});
    inputs.groupSize = 2;
    inputs.bankers = entry({8});
    inputs.caption = QStringLiteral("相克分组过滤");
    CombinationTable exclusive = tableOf(rows);
    // Row 0 has two of the numbers and the banker 8, so it goes with the full text. Row 3 has 12
    // and 25 but no 8: it stays in, yet its reason becomes a single space.
    NumberFilters::group(exclusive, inputs);
    QCOMPARE(exclusive.fliter(0), QStringLiteral("相克分组过滤 3 12 25  2个一组"));
    QVERIFY(exclusive.fliter(1).isEmpty());
    QCOMPARE(exclusive.fliter(3), QStringLiteral(" "));
    QVERIFY(exclusive.fliter(2).isEmpty());

    inputs.kept = true;
    inputs.caption = QStringLiteral("保留分组过滤");
    CombinationTable kept = tableOf(rows);
    markFirstOut(kept);
    // Row 0 is already out and is not judged: its reason stays and its sknum stays 0, although its
    // reds 3 and 12 would count 2. Rows 1 and 2 fall short of the group size, while row 3 reaches
    // it and goes for the missing banker.
    NumberFilters::group(kept, inputs);
    QCOMPARE(kept.fliter(0), QStringLiteral("旧"));
    QCOMPARE(kept.sknum().raw(0), 0);
    QCOMPARE(kept.fliter(1), QStringLiteral("保留分组过滤2个一组"));
    QCOMPARE(kept.fliter(2), QStringLiteral("保留分组过滤2个一组"));
    QCOMPARE(kept.fliter(3), QStringLiteral("保留分组过滤  1胆"));

    // The red-only example: 3 7 15 22, k 2, banker 7.
    GroupInputs red;
    red.kept = true;
    red.numbers = entry({3, 7, 15, 22});
    red.groupSize = 2;
    red.bankers = entry({7});
    red.caption = QStringLiteral("保留号分组过滤");
    CombinationTable redTable = tableOf({{3, 7, 11, 18, 26, 30}, {3, 15, 18, 24, 26, 30}, {3, 11, 18, 24, 26, 30}});
    // Row 0 holds 3 and 7 and stays. Row 1 reaches 2 with 3 and 15 but lacks 7, so it gets the
    // banker text. Row 2 has only 3 and lacks 7 too, and gets the group text: a short count
    // decides the reason before the banker does.
    NumberFilters::group(redTable, red);
    QCOMPARE(outRows(redTable), QStringLiteral("1 2"));
    QCOMPARE(redTable.fliter(0), QString(""));
    QCOMPARE(redTable.fliter(1), QStringLiteral("保留号分组过滤  1胆"));
    QCOMPARE(redTable.fliter(2), QStringLiteral("保留号分组过滤2个一组"));
}

// Checks the filters against counts worked out by hand over a table too large to list. C(33, 6) =
// 1,107,568 choices of reds times 16 blues gives the 17,721,088 rows.
void TestNumberFilters::wholePoolJudgesTheRedsOnly()
{
#if defined(__SANITIZE_THREAD__)
    // 17.7M rows under ThreadSanitizer outlast the test's time; the small
    // tables above run the same code there.
    QSKIP("the whole pool is too slow under ThreadSanitizer");
#endif
    // Every ticket of 33 reds and 16 blues.
    QList<int> reds, blues;
    for (int n = 1; n <= 33; ++n)
        reds << n;
    for (int n = 1; n <= 16; ++n)
        blues << n;
    const std::shared_ptr<CombinationTable> table =
        MultiPickGenerator::generate(CombinationBallSet::fullTicket(), reds, blues, {}).table;
    // The table is used through the pointer from here on, so a null one has to end the test first.
    QVERIFY(table);
    QCOMPARE(table->rowCount(), qint64(17721088));

    // 相克 5 6 takes the tickets whose reds hold both, C(31, 4) × 16; red 5
    // with blue 6 and red 6 with blue 5 stay.
    QCOMPARE(NumberFilters::relation(*table, 0, entry({5, 6}), Captions[0]), qint64(503440));
    // The second filter must start with every ticket in; otherwise the 503,440 tickets already out
    // would be missing from the rows left below.
    CombinationCommands::undoLastStep(*table);

    // 相克分组 1 2 3 4 by 2 leaves the tickets with at most one of them among
    // the reds: (C(29, 6) + 4 × C(29, 5)) × 16.
    GroupInputs inputs;
    inputs.numbers = entry({1, 2, 3, 4});
    inputs.groupSize = 2;
    inputs.caption = QStringLiteral("相克分组过滤");
    NumberFilters::group(*table, inputs);
    // Counts the rows still in: (475,020 + 4 × 118,755) × 16 = 15,200,640, which leaves 2,520,448
    // out.
    QCOMPARE(table->rowCount() - table->unslt().count(), qint64(15200640));
}

void TestNumberFilters::templateExclusion()
{
    CombinationTable table = tableOf({{1, 2, 3, 4, 5, 6, 7},
                                      {1, 2, 3, 4, 5, 6, 8},
                                      {2, 1, 3, 4, 5, 6, 7},
                                      {10, 11, 12, 13, 14, 15, 16},
                                      {1, 2, 3, 4, 5, 6, 7}});
    markFirstOut(table);
    // In no particular order, as a ticket list might leave it.
    CombinationTable templ = tableOf({{10, 11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 6, 7}});
    templ.writableUnslt().set(1);   // template rows count whatever their marks
    // excludeTemplate() saves no undo point, so the caller does it. Saved after row 0 was marked,
    // the point keeps that row out when the step is undone.
    CombinationCommands::saveUndoPoint(table);
    // Rows 0, 3 and 4 each equal a template row, but the result counts only the two newly taken
    // out.
    QCOMPARE(excludeTemplate(table, templ), qint64(2));
    // Other blue (1) and other order (2) stay; equal rows (3, 4) go; row 0 keeps its reason.
    QCOMPARE(outRows(table), QStringLiteral("0 3 4"));
    QCOMPARE(table.fliter(0), QStringLiteral("旧"));
    // The filter marks rows without writing a reason, so a row it takes out has none.
    QVERIFY(table.fliter(3).isNull());
    // No undo point of its own: undo takes this and the step before it back.
    CombinationCommands::undoLastStep(table);
    QCOMPARE(outRows(table), QStringLiteral("0"));

    // Red-only tables compare six numbers: the second row differs from the template in its last
    // one and stays.
    CombinationTable red = tableOf({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    CombinationTable redTemplate = tableOf({{1, 2, 3, 4, 5, 6}});
    excludeTemplate(red, redTemplate);
    QCOMPARE(outRows(red), QStringLiteral("0"));
}

// k is the text saying how many of the latest draws to search, and n the number of shared balls
// from which a row goes out. Shares holds each row's best match and issues the draw it came from;
// a tie goes to the newer draw, and -1 stands for no draw.
void TestNumberFilters::historyMatch_data()
{
    QTest::addColumn<QString>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<QList<int>>("issues");
    // Draws, oldest first: 101 (1..6 +7), 102 (1 2 3 4 20 21 +9), 103 (1 2 3 4 22 23 +16), 104 (30..33 1 2 +5).
    // Rows: 0 equals 101; 1 the reds of 101 and another blue; 2 shares 4 with 102 and 103 (tie);
    // 3 shares 5 with the older 101 and 4 with 103; 4 shares only the blue 5 of 104.
    QTest::newRow("K 0") << "0" << 4 << "" << QList<int>{0, 0, 0, 0, 0} << QList<int>{-1, -1, -1, -1, -1};
    // 2.5 is cut to 2, so only 103 and 104 are searched. Row 0 equals 101, but that draw is out of
    // reach and its best is the 4 reds shared with 103.
    QTest::newRow("K 2.5") << "2.5" << 4 << "0 1 2 3" << QList<int>{4, 4, 4, 4, 1} << QList<int>{103, 103, 103, 103, 104};
    // Only row 0 shares all seven with a draw. Row 1 has the reds of 101 and another blue, which
    // makes 6.
    QTest::newRow("all, 7") << "4" << 7 << "0" << QList<int>{7, 6, 4, 5, 1} << QList<int>{101, 101, 103, 101, 104};
    // A k above the number of draws searches all four of them.
    QTest::newRow("above count, 6") << "99" << 6 << "0 1" << QList<int>{7, 6, 4, 5, 1}
                                    << QList<int>{101, 101, 103, 101, 104};
    // Here n is 5: rows 0, 1 and 3 share 7, 6 and 5 with draw 101 and go, while row 2 stops at 4.
    QTest::newRow("all, 5") << "4" << 5 << "0 1 3" << QList<int>{7, 6, 4, 5, 1} << QList<int>{101, 101, 103, 101, 104};
}

void TestNumberFilters::historyMatch()
{
    QFETCH(QString, k);
    QFETCH(int, n);
    QFETCH(QString, out);
    QFETCH(QList<int>, shares);
    QFETCH(QList<int>, issues);
    // The order is oldest first, and both the search of the latest draws and the tie between 102
    // and 103 depend on it.
    const std::vector<Draw> draws = {{101, {1, 2, 3, 4, 5, 6}, 7},
                                     {102, {1, 2, 3, 4, 20, 21}, 9},
                                     {103, {1, 2, 3, 4, 22, 23}, 16},
                                     {104, {30, 31, 32, 33, 10, 11}, 5}};
    CombinationTable table = tableOf({{1, 2, 3, 4, 5, 6, 7},
                                      {1, 2, 3, 4, 5, 6, 8},
                                      {1, 2, 3, 4, 24, 25, 8},
                                      {1, 2, 3, 4, 5, 26, 8},
                                      {12, 13, 14, 15, 16, 17, 5}});
    HistoryInputs inputs{k, n, QStringLiteral("历史同%1过滤").arg(n)};
    NumberFilters::historyMatch(table, draws, inputs);
    QCOMPARE(outRows(table), out);
    // Shares and issues are checked for the rows that stay too: row 4 is never taken out but still
    // records its one shared blue with 104.
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(table.canshu().raw(row), shares.at(row));
        QCOMPARE(table.jsqihao().value(row).value_or(-1), issues.at(row));
    }
}

void TestNumberFilters::historyReasonsAndUndo()
{
    const std::vector<Draw> draws = {{101, {1, 2, 3, 4, 5, 6}, 7}, {102, {1, 2, 3, 4, 20, 21}, 9}};
    CombinationTable table = tableOf({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 20, 22, 9}, {7, 8, 9, 10, 11, 12, 1}});
    markFirstOut(table);
    // Row 1 shares 1 2 3 4 20 and the blue 9 with draw 102, six in all. Row 0 equals draw 101 but
    // is already out, so it is not judged and its canshu stays 0. The reason shows k as typed,
    // 2.5, not the 2 draws used.
    NumberFilters::historyMatch(table, draws, {QStringLiteral("2.5"), 4, QStringLiteral("历史同4过滤")});
    QCOMPARE(outRows(table), QStringLiteral("0 1"));
    QCOMPARE(table.fliter(0), QStringLiteral("旧"));
    QCOMPARE(table.canshu().raw(0), 0);
    QCOMPARE(table.fliter(1), QStringLiteral("历史同4过滤 检索前 2.5 期102期 有6码相同"));
    // Later steps overwrite canshu; the reason stays that of its step.
    table.writableCanshu().fill(0);
    QCOMPARE(table.fliter(1), QStringLiteral("历史同4过滤 检索前 2.5 期102期 有6码相同"));
    // The reason is rebuilt from the stored step after a reload, whatever
    // the history holds then.
    ReasonLog reloaded(table.rowCount());
    // The log is made for the same number of rows, then filled from the saved steps and heads, as
    // after a reload.
    QVERIFY(reloaded.restore(table.reasons().serializeSteps(), table.reasons().headsImage()));
    CombinationTable copy = table;
    copy.writableReasons() = reloaded;
    // A later step with no draws and k 0 finds nothing, so row 1's restored reason must come
    // through unchanged.
    NumberFilters::historyMatch(copy, {}, {QStringLiteral("0"), 4, QStringLiteral("历史同4过滤")});
    QCOMPARE(copy.fliter(1), QStringLiteral("历史同4过滤 检索前 2.5 期102期 有6码相同"));
    CombinationCommands::undoLastStep(table);
    QCOMPARE(outRows(table), QStringLiteral("0"));

    // Red-only: the reds alone, with the red caption.
    CombinationTable red = tableOf({{1, 2, 3, 4, 20, 30}, {1, 2, 3, 5, 6, 30}});
    // Draws still carry a blue, but a row of six has none to match. Row 0 shares 1 2 3 4 20 with
    // 102, and row 1 shares 1 2 3 5 6 with 101, so both reach 5.
    NumberFilters::historyMatch(red, draws, {QStringLiteral("2"), 4, QStringLiteral("历史同4号过滤")});
    QCOMPARE(outRows(red), QStringLiteral("0 1"));
    QCOMPARE(red.fliter(0), QStringLiteral("历史同4号过滤 检索前 2 期102期 有5码相同"));
    QCOMPARE(red.fliter(1), QStringLiteral("历史同4号过滤 检索前 2 期101期 有5码相同"));
}

// A step code means a different filter in each ball set: code 4 asks for 7 shared balls on full
// tickets but for 6 on red-only ones.
void TestNumberFilters::stepCodesOfEachBallSet()
{
    const NumberFilterFrame full = NumberFilterFrame::of(CombinationBallSet::fullTicket(), true);
    const NumberFilterFrame red = NumberFilterFrame::of(CombinationBallSet::redOnly(), true);
    const QList<std::pair<int, QString>> fullCodes = {{4, "历史同7过滤"}, {5, "历史同6过滤"}, {6, "历史同5过滤"},
                                                      {7, "历史同4过滤"}, {10, "相克号过滤"}, {11, "相生号过滤"},
                                                      {12, "保留号过滤"}, {13, "相克分组过滤"}, {14, "保留分组过滤"},
                                                      {15, "组合模版同号滤"}};
    for (const auto &[code, caption] : fullCodes)
        QCOMPARE(full.optionOfStep(code)->caption, caption);
    const QList<std::pair<int, QString>> redCodes = {{4, "历史同6号过滤"}, {5, "历史同5号过滤"}, {6, "历史同4号过滤"},
                                                     {13, "相克号分组过滤"}, {14, "保留号分组过滤"}};
    for (const auto &[code, caption] : redCodes)
        QCOMPARE(red.optionOfStep(code)->caption, caption);
    // Red-only tables have history steps only for codes 4 to 6, so code 7, which is 4 shared balls
    // on full tickets, finds no option.
    QVERIFY(!red.optionOfStep(7));
    // The template step, code 15, is offered only when the frame is made with true as its second
    // argument.
    QVERIFY(!NumberFilterFrame::of(CombinationBallSet::fullTicket(), false).optionOfStep(15));
    QCOMPARE(full.optionOfStep(7)->shared, 4);
    QCOMPARE(red.optionOfStep(4)->shared, 6);
}

QTEST_GUILESS_MAIN(TestNumberFilters)
#include "TestNumberFilters.moc"
