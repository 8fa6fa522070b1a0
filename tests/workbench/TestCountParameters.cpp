/*
 * Checks the registered titles and captions of eleven count, gap and span parameters and the
 * numbers they export. One test looks up a parameter's entry and its rows in both panels and
 * compares the texts. The other builds a red-only table of four rows whose idx order differs from
 * the row order, takes one row out and feeds the survivors singly to an ExportParameterColumn.
 * Both run once per row of their _data function, where the values must be streamed in the order
 * the columns were added. The table's marks and canshu must come out of the export unchanged.
 */
#include "support/FilterTestTickets.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/ExportParameterColumn.h"
#include "workbench/filters/FilterRegistry.h"

#include <QTest>

// Lets a Parameter travel through the QVariant-based test data of addColumn and QFETCH; the macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Parameter)

namespace {

// Bit k - 1 stands for position k, so 0x3f ticks positions 1 to 6.
constexpr int All = 0x3f;
constexpr int None = 0;

} // namespace

// The count, gap and span filters: their titles and captions per panel, and
// their export columns (the values themselves are in TestParameterFunctions).
class TestCountParameters : public QObject
{
    Q_OBJECT

private slots:
    void titlesAndPanels_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<QString>("fullTitle");     // empty: not in the full-ticket panel
        QTest::addColumn<QString>("redTitle");      // empty: not in the red-only panel
        QTest::addColumn<QString>("fullCaption");
        using P = Parameter;
        QTest::newRow("consecutive") << P::ConsecutiveCount << "连号个数" << "连号个数" << "连号个数";
        QTest::newRow("units digit") << P::SumUnitsDigit << "各位和个位" << "各位和个位" << "各码和个位";
        QTest::newRow("even") << P::EvenCount << "偶数个数" << "偶数个数" << "偶数个数";
        QTest::newRow("big") << P::BigCount << "大数个数" << "大数个数" << "大数个数";
        QTest::newRow("big units") << P::BigUnitsCount << "个位大数" << "个位大数" << "个位大数";
        QTest::newRow("zone 1") << P::Zone1Count << "1~11区间" << "01~11区间" << "01~11区间";
        QTest::newRow("zone 3") << P::Zone3Count << "23~33区间" << "23~33区间" << "23~33区间";
        QTest::newRow("div 3") << P::Div3Count << "3整除个" << "3整除个" << "3整除个数";
        QTest::newRow("div 5") << P::Div5Count << "" << "5整除个" << "";
        QTest::newRow("max gap") << P::MaxGap << "最大差值" << "最大差值" << "最大差值";
        QTest::newRow("span") << P::FirstLastSpan << "首尾差值" << "首尾差值" << "首尾差值";
    }

    void titlesAndPanels()
    {
        QFETCH(Parameter, parameter);
        QFETCH(QString, fullTitle);
        QFETCH(QString, redTitle);
        QFETCH(QString, fullCaption);
        const FilterEntry &entry = *FilterRegistry::instance().entry(parameter);
        const ParameterRow *full = ParameterRegistry::fullTicket().row(parameter);
        // Holds both ways: a row that turns up in the full-ticket panel without an expected title
        // fails the test, and so does a missing one.
        QCOMPARE(full != nullptr, !fullTitle.isEmpty());
        if (full) {
            QCOMPARE(entry.columnTitleFor(CombinationBallSet::fullTicket()), fullTitle);
            QCOMPARE(full->caption, fullCaption);
        }
        QVERIFY(ParameterRegistry::redOnly().row(parameter));
        QCOMPARE(entry.columnTitleFor(CombinationBallSet::redOnly()), redTitle);
    }

    // The column of the export for survivors only, in idx order, computed
    // from the inputs given; canshu and the marks are not touched.
    void exportColumns_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<QList<int>>("values");   // rows C, A, D (B is out)
        using P = Parameter;
        // D is 30 20 10 0 1 0 and scores 1 for the step from 0 up to 1; the step back down to 0
        // does not count.
        QTest::newRow("consecutive all") << P::ConsecutiveCount << All << QList<int>{0, 4, 1};
        QTest::newRow("consecutive none") << P::ConsecutiveCount << None << QList<int>{0, 0, 0};
        QTest::newRow("units digit one") << P::SumUnitsDigit << 0x01 << QList<int>{3, 1, 0};
        // 0 counts as even: D has 30, 20, 10 and two zeros, which makes 5.
        QTest::newRow("even all") << P::EvenCount << All << QList<int>{2, 2, 5};
        // Gaps are signed, next minus previous: D gives -10, -10, -10, 1 and -1, so its largest
        // gap is 1, not 10.
        QTest::newRow("max gap all") << P::MaxGap << All << QList<int>{10, 28, 1};
        // Last minus first, sign kept: for D 0 - 30 = -30.
        QTest::newRow("span all") << P::FirstLastSpan << All << QList<int>{30, 32, -30};
        QTest::newRow("zone 3 all") << P::Zone3Count << All << QList<int>{3, 1, 1};
    }

    void exportColumns()
    {
        QFETCH(Parameter, parameter);
        QFETCH(int, ticked);
        QFETCH(QList<int>, values);
        CombinationTable table(CombinationBallSet::redOnly());
        // A text list's rows: idx out of table order, and a descending row.
        table.appendRow(packedTicket({1, 2, 3, 4, 5, 33}), 2);     // A
        table.appendRow(packedTicket({7, 9, 11, 13, 15, 17}), 4);  // B, out
        table.appendRow(packedTicket({3, 13, 20, 23, 30, 33}), 1); // C
        table.appendRow(packedTicket({30, 20, 10, 0, 1, 0}), 3);   // D
        // The mark goes by table row, not by idx: row 1 is B, whose idx is 4.
        table.writableUnslt().set(1);
        table.writableCanshu().fill(77);
        const CombinationBits marks = table.unslt();

        FilterContext context = sampleContext(false);
        context.tickedPositions = quint8(ticked);
        const ExportParameterColumn column(*FilterRegistry::instance().entry(parameter), context);
        QList<int> written;
        // idx 1, 2 and 3 sit in table rows 2, 0 and 3, hence the order C, A, D.
        for (qint64 row : ExportParameterColumn::survivorsInIdxOrder(table)) {
            const uint64_t packed = table.packed(row);
            int32_t value = 0;
            column.compute(&packed, 1, &value);
            written << value;
        }
        QCOMPARE(written, values);
        QCOMPARE(table.unslt(), marks);
        for (qint64 row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.canshu().raw(row), 77);
    }
};

// The generated main needs no display. The .moc include has to follow because the Q_OBJECT class
// is defined in a .cpp.
QTEST_GUILESS_MAIN(TestCountParameters)
#include "TestCountParameters.moc"
