/*
 * Plays short scripts of clicks, filters, undos, inversions and resets on a fresh 21-row table,
 * then checks which rows are out and what reasons they carry. Each data row holds the script as
 * words, and steps() sends them one by one to CombinationCommands, all on the same table. The undo
 * point lives in that table and is moved by later steps, so the order of the words is what a case
 * tests. Only the end state is compared: the unslt bits as a list of rows, and the fliter text of
 * the rows named.
 */
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"

#include <QTest>

namespace {

// 7 tickets of six reds with three blues each: 21 rows, the three rows of a
// ticket sharing an idx as in a wheel table or a simulated list.
std::shared_ptr<CombinationTable> sharedIdxTable()
{
    // Six of seven reds give 7 choices, times three blues makes rows 0 to 20; row 21 is the first
    // one past the end.
    auto table =
        MultiPickGenerator::generate(CombinationBallSet::fullTicket(), {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3}).table;
    // Rows 3, 4 and 5 share one idx, so a click that worked by idx instead of by row would show up
    // in the cases that click row 4.
    table->setIdxGrouped(3);
    return table;
}

// Rows come out in ascending order, and the comparison is by position, so the expected lists must
// be ascending too.
QList<int> outRows(const CombinationTable &table)
{
    QList<int> rows;
    for (qint64 row = 0; row < table.rowCount(); ++row)
        if (table.unslt().test(row))
            rows << int(row);
    return rows;
}

// The 21 here must stay equal to the row count of sharedIdxTable().
QList<int> allBut(int kept)
{
    QList<int> rows;
    for (int row = 0; row < 21; ++row)
        if (row != kept)
            rows << row;
    return rows;
}

} // namespace

// A click on a row as a step among the others: its undo point, its reason,
// and what undo, the inversions and reset make of it.
class TestManualDelete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A reason of "null" demands a row that holds no text at all, while "row=" is met by an empty
    // or a null text, since Qt's string comparison holds the two equal.
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");     // "click r", "filter r r …", "undo", "invertLast", "invertAll", "reset"
        QTest::addColumn<QList<int>>("out");
        QTest::addColumn<QStringList>("reasons");   // "row=text"; "row=" the empty text
        QTest::newRow("a click takes the row out, only that row")
            << QStringList{"click 4"} << QList<int>{4} << QStringList{"4=手工删除", "3=null", "5=null"};
        QTest::newRow("a second click puts it back") << QStringList{"click 4", "click 4"} << QList<int>{}
                                                    << QStringList{"4="};
        QTest::newRow("a click on a row a filter took out puts it back and empties its reasons")
            << QStringList{"filter 1 3", "click 3"} << QList<int>{1} << QStringList{"3=", "1=过滤"};
        QTest::newRow("undo after a click brings the row back")
            << QStringList{"click 4", "undo"} << QList<int>{} << QStringList{"4="};
        QTest::newRow("undo after two clicks brings back the second")
            << QStringList{"click 4", "click 9", "undo"} << QList<int>{4} << QStringList{"4=手工删除", "9="};
        // The undo does not bring back the state just before the click, in which row 1 was out:
        // the expected list is empty.
        QTest::newRow("undo after a click that put a row back changes nothing")
            << QStringList{"filter 1", "click 1", "undo"} << QList<int>{} << QStringList{"1="};
        // The inversion puts its own words before the old reason: row 4, now back in, keeps the
        // click's text after the hyphen, and rows without a reason end at the hyphen.
        QTest::newRow("inverting the last step after a click")
            << QStringList{"click 4", "invertLast"} << allBut(4)
            << QStringList{"4=上次反选-手工删除", "3=上次反选-", "0=上次反选-"};
        QTest::newRow("inverting all after a click")
            << QStringList{"click 4", "invertAll"} << allBut(4) << QStringList{"4=全部反选-手工删除", "5=全部反选-"};
        // After the undo no row is out, not even row 4, which was out just before the inversion.
        // Row 4 also keeps the inversion's text, while row 5 loses it.
        QTest::newRow("inverting all ignores the click's undo point")
            << QStringList{"click 4", "invertAll", "undo"} << QList<int>{} << QStringList{"4=全部反选-手工删除", "5="};
        QTest::newRow("reset after a click") << QStringList{"click 4", "reset"} << QList<int>{}
                                             << QStringList{"4="};
        // The filter's undo point has no row out. Had the click on row 21 not moved it, the undo
        // would bring row 2 back; it stays out because the point was taken anew with row 2 already
        // out.
        QTest::newRow("a click past the table moves only the undo point")
            << QStringList{"filter 2", "click 21", "undo"} << QList<int>{2} << QStringList{"2=过滤"};
    }
    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, out);
        QFETCH(QStringList, reasons);
        const auto table = sharedIdxTable();
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString command = words.first();
            if (command == QLatin1String("click")) {
                CombinationCommands::toggleManualDelete(*table, words.at(1).toLongLong());
            } else if (command == QLatin1String("filter")) {
                CombinationBits rows(table->rowCount());
                for (int i = 1; i < words.size(); ++i)
                    rows.set(words.at(i).toLongLong());
                // The point has to be saved before the rows are marked; saved afterwards, it would
                // already contain them and undo would not bring them back.
                CombinationCommands::saveUndoPoint(*table);
                CombinationCommands::markOut(*table, rows,
                                             ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("过滤")));
            } else if (command == QLatin1String("undo")) {
                CombinationCommands::undoLastStep(*table);
            } else if (command == QLatin1String("invertLast")) {
                CombinationCommands::invertLastStep(*table);
            } else if (command == QLatin1String("invertAll")) {
                CombinationCommands::invertAll(*table);
            } else if (command == QLatin1String("reset")) {
                CombinationCommands::resetAll(*table);
            } else {
                // A misspelt command in the data fails its case here instead of being skipped.
                QFAIL(qPrintable(step));
            }
        }
        QCOMPARE(outRows(*table), out);
        for (const QString &reason : reasons) {
            const qint64 row = reason.section(QLatin1Char('='), 0, 0).toLongLong();
            // Takes everything after the first equals sign, so a reason text may itself contain
            // one.
            const QString text = reason.section(QLatin1Char('='), 1);
            if (text == QLatin1String("null"))
                QVERIFY2(table->fliter(row).isNull(), qPrintable(reason));
            else
                QCOMPARE(table->fliter(row), text);
        }
    }
};

QTEST_MAIN(TestManualDelete)
#include "TestManualDelete.moc"
