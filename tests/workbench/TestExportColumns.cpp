/*
 * Adds one parameter column, the 12~22 count, beside the ball columns of a sheet and checks which
 * cells come out. Tables built from five fixed tickets go through ExportParameterColumn::write,
 * either into a MemoryCellSink, which keeps the cells for inspection and can be told to refuse
 * one, or through a SpreadsheetCellSink into a real workbook. The title goes in row 0 of the
 * column after the last one named by the caller, and the survivors' values go below it. The marks
 * stay as they were, while canshu is rewritten on the way.
 */
#include "platform/SpreadsheetSink.h"
#include "support/FilterTestTickets.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/ExportParameterColumn.h"
#include "workbench/filters/FilterRegistry.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tickets and their 12~22 counts with every red position ticked: 0, 3, 6, 2, 1.
const QList<QList<int>> Tickets = {
    {1, 2, 3, 4, 5, 6, 12},  {3, 12, 15, 20, 25, 30, 14}, {12, 13, 14, 15, 16, 22, 1},
    {3, 11, 12, 22, 23, 30, 12}, {1, 2, 3, 4, 5, 12, 16},
};

const FilterEntry &zone2()
{
    return *FilterRegistry::instance().entry(Parameter::Zone2Count);
}

// Leaves the rest of the context at its defaults; bit 0 is position 1.
FilterContext ticked(quint8 positions)
{
    FilterContext context;
    context.tickedPositions = positions;
    return context;
}

} // namespace

class TestExportColumns : public QObject
{
    Q_OBJECT

private slots:
    void writesTitleAndSurvivorValues_data()
    {
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<int>("positions");
        QTest::addColumn<QList<int>>("takenOut");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("all ticked, blue never counts") << true << 0x3f << QList<int>{} << QList<int>{0, 3, 6, 2, 1};
        QTest::newRow("red-only") << false << 0x3f << QList<int>{} << QList<int>{0, 3, 6, 2, 1};
        QTest::newRow("none ticked") << true << 0x00 << QList<int>{} << QList<int>{0, 0, 0, 0, 0};
        // 0x1e keeps positions 2 to 5: 12 13 14 15 16 22 falls from 6 to 4, and 1 2 3 4 5 12 loses
        // its single hit.
        QTest::newRow("positions 1 and 6 unticked") << true << 0x1e << QList<int>{} << QList<int>{0, 3, 4, 2, 0};
        // Rows 1 and 3 are out, so the column holds the counts of rows 0, 2 and 4, in that order.
        QTest::newRow("survivors only") << true << 0x3f << QList<int>{1, 3} << QList<int>{0, 6, 1};
    }

    void writesTitleAndSurvivorValues()
    {
        QFETCH(bool, withBlue);
        QFETCH(int, positions);
        QFETCH(QList<int>, takenOut);
        QFETCH(QList<int>, expected);

        CombinationTable table = tableOf(ballSetOf(withBlue), Tickets);
        for (int row : takenOut)
            table.writableUnslt().set(row);
        const CombinationBits marksBefore = table.unslt();

        MemoryCellSink sink;
        // Column 0 is kept for the row number, so the balls end at column 7 with a blue and at
        // column 6 without.
        const int lastColumn = withBlue ? 7 : 6;
        const auto result = ExportParameterColumn::write(table, zone2(), ticked(quint8(positions)), sink, lastColumn);

        QVERIFY(result.ok);
        QCOMPARE(result.column, lastColumn + 1);
        QCOMPARE(result.values, qint64(expected.size()));
        QCOMPARE(sink.cells.value({0, lastColumn + 1}).toString(), QStringLiteral("12~22区间"));
        QCOMPARE(sink.columnValues(lastColumn + 1), expected);
        // canshu is recomputed over every row, the taken-out ones too; the marks stay.
        QVERIFY(table.canshu().value(2).has_value());
        for (int row : takenOut)
            QVERIFY(table.canshu().value(row).has_value());
        QCOMPARE(table.unslt(), marksBefore);
    }

    void stopsAtAFailingCell()
    {
        CombinationTable table = tableOf(Tickets);
        MemoryCellSink sink;
        sink.refuseAt = 2;   // the title and one value get through
        const auto result = ExportParameterColumn::write(table, zone2(), ticked(0x3f), sink, 7);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("refused"));
        // The title is not counted as a value: two cells were written, one of them a value.
        QCOMPARE(result.values, qint64(1));
        QCOMPARE(sink.cells.size(), 2);
    }

    void writesIntoAWorkbook()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Zuhe.xls"));
        CombinationTable table = tableOf(Tickets);
        {
            // The inner block ends the sink's life before the saved file is opened for reading.
            SpreadsheetSink workbook(path);
            QVERIFY(workbook.newSheet(QStringLiteral("Sheet1")));
            QVERIFY(workbook.writeText(0, 0, QStringLiteral("序号")));
            SpreadsheetCellSink cells(workbook);
            const auto result = ExportParameterColumn::write(table, zone2(), ticked(0x3f), cells, 7);
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(result.values, qint64(5));
            QVERIFY2(workbook.save(), qPrintable(workbook.errorText()));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A zip archive starts with PK: the content is a zipped workbook in spite of the .xls
        // name.
        QCOMPARE(file.read(2), QByteArray("PK"));
    }
};

QTEST_GUILESS_MAIN(TestExportColumns)
#include "TestExportColumns.moc"
