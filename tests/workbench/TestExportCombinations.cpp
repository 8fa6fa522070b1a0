/*
 * Exports a table with the parameter columns chosen on a panel and reads the workbook back cell by
 * cell. A PanelValues with its boxes ticked goes to ExportCombinations::columnsFor, which turns it
 * into an ordered list of columns; ExportCombinations::write then puts the survivors, the header
 * and those columns into a file at a given path. The remaining tests cover the limits: no
 * survivors, more survivors than a sheet can hold, and a save that breaks off. In the last two an
 * earlier export stands at the path and must still be there, byte for byte, with no other file
 * beside it.
 */
#include "support/FileSizeLimit.h"
#include "support/FilterTestTickets.h"
#include "support/SheetCells.h"
#include "support/TestHome.h"
#include "workbench/CombinationTable.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/export/ExportCombinations.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/PanelValues.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Stands in for an earlier export. It is plain text and no workbook, so a single byte written over
// it shows in the comparison.
const QByteArray LastGood = "the last good export";

// A file that cannot be opened is passed over silently here; the later comparison with LastGood
// then fails the test.
void writeLastGood(const QString &path)
{
    QFile old(path);
    if (old.open(QIODevice::WriteOnly))
        old.write(LastGood);
}

// Gives an empty array for a missing or unreadable file, which differs from LastGood and so fails
// the comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows with idx 5, 9, 12 and 3 (the last out), in table order 9, 5, 12, 3.
CombinationTable exportedTable(const CombinationBallSet &ballSet)
{
    CombinationTable table = numberedTableOf(ballSet,
                                             {{9, {2, 7, 11, 20, 25, 31, 9}},
                                              {5, {1, 2, 3, 4, 5, 33, 16}},
                                              {12, {3, 13, 20, 23, 30, 33, 1}},
                                              {3, {4, 8, 15, 16, 23, 32, 2}}},
                                             {3});
    // A marker that shows whether the export writes to canshu: columnsInTheFixedOrder expects 77
    // in all rows afterwards.
    table.writableCanshu().fill(77);
    return table;
}

// Two groups of boxes: ChkBt(k) ticks position k and goes into the values, Check1(k) asks for a
// column. All seven positions start ticked, so a test that wants fewer clears them afterwards.
PanelValues ticked(const QList<int> &boxes)
{
    PanelValues panel;
    for (int k = 1; k <= 7; ++k)
        panel.setCheck(QStringLiteral("ChkBt(%1)").arg(k), 1);
    for (int k : boxes)
        panel.setCheck(QStringLiteral("Check1(%1)").arg(k), 1);
    return panel;
}

// Both ends are included, and first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// "多选参数导出" into a real workbook, read back through unzip.
class TestExportCombinations : public QObject
{
    Q_OBJECT

private slots:
    void fileNames()
    {
        // Forms may share a file name: GAgan, GAganMb and Gdanagan all give Zuhe.xlsx, so in one
        // folder their exports would meet at the same path.
        const QMap<QString, QString> expected = {
            {"GAgan", "Zuhe.xlsx"},          {"GAganMb", "Zuhe.xlsx"},        {"Gdanagan", "Zuhe.xlsx"},
            {"GAganRead", "zuheRead.xlsx"},  {"GAganRote", "zuheRote.xlsx"},  {"GAganRoteMb", "zuheRote.xlsx"},
            {"GAganZhMb", "zuheMoban.xlsx"}, {"GAganR", "zuheR.xlsx"},        {"GAganRMb", "zuheR.xlsx"},
            {"GdanaganR", "zuheR.xlsx"},     {"GAganReadR", "zuheReadR.xlsx"}, {"GAganRoteR", "zuheRoteR.xlsx"},
            {"GAganRoteRMb", "zuheRoteR.xlsx"}, {"GAganZhMbR", "zuheMobanR.xlsx"}};
        // The sizes are compared first, so a form dropped from the list is noticed as well; a form
        // whose name is not in the map is compared with an empty string.
        QCOMPARE(WorkbenchForm::all().size(), expected.size());
        for (const WorkbenchForm &form : WorkbenchForm::all())
            QCOMPARE(ExportCombinations::fileName(form), expected.value(form.name));
    }

