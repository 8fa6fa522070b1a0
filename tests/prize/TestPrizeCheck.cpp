/*
 * Checks how tickets in a table are compared with a draw, and what is made of the result. Small
 * tables are built with chosen rows marked as out, a PrizeCheck counts their hits, and PrizeRules
 * turn the hits into ranks and money. The same check then feeds the grid models and the text
 * report, whose files are written, listed and deleted in a temporary home. Surviving rows are the
 * tickets bought; rows out are counted apart and cost or win nothing.
 */
#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"
#include "prize/PrizeCheck.h"
#include "prize/PrizeGridModel.h"
#include "prize/PrizeReport.h"
#include "prize/PrizeReportList.h"
#include "prize/PrizeRules.h"
#include "support/FilterTestTickets.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Figs = QList<int>;

// Takes the first six figures as the reds in the order given, so the list must hold at least six.
// The report prints them in that same order.
PrizeDraw drawOf(const Figs &reds, int blue, int issue = 2026001)
{
    PrizeDraw draw;
    draw.issue = issue;
    for (int k = 0; k < 6; ++k)
        draw.reds[size_t(k)] = reds.at(k);
    draw.blue = blue;
    return draw;
}

// The draw shared by the hit tests: their row figures are chosen against these six reds and blue
// 9.
const PrizeDraw Draw = drawOf({3, 7, 12, 20, 25, 31}, 9);

QStringList linesOf(const PrizeReport::Content &content)
{
    QStringList lines;
    // lines() hands back a callable that passes the lines one by one to the function it is given.
    // It is called at once, while content is still alive.
    PrizeReport::lines(content)([&lines](const QString &line) { lines << line; });
    return lines;
}

PrizeReport::Content contentOf(const std::shared_ptr<const CombinationTable> &table, const QString &tableName = "zuhe")
{
    PrizeReport::Content content;
    // A fixed moment, because the report's date lines and its file name are made from it. The
    // single-digit month, day, hour, minute and second show whether the name pads them.
    content.moment = QDateTime(QDate(2004, 2, 5), QTime(9, 5, 7));
    content.tableName = tableName;
    content.draw = drawOf({3, 7, 12, 20, 25, 31}, 9, 2004014);
    content.check = std::make_shared<const PrizeCheck>(table, content.draw, true);
    // The figures come from the same check that content keeps, so the counts and the ticket lines
    // of a report describe the same rows.
    content.figures = content.check->figures(PrizeRules());
    return content;
}

} // namespace

class TestPrizeCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullTicketHits_data()
    {
        QTest::addColumn<Figs>("row");
        QTest::addColumn<int>("redHits");
        QTest::addColumn<bool>("blueHit");
        QTest::newRow("all six and the blue") << Figs{3, 7, 12, 20, 25, 31, 9} << 6 << true;
        QTest::newRow("none, blue") << Figs{1, 2, 4, 5, 6, 8, 9} << 0 << true;
        // With full tickets the seventh figure is the blue. Here 13, 23, 30 and 33 all contain the
        // digit 3, yet none equals a drawn red, so figures must be compared as numbers and not as
        // pieces of text.
        QTest::newRow("a 3 never counts for 13 23 30 33") << Figs{13, 23, 30, 33, 1, 2, 10} << 0 << false;
        QTest::newRow("3 counts for 3") << Figs{3, 13, 23, 30, 33, 1, 16} << 1 << false;
        // 3 and 7 stand twice each, but the hits are the drawn reds found in the row, so the
        // result is 2 and not 4.
        QTest::newRow("repeated number counts once") << Figs{3, 3, 7, 7, 1, 2, 9} << 2 << true;
        QTest::newRow("four and blue") << Figs{3, 7, 12, 20, 1, 2, 9} << 4 << true;
    }

    void fullTicketHits()
    {
        QFETCH(Figs, row);
        QFETCH(int, redHits);
        QFETCH(bool, blueHit);
        const PrizeCheck check(sharedTable(tableOf(CombinationBallSet::fullTicket(), {row})), Draw, true);
        QCOMPARE(check.redHits(0), redHits);
        QCOMPARE(check.blueHit(0), blueHit);
        // The table's single row survives, so the counter for its pair of hits must be 1. This
        // ties the counts to the hits read row by row.
        QCOMPARE(check.count(PrizeList::Survivors, redHits, blueHit), qint64(1));
    }

    void redOnlyAndSevenRedHits_data()
    {
        QTest::addColumn<bool>("sevenReds");
        QTest::addColumn<Figs>("row");
        QTest::addColumn<int>("redHits");
        QTest::newRow("red-only six") << false << Figs{3, 7, 12, 20, 25, 31} << 6;
        // 9 is the drawn blue. A row without a blue place must not score with it, neither as a
        // blue nor as a red.
        QTest::newRow("red-only 9 is no blue") << false << Figs{9, 10, 11, 13, 14, 15} << 0;
        QTest::newRow("red-only 3 not 13 23 30 33") << false << Figs{13, 23, 30, 33, 3, 1} << 1;
        // Six of the seven figures are drawn and 33 is not. With six drawn reds, a row of seven
        // still cannot pass 6.
        QTest::newRow("seven reds, at most six") << true << Figs{3, 7, 12, 20, 25, 31, 33} << 6;
        QTest::newRow("seven reds, 3 not 13 23 30 33") << true << Figs{13, 23, 30, 33, 1, 2, 3} << 1;
        QTest::newRow("seven reds, the drawn blue is not compared") << true << Figs{9, 1, 2, 4, 5, 6, 8} << 0;
    }

    void redOnlyAndSevenRedHits()
    {
        QFETCH(bool, sevenReds);
        QFETCH(Figs, row);
        QFETCH(int, redHits);
        const CombinationBallSet ballSet = sevenReds ? CombinationBallSet::sevenReds() : CombinationBallSet::redOnly();
        // The last argument switches the blue comparison off; blueHit() and comparesBlue() must
        // then both be false.
        const PrizeCheck check(sharedTable(tableOf(ballSet, {row})), Draw, false);
        QCOMPARE(check.redHits(0), redHits);
        QVERIFY(!check.blueHit(0));
        QVERIFY(!check.comparesBlue());
    }

    void figuresUnderDefaultRules()
    {
        // Survivors: 6+1, 4+1 (rule 5), 5+0 (rule 4), 0+1 (rule 10), 3+0 (none).
        // Out: 4+1, 2+1.
        const QList<Figs> rows = {
            {3, 7, 12, 20, 25, 31, 9}, {3, 7, 12, 20, 1, 2, 9}, {3, 7, 12, 20, 25, 1, 8},
            {1, 2, 4, 5, 6, 8, 9},     {3, 7, 12, 1, 2, 4, 8},  {3, 7, 12, 20, 1, 2, 9},
            {3, 7, 1, 2, 4, 5, 9},
        };
        // The last list names the table rows that are out, counted from 0: row 5 with 4+1 and row
        // 6 with 2+1.
        const PrizeCheck check(sharedTable(tableOf(CombinationBallSet::fullTicket(), rows, {5, 6})), Draw, true);
        const PrizeFigures figures = check.figures(PrizeRules());
        QCOMPARE(figures.ranks, (QStringList{"1等奖", "2等奖", "3等奖", "4等奖", "5等奖", "6等奖"}));
        // Rules 4 and 5 share "4等奖": one rank counting both.
        QCOMPARE(figures.survivorCounts, (QList<qint64>{1, 0, 0, 2, 0, 1}));
        // Rows out are ranked by the same rules but stay out of the money: the 4+1 among them adds
        // no third 200 to the prize total below.
        QCOMPARE(figures.rowsOutCounts, (QList<qint64>{0, 0, 0, 1, 0, 1}));
        QCOMPARE(figures.survivors, qint64(5));
        // A ticket costs 2 yuan and only the 5 survivors are paid for. The 3+0 row wins nothing
        // but still costs its 2.
        QCOMPARE(figures.costTotal, qint64(10));
        QCOMPARE(figures.prizeTotal, qint64(5000000 + 200 + 200 + 5));
        QCOMPARE(figures.profit(), qint64(5000405 - 10));
        QCOMPARE(check.rowCount(PrizeList::RowsOut), qint64(2));
    }

    void figuresUnderEditedRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("prizeTotal");
        QTest::addColumn<QList<qint64>>("counts");
        // Three survivors with the blue and no red; rule 10 is theirs by default.
        QTest::newRow("defaults") << 10 << "6等奖" << 5 << 15 << QList<qint64>{0, 0, 0, 0, 0, 3};
        // A rule without a name still pays 3 * 5 = 15. The amount is thus not tied to the rank,
        // and the tickets show up in no count.
        QTest::newRow("empty name pays, counts in no rank") << 10 << "" << 5 << 15 << QList<qint64>{0, 0, 0, 0, 0, 0};
        QTest::newRow("amount 0 still counts") << 10 << "6等奖" << 0 << 0 << QList<qint64>{0, 0, 0, 0, 0, 3};
        // Rules 9 and 10 now both fit 0+1. The total is 3 * 7 = 21, not 36 or 15, so one rule
        // decides for a ticket and the lower number wins.
        QTest::newRow("rule 9 on the pair decides") << 9 << "6等奖" << 7 << 21 << QList<qint64>{0, 0, 0, 0, 0, 3};
        // Rule 2 also comes before rule 10: 3 * 9 = 27, and the three tickets move to the second
        // place of the counts.
        QTest::newRow("rule 2 on the pair, its rank") << 2 << "2等奖" << 9 << 27 << QList<qint64>{0, 3, 0, 0, 0, 0};
    }

    void figuresUnderEditedRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, name);
        QFETCH(int, amount);
        QFETCH(int, prizeTotal);
        QFETCH(QList<qint64>, counts);
        PrizeRules rules;
        // The edit starts from the existing rule and moves it to the pair "no red, with the blue".
        // Whatever pair the rule stood for before is no longer covered by it.
        PrizeRule edited = rules.rule(rule);
        edited.redHits = 0;
        edited.blueFlag = 1;
        edited.rankName = name;
        edited.amount = amount;
        rules.setRule(rule, edited);
        const QList<Figs> rows(3, Figs{1, 2, 4, 5, 6, 8, 9});
        const PrizeFigures figures = PrizeCheck(sharedTable(tableOf(CombinationBallSet::fullTicket(), rows)), Draw, true).figures(rules);
        QCOMPARE(figures.prizeTotal, qint64(prizeTotal));
        QCOMPARE(figures.survivorCounts, counts);
    }

    void prizeTotalPassesInt32()
    {
        // 300 survivors with no red and the blue, rule 10 at 9,999,999 yuan.
        QList<Figs> rows;
        for (int r = 0; r < 300; ++r)
            rows << Figs{1, 2, 4, 5, 6, 8, 9};
        PrizeRules rules;
        PrizeRule tenth = rules.rule(10);
        tenth.amount = 9999999;
        rules.setRule(10, tenth);
        const PrizeFigures figures = PrizeCheck(sharedTable(tableOf(CombinationBallSet::fullTicket(), rows)), Draw, true).figures(rules);
        // 300 * 9999999 = 2999999700, while a 32-bit signed number ends at 2147483647. The 600
        // taken off below is the price of 300 tickets.
        QCOMPARE(figures.prizeTotal, qint64(2999999700));
        QVERIFY(figures.prizeTotal > std::numeric_limits<qint32>::max());
        QCOMPARE(figures.profit(), qint64(2999999700) - 600);
    }

    void rowsByHits()
    {
        const QList<Figs> rows = {
            {1, 2, 4, 5, 6, 8, 10},   {3, 7, 1, 2, 4, 5, 9},   {3, 7, 12, 1, 2, 4, 10}, {3, 7, 1, 2, 4, 5, 10},
            {3, 7, 12, 1, 2, 4, 9},   {1, 2, 4, 5, 6, 8, 9},   {3, 7, 12, 1, 2, 4, 9},
        };
        // Row 6 has the same hits as row 4 but is out, so it must appear only in the list of rows
        // out.
        const PrizeCheck check(sharedTable(tableOf(CombinationBallSet::fullTicket(), rows, {6})), Draw, true);
        // 3+1 (rows 4), 3+0 (2), 2+1 (1), 2+0 (3), 0+1 (5), 0+0 (0); ties keep table order.
        QCOMPARE(check.rowsByHits(PrizeList::Survivors), (std::vector<qint64>{4, 2, 1, 3, 5, 0}));
        // The lists hold row numbers of the table, not places in the list: the first row out is 6.
        QCOMPARE(check.rowsByHits(PrizeList::RowsOut), (std::vector<qint64>{6}));
        QCOMPARE(check.rowByHits(PrizeList::Survivors, 2), qint64(1));
        // The six survivors have places 0 to 5. Place 6 is past the end and gives -1 instead of a
        // row.
        QCOMPARE(check.rowByHits(PrizeList::Survivors, 6), qint64(-1));
        QCOMPARE(check.rowByHits(PrizeList::RowsOut, 0), qint64(6));
    }

    void hitsOrderOverManyBlocks()
    {
        // 38 reds, red-only: 2,760,681 rows over 674 blocks, every fifth row out.
        QList<int> pool;
        for (int n = 1; n <= 38; ++n)
            pool << n;
        auto table = std::make_shared<CombinationTable>(CombinationBallSet::redOnly());
        std::array<int, 6> figs{};
        // Builds the rows in lexicographic order, one figure per depth. A std::function is used
        // because the lambda has to call itself by name.
        const std::function<void(int, int)> choose = [&](int from, int depth) {
            if (depth == 6) {
                // A row's index is its row number plus 1, read from the row count before the row
                // is added.
                table->appendRow(PackedTicket::pack(figs.data(), 6), int(table->rowCount()) + 1);
                return;
            }
            // The upper limit leaves room for the figures still to come: the first one stops at
            // 33, because 34 to 38 must remain for the other five.
            for (int n = from; n <= 38 - (5 - depth); ++n) {
                figs[size_t(depth)] = n;
                choose(n + 1, depth + 1);
            }
        };
        choose(1, 0);
        // Sets the bit of rows 0, 5, 10 and so on. This is done before the check is made, so that
        // it is given the finished marks.
        for (qint64 row = 0; row < table->rowCount(); row += 5)
            table->writableUnslt().set(row);
        const PrizeCheck check(table, Draw, false);
        for (PrizeList list : {PrizeList::Survivors, PrizeList::RowsOut}) {
            // The order by a plain stable sort, against the lazy one.
            std::vector<qint64> expected;
            // A set bit means the row is out, so the test keeps the rows whose bit agrees with the
            // list wanted.
            for (qint64 row = 0; row < table->rowCount(); ++row)
                if (table->unslt().test(row) == (list == PrizeList::RowsOut))
                    expected.push_back(row);
            // With no blue compared, the red hits alone decide. The sort has to be stable, since
            // equal hits must stay in table order.
            std::stable_sort(expected.begin(), expected.end(),
                             [&check](qint64 a, qint64 b) { return check.redHits(a) > check.redHits(b); });
            QCOMPARE(check.rowsByHits(list), expected);
            // Places 4095 and 4096 lie on the two sides of a 4096 border, where an order built in
            // parts would slip by one. The others are the ends and the middle.
            for (qint64 k : {qint64(0), qint64(1), qint64(4095), qint64(4096), qint64(expected.size() / 2),
                             qint64(expected.size()) - 1})
                QCOMPARE(check.rowByHits(list, k), expected[size_t(k)]);
            QCOMPARE(check.rowByHits(list, qint64(expected.size())), qint64(-1));
        }
    }

    void noTable()
    {
        const PrizeCheck check(nullptr, Draw, true);
        QVERIFY(!check.hasTable());
        const PrizeFigures figures = check.figures(PrizeRules());
        QCOMPARE(figures.survivors, qint64(0));
        QCOMPARE(figures.prizeTotal, qint64(0));
        // The counts keep their six places, all 0, even without a table, so code that reads them
        // by rank needs no special case.
        QCOMPARE(figures.survivorCounts, (QList<qint64>(6, 0)));
        QVERIFY(check.rowsByHits(PrizeList::Survivors).empty());
    }

    void listModels()
    {
        const QList<Figs> rows = {{3, 7, 12, 20, 1, 2, 9}, {1, 2, 4, 5, 6, 8, 10}, {3, 7, 12, 20, 25, 31, 9}};
        // Row 1 is out, so the survivors are table rows 0 (4+1) and 2 (6+1), shown with the
        // indexes 1 and 3.
        auto table = sharedTable(tableOf(CombinationBallSet::fullTicket(), rows, {1}));
        auto check = std::make_shared<const PrizeCheck>(table, Draw, true);
        using Content = PrizeGridModel::Content;
        const QList<PrizeGridModel::Column> columns = {{Content::Idx, "号码索引"},   {Content::Number, "蓝球", 7},
                                                       {Content::RedHits, "中红"},   {Content::BlueHit, "中蓝"},
                                                       {Content::Rank, "奖级"},      {Content::Amount, "奖金"},
                                                       {Content::Reasons, "过滤缘故"}};
        PrizeGridModel survivors(PrizeList::Survivors);
        survivors.setColumns(columns);
        survivors.setCheck(check, PrizeRules());
        QCOMPARE(survivors.rowCount(), 2);
        const auto cell = [](const PrizeGridModel &model, int row, int column) {
            return model.data(model.index(row, column)).toString();
        };
        QCOMPARE(cell(survivors, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(survivors, 0, 2), QStringLiteral("4"));
        QCOMPARE(cell(survivors, 0, 4), QStringLiteral("4等奖"));
        QCOMPARE(cell(survivors, 0, 5), QStringLiteral("200"));
        QCOMPARE(cell(survivors, 1, 0), QStringLiteral("3"));
        // The 6+1 ticket now comes before the 4+1 ticket, so index 3 moves to the top.
        survivors.showByHits();
        QCOMPARE(cell(survivors, 0, 0), QStringLiteral("3"));
        // Of the two survivors one is left, the one with index 3. The end of 10000 lies far beyond
        // the list and adds no empty rows.
        survivors.showPage(2, 10000);
        QCOMPARE(survivors.rowCount(), 1);
        QCOMPARE(cell(survivors, 0, 0), QStringLiteral("3"));

        PrizeGridModel out(PrizeList::RowsOut);
        out.setColumns(columns);
        out.setCheck(check, PrizeRules());
        QCOMPARE(out.rowCount(), 1);
        QCOMPARE(cell(out, 0, 0), QStringLiteral("2"));
        // No rule fits 0 red hits without the blue: no rank, no amount.
        QVERIFY(out.data(out.index(0, 4)).isNull());
        QVERIFY(out.data(out.index(0, 5)).isNull());

        // Without rules (the red-only checker) the rank stays empty.
        PrizeGridModel plain(PrizeList::Survivors);
        plain.setColumns(columns);
        plain.setCheck(check);
        // The same row shows "4等奖" in the first model. Without rules the cell is null although the
        // hits are there.
        QVERIFY(plain.data(plain.index(0, 4)).isNull());
    }

    void reportLines_data()
    {
        QTest::addColumn<int>("survivors");
        QTest::addColumn<QStringList>("tail");
        // 0+1 survivors pay 5 each at 2 yuan a ticket.
        QTest::newRow("five survivors, three ticket lines")
            << 5
            << QStringList{"购买5注", "支出10圆", "收入25圆", "盈亏15圆", "个人购买情况如下:",
                           "    01 02 04 05 06 08 09         01 02 04 05 06 08 09     ",
                           "    01 02 04 05 06 08 09         01 02 04 05 06 08 09     ",
                           "    01 02 04 05 06 08 09     "};
        QTest::newRow("no survivor")
            << 0 << QStringList{"购买0注", "支出0圆", "收入0圆", "盈亏0圆", "个人购买情况如下:"};
    }

    void reportLines()
    {
        QFETCH(int, survivors);
        QFETCH(QStringList, tail);
        QList<Figs> rows;
        for (int r = 0; r < survivors; ++r)
            rows << Figs{1, 2, 4, 5, 6, 8, 9};
        // This ticket would win the first rank. The head still expects 0 there, which shows that
        // the report counts survivors only.
        rows << Figs{3, 7, 12, 20, 25, 31, 9};   // out: not bought
        auto table = sharedTable(tableOf(CombinationBallSet::fullTicket(), rows, {survivors}));
        const QStringList lines = linesOf(contentOf(table));
        // Date and time are built with DisplayFormats, as their form is not fixed here; the other
        // lines are compared as written.
        const QStringList head = {
            QStringLiteral("兑奖日期:") + DisplayFormats::shortDate(QDate(2004, 2, 5)),
            QStringLiteral("兑奖时间:") + DisplayFormats::time(QTime(9, 5, 7)),
            "组号方式:复选/胆拖组合缩水", "开奖期数:2004014", "开奖结果3 7 12 20 25 31  +  9",
            "1等奖中出0注", "2等奖中出0注", "3等奖中出0注", "4等奖中出0注", "5等奖中出0注",
            QStringLiteral("6等奖中出%1注").arg(survivors)};
        QCOMPARE(lines, head + tail);
    }

    void reportLoss()
    {
        // 117 tickets without a prize and 3 of the sixth rank: 240 yuan spent, 15 won.
        QList<Figs> rows;
        for (int r = 0; r < 117; ++r)
            rows << Figs{1, 2, 4, 5, 6, 8, 10};
        for (int r = 0; r < 3; ++r)
            rows << Figs{1, 2, 4, 5, 6, 8, 9};
        // 120 tickets cost 240 and three of them win 5 each, so the balance is 15 - 240 = -225 and
        // is printed with its sign.
        const QStringList lines = linesOf(contentOf(sharedTable(tableOf(CombinationBallSet::fullTicket(), rows))));
        QVERIFY(lines.contains(QStringLiteral("购买120注")));
        QVERIFY(lines.contains(QStringLiteral("支出240圆")));
        QVERIFY(lines.contains(QStringLiteral("收入15圆")));
        QVERIFY(lines.contains(QStringLiteral("盈亏-225圆")));
    }

    void reportModeLine_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("line");
        QTest::newRow("zuhe") << "zuhe" << "组号方式:复选/胆拖组合缩水";
        QTest::newRow("zuheRote") << "zuheRote" << "组号方式:旋转矩阵组合缩水";
        QTest::newRow("zuheRead") << "zuheRead" << "组号方式:调用文本组合缩水";
        QTest::newRow("zuheMoban") << "zuheMoban" << "组号方式:组号模版组合缩水";
        // The name must match in full and in case; for other names the mode line is empty.
        QTest::newRow("case counts") << "ZUHE" << "";
        QTest::newRow("other") << "zuheR" << "";
    }

    void reportModeLine()
    {
        QFETCH(QString, table);
        QFETCH(QString, line);
        QCOMPARE(PrizeReport::modeLine(table), line);
        const QStringList lines =
            linesOf(contentOf(sharedTable(tableOf(CombinationBallSet::fullTicket(), {{1, 2, 3, 4, 5, 6, 7}})), table));
        // An empty mode line is left out of the report and not printed blank, so the issue line
        // moves up to third place.
        QCOMPARE(lines.at(2), line.isEmpty() ? QStringLiteral("开奖期数:2004014") : line);
    }

    void sortedReportOrder()
    {
        auto table = sharedTable(tableOf(CombinationBallSet::fullTicket(), {{1, 2, 4, 5, 6, 8, 10}, {3, 7, 12, 20, 25, 31, 9}}));
        PrizeReport::Content content = contentOf(table);
        content.byHits = true;
        // The winning ticket is second in the table but printed first. Both tickets share the last
        // line, so that one line shows the order.
        QCOMPARE(linesOf(content).last(),
                 QStringLiteral("    03 07 12 20 25 31 09         01 02 04 05 06 08 10     "));
    }

    void reportListGrowsWithTheFolder()
    {
        // More reports than the old list had room for, oldest written first.
        TestHome home;
        const QString folder = home.file(QStringLiteral("duijiang"));
        QVERIFY(QDir().mkpath(folder));
        const QDateTime first(QDate(2020, 1, 1), QTime(8, 0));
        const int reports = 1030;
        for (int k = 0; k < reports; ++k) {
            // Names run against the times: the list follows the times.
            QFile file(QDir(folder).filePath(QStringLiteral("%1兑奖.txt").arg(reports - k, 4, 10, QLatin1Char('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("兑奖日期:%1\r\n兑奖时间:%2\r\n").arg(k).arg(k).toUtf8());
            // The text must reach the file before its time is set; written out later, it would
            // give the file the current time again.
            file.flush();
            QVERIFY(file.setFileTime(first.addSecs(k), QFileDevice::FileModificationTime));
        }
        // This name lacks the report ending, so the file must be neither listed nor deleted with
        // the reports.
        QFile other(QDir(folder).filePath(QStringLiteral("说明.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        const QList<PrizeReportList::Entry> entries = PrizeReportList::read(folder);
        QCOMPARE(int(entries.size()), reports);
        // An entry's text is made of the first two lines of the file. Both carry k, so the first
        // and last entries prove the order by time.
        QCOMPARE(entries.first().item, QStringLiteral("兑奖日期:0     兑奖时间:0"));
        QCOMPARE(entries.last().item, QStringLiteral("兑奖日期:1029     兑奖时间:1029"));
        // The returned list names what could not be deleted, so empty means that all went well.
        QVERIFY(PrizeReportList::removeAll(folder).isEmpty());
        QVERIFY(PrizeReportList::read(folder).isEmpty());
        QVERIFY(other.exists());
    }

    void linksOutOfTheProgramFolderAreNeitherWrittenListedNorDeleted()
    {
        TestHome home;
        QTemporaryDir outside;
        const auto writeOutside = [&](const QString &name) {
            QFile file(outside.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("兑奖日期:外面\r\n兑奖时间:外面\r\n");
        };
        writeOutside(QStringLiteral("外面兑奖.txt"));
        writeOutside(QStringLiteral("另一个兑奖.txt"));
        const PrizeReport::Content content =
            contentOf(sharedTable(tableOf(CombinationBallSet::fullTicket(), {{1, 2, 4, 5, 6, 8, 9}})));

        // The report folder itself a link to a folder outside.
        const QString linkedFolder = PrizeReport::folder(QStringLiteral("链接彩民"));
        // Only the parent folder is made: the link needs the last name to be free, or creating it
        // would fail.
        QVERIFY(QDir().mkpath(QFileInfo(linkedFolder).path()));
        QVERIFY(QFile::link(outside.path(), linkedFolder));
        QString error;
        // Nothing may be written through the link, so the path comes back empty and the error says
        // why.
        QVERIFY(PrizeReport::write(linkedFolder, content, &error).isEmpty());
        QVERIFY(error.contains(ProgramFolder::notAPlainFileMessage()));
        QVERIFY(PrizeReportList::read(linkedFolder).isEmpty());
        // Nothing was tried, so no failure is named. That the outside files are still there is
        // checked at the end.
        QVERIFY(PrizeReportList::removeAll(linkedFolder).isEmpty());

        // A report inside that is a link to a file outside.
        const QString folder = PrizeReport::folder(QStringLiteral("兑奖彩民"));
        QVERIFY(!PrizeReport::write(folder, content, &error).isEmpty());
        // The name has the report ending and would be listed but for being a link.
        const QString link = QDir(folder).filePath(QStringLiteral("00链接兑奖.txt"));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("外面兑奖.txt")), link));
        const QList<PrizeReportList::Entry> entries = PrizeReportList::read(folder);
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.first().path != link);
        // Asked for by name, the link is refused and reported as not deleted. removeAll() below
        // passes over it without naming it, yet must leave it in place.
        QCOMPARE(PrizeReportList::remove({link}), QStringList{QStringLiteral("00链接兑奖.txt")});
        QVERIFY(PrizeReportList::removeAll(folder).isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());

        // Both lists are sorted the same way, as the order of the Chinese names is not the point
        // here; what counts is that both files survived.
        QStringList left = QDir(outside.path()).entryList(QDir::Files);
        left.sort();
        QStringList expected{QStringLiteral("另一个兑奖.txt"), QStringLiteral("外面兑奖.txt")};
        expected.sort();
        QCOMPARE(left, expected);
    }

    void reportFiles()
    {
        TestHome home;
        const QString folder = PrizeReport::folder(QStringLiteral("兑奖彩民"));
        const PrizeReport::Content content =
            contentOf(sharedTable(tableOf(CombinationBallSet::fullTicket(), {{1, 2, 4, 5, 6, 8, 9}})));
        QString error;
        // The first report makes the folder; one in the same second gets a counter.
        const QString first = PrizeReport::write(folder, content, &error);
        const QString second = PrizeReport::write(folder, content, &error);
        const QString third = PrizeReport::write(folder, content, &error);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("04-2-5日9.5.7秒兑奖.txt"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("04-2-5日9.5.7秒(2)兑奖.txt"));
        QCOMPARE(QFileInfo(third).fileName(), QStringLiteral("04-2-5日9.5.7秒(3)兑奖.txt"));
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(QStringLiteral("兑奖日期:").toUtf8()));
        QVERIFY(bytes.endsWith("     \r\n"));
        // 11 head lines, 5 lines from the ticket count to the heading of the tickets, and 1 ticket
        // line make 17. The equal count of '\n' shows that no line ends without '\r'.
        QCOMPARE(bytes.count("\r\n"), 17);
        QCOMPARE(bytes.count('\n'), 17);

        // A folder that cannot be made: no report, and a reason.
        QFile blocker(home.file(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Cleared first, so that the text found afterwards can only come from this write.
        error.clear();
        QVERIFY(PrizeReport::write(home.file(QStringLiteral("blocked/duijiang")), content, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestPrizeCheck)
#include "TestPrizeCheck.moc"
