/*
 * Writes workbooks through the sink and the grid export, then opens the resulting package and
 * searches its XML parts for expected fragments. Cells are written first and only save() puts the
 * file in place; a failed write makes save() fail as well. The failure tests therefore try to save
 * after an error and, where an older workbook exists, check that it is still there. Folder
 * listings also show that no helper file stays behind.
 */
#include "analysis/CellTable.h"
#include "analysis/GridExport.h"
#include "platform/SpreadsheetSink.h"
#include "support/SheetCells.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// A file that cannot be opened reads as empty, so the comparisons below simply fail and need no
// open check of their own.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A member of the xlsx package, read by the system's unzip.
QStringList leftovers(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // break the comparison with the single expected name.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestSpreadsheetSink : public QObject
{
    Q_OBJECT

private slots:
    void writesAWorkbookThatUnzips();
    void keepsTheOldFileWhenWritingFails();
    void keepsTheOldFileWhenTheFolderIsMissing();
    void exportsAGridWithItsFills();
    void writesRowByRowInConstantMemory();
};

void TestSpreadsheetSink::writesAWorkbookThatUnzips()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("Print.xlsx"));
    {
        // The block ends the sink's life before the package is read back.
        SpreadsheetSink sink(path);
        QVERIFY(sink.newSheet(QStringLiteral("Sheet1")));
        QVERIFY(sink.writeText(0, 0, QStringLiteral("开奖期号")));
        QVERIFY(sink.writeNumber(1, 0, 2013001));
        // Rows and columns count from 0, so (1, 3) is cell D2. The fill appears in the styles as
        // FF00CCFF: full alpha, then the three colour bytes.
        QVERIFY(sink.writeNumber(1, 3, 7, QColor(0x00, 0xCC, 0xFF)));
        QVERIFY(!QFile::exists(path));   // nothing is in place before save()
        QVERIFY(sink.save());
    }
    QVERIFY(readAll(path).startsWith("PK"));
    const QByteArray sheet = SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(sheet.contains("r=\"A2\""), sheet.constData());
    QVERIFY(sheet.contains("<v>2013001</v>"));
    QVERIFY(sheet.contains("r=\"D2\""));
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/workbook.xml")).contains("name=\"Sheet1\""));
    // In the default memory mode texts go to the shared string table; the constant mode tested
    // further down keeps them in the sheet itself.
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/sharedStrings.xml")).contains("开奖期号"));
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/styles.xml")).contains("FF00CCFF"));
    QCOMPARE(leftovers(home.path()), QStringList{QStringLiteral("Print.xlsx")});
}

void TestSpreadsheetSink::keepsTheOldFileWhenWritingFails()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("Print.xlsx"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old export");
    }
    SpreadsheetSink sink(path);
    // One good cell comes first, so the error strikes a sink that already holds data.
    QVERIFY(sink.writeText(0, 0, QStringLiteral("x")));
    // Beyond the last row a spreadsheet has.
    QVERIFY(!sink.writeNumber(2'000'000, 0, 1));
    QVERIFY(sink.failed());
    // The message counts rows from 1, so index 2000000 appears as 2000001.
    QVERIFY(sink.errorText().contains(QStringLiteral("2000001")));
    QVERIFY(!sink.save());
    QCOMPARE(readAll(path), QByteArray("the old export"));
    QCOMPARE(leftovers(home.path()), QStringList{QStringLiteral("Print.xlsx")});
}

void TestSpreadsheetSink::keepsTheOldFileWhenTheFolderIsMissing()
{
    TestHome home;
    SpreadsheetSink sink(home.file(QStringLiteral("missing/Print.xlsx")));
    // Construction alone already fails here, and the error text still names that cause after the
    // refused write and save.
    QVERIFY(sink.failed());
    QVERIFY(!sink.writeText(0, 0, QStringLiteral("x")));
    QVERIFY(!sink.save());
    QVERIFY(sink.errorText().contains(QStringLiteral("临时文件")));
}

void TestSpreadsheetSink::exportsAGridWithItsFills()
{
    TestHome home;
    CellTable table(3, 4, 2, 1);
    table.setText(0, 1, QStringLiteral("上"));
    table.setText(1, 0, QStringLiteral("个数"));
    table.setNumber(2, 0, 2013001);
    table.mark(2, 2, 1);
    table.paintColumn(3, CellColour::Blue);
    const QString path = home.file(GridExport::FileName);
    QString error;
    QVERIFY2(GridExport::write(table, GridExport::Colours::Keep, path, &error), qPrintable(error));
    const QByteArray sheet = SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.contains("r=\"A3\""));
    QVERIFY(sheet.contains("r=\"C3\""));
    QVERIFY(sheet.contains("r=\"D1\""));   // a blue separator without text still has its fill
    QVERIFY(!sheet.contains("r=\"B3\""));  // empty and without fill: no cell
    const QByteArray styles = SheetCells::member(path, QStringLiteral("xl/styles.xml"));
    QVERIFY(styles.contains("FF00CCFF"));   // green becomes palette colour 33
    QVERIFY(styles.contains("FF000080"));   // blue becomes palette colour 11

    // The second export goes over the first at the same path. Without colours D1 has neither text
    // nor fill, so its cell disappears altogether.
    QVERIFY(GridExport::write(table, GridExport::Colours::Omit, path, &error));
    QVERIFY(!SheetCells::member(path, QStringLiteral("xl/styles.xml")).contains("FF00CCFF"));
    QVERIFY(!SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("r=\"D1\""));
}

void TestSpreadsheetSink::writesRowByRowInConstantMemory()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("Zuhe.xlsx"));
    {
        SpreadsheetSink sink(path, SpreadsheetSink::Memory::Constant);
        QVERIFY(sink.newSheet(QStringLiteral("Sheet1")));
        QVERIFY(sink.writeText(0, 0, QStringLiteral("序号")));
        // Index row lands one sheet row further down, so the last pass fills A70001. The loop also
        // takes row numbers past 65535, the 16-bit limit.
        for (int row = 1; row <= 70000; ++row)
            QVERIFY(sink.writeNumber(row, 0, row));
        QVERIFY(sink.writeNumber(70000, 1, 7));   // the same row still takes cells
        QVERIFY(!QFile::exists(path));
        QVERIFY(sink.save());
    }
    const QByteArray sheet = SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.contains("序号"));   // texts stay in their cells
    QVERIFY(sheet.contains("<c r=\"A70001\"><v>70000</v></c><c r=\"B70001\"><v>7</v></c>"));
    QCOMPARE(leftovers(home.path()), QStringList{QStringLiteral("Zuhe.xlsx")});

    // A row already written out takes no more cells; the old file stays.
    SpreadsheetSink late(path, SpreadsheetSink::Memory::Constant);
    // Starting row index 5 closes the rows before it, so index 4, which the message calls row 5,
    // is refused although this sink never wrote to it.
    QVERIFY(late.writeNumber(5, 0, 1));
    QVERIFY(!late.writeNumber(4, 0, 1));
    QVERIFY(late.errorText().contains(QStringLiteral("第5行")));
    QVERIFY(!late.save());
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("A70001"));
}

QTEST_APPLESS_MAIN(TestSpreadsheetSink)
#include "TestSpreadsheetSink.moc"