    void columnsInTheFixedOrder_data()
    {
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("none") << true << QList<int>{} << QStringList{};
        // On the full-ticket panel these seven Check1 boxes have no column behind them, and
        // ticking them must not leave an untitled one.
        QTest::newRow("positions add nothing") << true << QList<int>{9, 10, 11, 12, 13, 19, 20} << QStringList{};
        // Box 30 is named first here, yet its title comes last: the order is that of the panel's
        // columns, not of the ticking.
        QTest::newRow("30 then 3") << true << QList<int>{30, 3} << QStringList{"偶数个数", "遗漏极差"};
        // Boxes 4 and 23 carry the same title. Both columns are written; equal titles are not
        // merged.
        QTest::newRow("two big counts") << true << QList<int>{23, 4} << QStringList{"大数个数", "大数个数"};
        // 32 boxes less the seven without a column leave 25 titles, some of them twice.
        QTest::newRow("all full")
            << true << range(0, 31)
            << QStringList{"各位数和",     "各位和个位",   "连号个数",   "偶数个数",     "大数个数",
                           "个位大数",     "1~11区间",     "12~22区间",  "23~33区间",    "最大差值",
                           "首尾差值",     "重上期个数",   "数字复杂度", "3整除个",      "个位同号数",
                           "偶数个数",     "大数个数",     "重上期个数", "各位数和",     "红球奇数之和",
                           "红球偶数之和", "个位数之和",   "红球遗漏期数和", "遗漏极差", "自定义区间"};
        // 30 boxes give 24 titles here, so six of them add no column.
        QTest::newRow("all red-only")
            << false << range(0, 29)
            << QStringList{"各位数和",   "各位和个位", "连号个数",   "偶数个数", "大数个数",   "个位大数",
                           "01~11区间",  "12~22区间",  "23~33区间",  "最大差值", "首尾差值",   "重上期个数",
                           "数字复杂度", "3整除个",    "5整除个",    "自定义区间", "奇数之和", "偶数之和",
                           "个位数之和", "遗漏期数和", "遗漏极差",   "小数之和", "大数之和",   "同尾个数"};
        // Box numbers belong to a panel: 遗漏极差 is box 26 here but box 30 on the full-ticket panel.
        QTest::newRow("red-only sum and range") << false << QList<int>{26, 0} << QStringList{"各位数和", "遗漏极差"};
    }

    void columnsInTheFixedOrder()
    {
        QFETCH(bool, withBlue);
        QFETCH(QList<int>, boxes);
        QFETCH(QStringList, titles);
        const CombinationBallSet ballSet = withBlue ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly();
        TestHome home;
        const QString path = home.file(QStringLiteral("Zuhe.xlsx"));
        CombinationTable table = exportedTable(ballSet);
        const CombinationBits marks = table.unslt();
        const QList<ExportParameterColumn> columns = ExportCombinations::columnsFor(
            ticked(boxes), sampleContext(withBlue), ballSet, FilterRegistry::instance());
        const ExportCombinations::Result result = ExportCombinations::write(table, columns, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.rows, qint64(3));

        const QMap<QString, QString> cells = SheetCells::read(path);
        const QStringList numbers = withBlue ? QStringList{"红1位", "红2位", "红3位", "红4位", "红5位", "红6位", "蓝球位"}
                                             : QStringList{"第1位", "第2位", "第3位", "第4位", "第5位", "第6位"};
        QCOMPARE(SheetCells::header(cells), QStringList{"序号"} + numbers + titles);
        // Survivors by idx (5, 9, 12), numbered 1, 2, 3; the row out is not there.
        QCOMPARE(cells.value("A2"), QStringLiteral("1"));
        // Column A counts the written rows and does not show idx: the third survivor has idx 12
        // but gets 3.
        QCOMPARE(cells.value("A4"), QStringLiteral("3"));
        QVERIFY(!cells.contains("A5"));
        // The balls show which ticket stands where: idx 5 starts with 1, idx 9 with 2, and the
        // sixth ball of idx 12, in column G, is 33.
        QCOMPARE(cells.value("B2"), QStringLiteral("1"));
        QCOMPARE(cells.value("B3"), QStringLiteral("2"));
        QCOMPARE(cells.value("G4"), QStringLiteral("33"));
        if (withBlue)
            QCOMPARE(cells.value("H2"), QStringLiteral("16"));
        // The table is as it was: canshu too.
        QCOMPARE(table.unslt(), marks);
        for (qint64 row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.canshu().raw(row), 77);
    }

