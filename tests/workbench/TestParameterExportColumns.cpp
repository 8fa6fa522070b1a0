#include "support/FilterTestTickets.h"
#include "workbench/CombinationTable.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/PanelFilterContext.h"
#include "workbench/filters/ExportParameterColumn.h"
#include "workbench/filters/FilterRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(Parameter)

namespace {

// Rows in table order with their idx: B (idx 1) is out, so the survivors in
// idx order are C, A, E, D. E is a ticket-list row: unsorted, with 00 and 45.
const QList<NumberedTicket> Tickets = {
    {3, {3, 7, 12, 20, 21, 22, 1}},    // A
    {1, {1, 2, 4, 5, 6, 8, 12}},       // B
    {2, {3, 8, 19, 27, 30, 33, 16}},   // C
    {5, {10, 11, 13, 14, 15, 16, 9}},  // D
    {4, {0, 7, 45, 12, 3, 19, 8}},     // E
};

// The sample context; the interval 0~9 by its bounds, or the set "3 19 45"
// (whose bounds do not count).
FilterContext contextFor(bool withBlue, bool setMode)
{
    FilterContext context = sampleContext(withBlue);
    context.intervalSetMode = setMode;
    context.intervalSet = QStringLiteral("3 19 45");
    // An empty bound box reads 0, as the filter reads it.
    context.intervalLow = PanelFilterContext::intervalBound(setMode ? QString() : QStringLiteral("0"));
    context.intervalHigh = PanelFilterContext::intervalBound(setMode ? QStringLiteral("x") : QStringLiteral("9"));
    return context;
}

} // namespace

// The export column of every filter, in each ball set that has it: its title
// and the survivors' values in idx order.
class TestParameterExportColumns : public QObject
{
    Q_OBJECT

private slots:
    void everyColumn_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<bool>("setMode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("values");   // C, A, E, D
        using P = Parameter;
        const auto both = [](const char *name, Parameter parameter, const char *fullTitle, const char *redTitle,
                             const QList<int> &values) {
            QTest::newRow(qPrintable(QStringLiteral("%1 full").arg(QLatin1String(name))))
                << parameter << true << false << QString::fromUtf8(fullTitle) << values;
            QTest::newRow(qPrintable(QStringLiteral("%1 red-only").arg(QLatin1String(name))))
                << parameter << false << false << QString::fromUtf8(redTitle) << values;
        };
        both("sum", P::WeightedSum, "各位数和", "各位数和", {120, 85, 86, 79});
        both("tail sum", P::TailSum, "个位数之和", "个位数之和", {30, 15, 26, 19});
        both("even sum", P::EvenSum, "红球偶数之和", "偶数之和", {38, 54, 12, 40});
        both("odd sum", P::OddSum, "红球奇数之和", "奇数之和", {82, 31, 74, 39});
        both("repeat", P::RepeatCount, "重上期个数", "重上期个数", {2, 3, 4, 0});
        both("AC", P::AcValue, "数字复杂度", "数字复杂度", {8, 8, 8, 1});
        both("interval", P::IntervalCount, "自定义区间", "自定义区间", {2, 2, 2, 0});
        both("omission range", P::OmissionRange, "遗漏极差", "遗漏极差", {127, 19, 19, 6});
        both("omission sum", P::OmissionSum, "红球遗漏期数和", "遗漏期数和", {220, 85, 41, 79});
        both("same tail", P::SameTailCount, "个位同号数", "同尾个数", {1, 1, 0, 0});
        QTest::newRow("interval set, full") << P::IntervalCount << true << true << "自定义区间" << QList<int>{2, 1, 3, 0};
        QTest::newRow("interval set, red-only")
            << P::IntervalCount << false << true << "自定义区间" << QList<int>{2, 1, 3, 0};
        QTest::newRow("small sum") << P::SmallSum << false << false << "小数之和" << QList<int>{11, 22, 22, 79};
        QTest::newRow("big sum") << P::BigSum << false << false << "大数之和" << QList<int>{109, 63, 64, 0};
        QTest::newRow("red-blue big") << P::RedBlueBigCount << true << false << "大数个数" << QList<int>{5, 3, 2, 1};
        QTest::newRow("red-blue repeat")
            << P::RedBlueRepeatCount << true << false << "重上期个数" << QList<int>{2, 3, 4, 0};
        QTest::newRow("red-blue even") << P::RedBlueEvenCount << true << false << "偶数个数" << QList<int>{3, 3, 3, 3};
        QTest::newRow("red-blue sum") << P::RedBlueSum << true << false << "各位数和" << QList<int>{136, 86, 94, 88};
    }

    void everyColumn()
    {
        QFETCH(Parameter, parameter);
        QFETCH(bool, withBlue);
        QFETCH(bool, setMode);
        QFETCH(QString, title);
        QFETCH(QList<int>, values);
        const CombinationBallSet ballSet = withBlue ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly();
        // The panel of the ball set offers the filter.
        QVERIFY(ParameterRegistry::of(ballSet).row(parameter));
        const FilterEntry &entry = *FilterRegistry::instance().entry(parameter);

        CombinationTable table = numberedTableOf(ballSetOf(withBlue), Tickets, {1});
        const CombinationBits marks = table.unslt();
        MemoryCellSink sink;
        const int lastColumn = withBlue ? 7 : 6;
        const auto result = ExportParameterColumn::write(table, entry, contextFor(withBlue, setMode), sink, lastColumn);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.column, lastColumn + 1);
        QCOMPARE(sink.cells.value({0, lastColumn + 1}).toString(), title);
        QCOMPARE(sink.columnValues(lastColumn + 1), values);
        QCOMPARE(table.unslt(), marks);
        // The row taken out is worked out too.
        QVERIFY(table.canshu().value(1).has_value());
    }

    void fullOnlyAndRedOnlyFilters()
    {
        for (Parameter parameter : {Parameter::RedBlueBigCount, Parameter::RedBlueRepeatCount,
                                    Parameter::RedBlueEvenCount, Parameter::RedBlueSum})
            QVERIFY(!ParameterRegistry::redOnly().row(parameter));
        for (Parameter parameter : {Parameter::SmallSum, Parameter::BigSum})
            QVERIFY(!ParameterRegistry::fullTicket().row(parameter));
    }
};

QTEST_GUILESS_MAIN(TestParameterExportColumns)
#include "TestParameterExportColumns.moc"