    void valuesFromTheInputsAtTheExport()
    {
        // Even count (I), then max gap (J), with positions 1, 3, 4 and 6 ticked.
        TestHome home;
        const QString path = home.file(QStringLiteral("zuheR.xlsx"));
        const CombinationBallSet ballSet = CombinationBallSet::redOnly();
        CombinationTable table = exportedTable(ballSet);
        PanelValues panel = ticked({14, 3});
        // Unticking 2 and 5 shows that the positions are read from this panel. With all six
        // ticked, idx 5 would give 2 even numbers and a gap of 28, from 5 to 33, instead of 1 and
        // 29.
        for (int k : {2, 5})
            panel.setCheck(QStringLiteral("ChkBt(%1)").arg(k), 0);
        const auto columns =
            ExportCombinations::columnsFor(panel, sampleContext(false), ballSet, FilterRegistry::instance());
        QVERIFY(ExportCombinations::write(table, columns, path).ok);
        const QMap<QString, QString> cells = SheetCells::read(path);
        // Red-only has the number in A and six balls in B to G, so the parameter columns start at
        // H.
        QCOMPARE(cells.value("H1"), QStringLiteral("偶数个数"));
        QCOMPARE(cells.value("I1"), QStringLiteral("最大差值"));
        // idx 5: 1 3 4 33 ticked → even 1, gap 29; idx 9: 2 11 20 31 → even 2, gap 11.
        QCOMPARE(cells.value("H2"), QStringLiteral("1"));
        QCOMPARE(cells.value("I2"), QStringLiteral("29"));
        QCOMPARE(cells.value("H3"), QStringLiteral("2"));
        QCOMPARE(cells.value("I3"), QStringLiteral("11"));
    }

    void anEmptySetGivesTheHeaderOnly()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("Zuhe.xlsx"));
        CombinationTable table = exportedTable(CombinationBallSet::fullTicket());
        // Marks all rows as out, which leaves no survivor.
        table.writableUnslt().fill(true);
        const auto columns = ExportCombinations::columnsFor(ticked({0}), sampleContext(true),
                                                            CombinationBallSet::fullTicket(), FilterRegistry::instance());
        const ExportCombinations::Result result = ExportCombinations::write(table, columns, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.rows, qint64(0));
        const QMap<QString, QString> cells = SheetCells::read(path);
        // One number column, seven balls and one parameter make nine.
        QCOMPARE(SheetCells::header(cells).size(), 9);
        QCOMPARE(cells.value("I1"), QStringLiteral("各位数和"));
        QVERIFY(!cells.contains("A2"));
    }

    void tooManySurvivorsAreRefusedBeforeAnythingIsWritten()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("Zuhe.xlsx"));
        writeLastGood(path);
        CombinationTable table(CombinationBallSet::fullTicket());
        // One row over the limit with no marks set, so that all of them would have to be written.
        table.allocateRows(ExportCombinations::MostSurvivors + 1);
        const uint64_t ticket = packedTicket({1, 2, 3, 4, 5, 6, 7});
        std::fill(table.ballsForWrite(), table.ballsForWrite() + table.rowCount(), ticket);
        table.setIdxRunning();
        // No parameter columns are asked for: the number of survivors alone brings the refusal.
        const ExportCombinations::Result result = ExportCombinations::write(table, {}, path);
        QVERIFY(!result.ok);
        QVERIFY(result.refused);
        // 1048576 is the number of rows an .xlsx sheet can have, and the message has to name it.
        QVERIFY(result.error.contains(QStringLiteral("1048576")));
        QCOMPARE(readAll(path), LastGood);
        // Hidden files are listed too, so a temporary or lock file left in the folder would fail
        // the comparison.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Zuhe.xlsx")});
        // One row fewer fits.
        table.writableUnslt().set(0);
        // Taking one row out brings the survivors to exactly MostSurvivors. The limit counts
        // survivors, not table rows, and is itself still allowed. The check is on refused alone,
        // not on the outcome of this large write.
        QVERIFY(!ExportCombinations::write(table, {}, home.file(QStringLiteral("fits.xlsx"))).refused);
    }

    void aFailedSaveLeavesTheOldFile()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("Zuhe.xlsx"));
        writeLastGood(path);
        CombinationTable table(CombinationBallSet::fullTicket());
        table.allocateRows(200000);
        for (qint64 row = 0; row < table.rowCount(); ++row) {
            // first runs from 1 to 20, so the sixth ball, first + 13, ends at 33 and each ticket
            // is ascending. The changing numbers also keep the sheet from being one ticket
            // repeated.
            const int first = 1 + int(row % 20);
            table.ballsForWrite()[row] = packedTicket({first, first + 1, first + 3, first + 6, first + 9, first + 13,
                                                       1 + int(row % 16)});
        }
        table.setIdxRunning();
        // Files may grow to 64 KiB: the workbook cannot be written whole.
        ExportCombinations::Result result;
        {
            // The result is declared outside this block so that the limit object is gone before
            // the checks open any file.
            FileSizeLimit limit(64 * 1024);
            // Without a limit in force the export could succeed, and the test would say nothing
            // about a failed save.
            QVERIFY(limit.isSet());
            result = ExportCombinations::write(table, {}, path);
        }
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readAll(path), LastGood);
        // The partly written workbook must not stay behind either, under its own name or a hidden
        // one.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Zuhe.xlsx")});
    }
};

QTEST_GUILESS_MAIN(TestExportCombinations)
#include "TestExportCombinations.moc"
