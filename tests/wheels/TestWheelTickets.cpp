/*
 * Tests how WheelTickets turns wheel rows into printed tickets, a grid with five tickets to a row,
 * a cost and captions. A wheel row holds positions, counted from 1, in the sorted list of chosen
 * reds; when blues are chosen, each row is combined with each blue. rowsOf() supplies as many rows
 * as a case needs, and the expected figures stand as literals in the _data functions, so they do
 * not depend on the class under test.
 */
#include "wheels/WheelTickets.h"

#include <QTest>

namespace {

const QList<int> Reds = {3, 5, 9, 11, 14, 17, 22, 28, 30};

// `count` seven-red rows whose positions all lie within the nine reds.
QList<QList<int>> rowsOf(int count)
{
    QList<QList<int>> rows;
    for (int i = 0; i < count; ++i) {
        QList<int> row;
        // Row 0 is 1 to 7; row 3 wraps round to 4 5 6 7 8 9 1. The rows repeat after nine, and the
        // listing has to count the repeats all the same.
        for (int k = 0; k < 7; ++k)
            row << (i + k) % 9 + 1;
        rows << row;
    }
    return rows;
}

} // namespace

class TestWheelTickets : public QObject
{
    Q_OBJECT

private slots:
    void positionsStandForTheSortedReds()
    {
        // Positions 7 and 8 are left out, so 22 and 28 must be missing and position 9 must give
        // 30.
        const WheelTickets tickets({{1, 2, 3, 4, 5, 6, 9}}, Reds, {});
        QCOMPARE(tickets.wheelTicketText().at(1), QStringLiteral(" 03 05 09 11 14 17 30"));
        // Seven numbers of a space and two digits each: 7 x 3 = 21.
        QCOMPARE(tickets.wheelTicketText().at(1).size(), 21);
        // Rows count from 1; entry 0 is an empty filler.
        QCOMPARE(tickets.wheelTicketText().at(0), QString());
    }

    void listing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("blues");
        QTest::addColumn<qint64>("tickets");
        QTest::addColumn<qint64>("gridRows");
        QTest::addColumn<int>("ticketsInLastRow");
        QTest::addColumn<QString>("cost");

        // 12 rows x 3 blues = 36 tickets; at five to a grid row that is 7 full rows and one ticket
        // in the eighth. At 14 a ticket the cost is 504.
        QTest::newRow("12 rows, 3 blues") << 12 << QList<int>{3, 7, 12} << qint64(36) << qint64(8) << 1
                                          << QStringLiteral("504圆");
        QTest::newRow("12 rows, red only") << 12 << QList<int>{} << qint64(12) << qint64(3) << 2
                                           << QStringLiteral("168圆");
        // An exact multiple of five must not add an empty third row.
        QTest::newRow("10 rows fill two grid rows") << 10 << QList<int>{} << qint64(10) << qint64(2) << 5
                                                    << QStringLiteral("140圆");
        // An empty listing still has one grid row, with its number and no tickets.
        QTest::newRow("no rows") << 0 << QList<int>{} << qint64(0) << qint64(1) << 0 << QStringLiteral("0圆");
        // Beyond what a 16-bit counter of full tickets could hold.
        QTest::newRow("largest wheel, 18 blues")
            << 38911 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18} << qint64(700398)
            << qint64(140080) << 3 << QStringLiteral("9805572圆");
    }

    void listing()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, blues);
        QFETCH(qint64, tickets);
        QFETCH(qint64, gridRows);
        QFETCH(int, ticketsInLastRow);
        QFETCH(QString, cost);

        const WheelTickets listing(rowsOf(rows), Reds, blues);
        QCOMPARE(listing.wheelRowCount(), rows);
        QCOMPARE(listing.ticketCount(), tickets);
        QCOMPARE(listing.gridRowCount(), gridRows);
        QCOMPARE(listing.costText(), cost);
        const qint64 last = gridRows - 1;
        // Column 0 shows the grid row's number counted from 1, while the row index counts from 0.
        QCOMPARE(listing.gridCell(last, 0), QString::number(gridRows));
        int filled = 0;
        for (int column = 1; column <= 5; ++column)
            filled += listing.gridCell(last, column).isEmpty() ? 0 : 1;
        QCOMPARE(filled, ticketsInLastRow);
        // Tickets count from 1, so this is the last one; a blue adds three characters to the 21.
        if (tickets > 0)
            QCOMPARE(listing.ticket(tickets).size(), blues.isEmpty() ? 21 : 24);
    }

    void fullTicketsRunRowByRowThenBlueByBlue()
    {
        const WheelTickets listing(rowsOf(12), Reds, {3, 7, 12});
        const QString row1 = listing.wheelTicketText().at(1);
        const QString row2 = listing.wheelTicketText().at(2);
        QCOMPARE(listing.gridCell(0, 1), row1 + QStringLiteral(" 03"));
        QCOMPARE(listing.gridCell(0, 2), row1 + QStringLiteral(" 07"));
        QCOMPARE(listing.gridCell(0, 3), row1 + QStringLiteral(" 12"));
        QCOMPARE(listing.gridCell(0, 4), row2 + QStringLiteral(" 03"));
        // Grid row 1 starts after five tickets, with ticket 6, which is row 2 with blue 12.
        QCOMPARE(listing.gridCell(1, 1), listing.ticket(6));
        // 7 x 5 + 1 = 36, the last ticket: the last row with the last blue.
        QCOMPARE(listing.gridCell(7, 1), listing.wheelTicketText().at(12) + QStringLiteral(" 12"));
    }

    void positionProblem_data()
    {
        QTest::addColumn<QList<QList<int>>>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<bool>("refused");

        QTest::newRow("within the reds") << QList<QList<int>>{{1, 2, 3, 4, 5, 9}} << 6 << 9 << false;
        // The first row is fine, so the check must go on to the second.
        QTest::newRow("beyond the reds") << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 10}} << 6 << 9
                                         << true;
        QTest::newRow("position 0") << QList<QList<int>>{{0, 2, 3, 4, 5, 6}} << 6 << 9 << true;
        QTest::newRow("seventh red beyond") << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 10}} << 7 << 9 << true;
        // The same row as above, but only six columns are read, so its 10 does not count.
        QTest::newRow("seventh column not read for six") << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 10}} << 6 << 9
                                                         << false;
        QTest::newRow("short row") << QList<QList<int>>{{1, 2, 3, 4, 5, 6}} << 7 << 9 << true;
    }

    void positionProblem()
    {
        QFETCH(QList<QList<int>>, rows);
        QFETCH(int, columns);
        QFETCH(int, available);
        QFETCH(bool, refused);
        // An empty text means that the rows are accepted.
        const QString problem = WheelTickets::positionProblem(rows, columns, available);
        QCOMPARE(!problem.isEmpty(), refused);
        if (refused)
            QVERIFY(problem.contains(QStringLiteral("超出所选的%1个号码").arg(available)));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");

        // 20 rows x 3 blues = 60 tickets. The guarantee 44 is read digit by digit: 4 numbers hit,
        // 4 promised.
        QTest::newRow("banker/drag, 3 blues")
            << WheelTickets::bankerDragCaption(2, 8, WheelTickets::guarantee(44), 20, 3, QStringLiteral("(&U)"))
            << QStringLiteral("2胆8拖 中4保4共计60注(&U)");
        // Without blues the row count stands as it is, rather than becoming 20 x 0.
        QTest::newRow("banker/drag, no blue")
            << WheelTickets::bankerDragCaption(1, 7, WheelTickets::guarantee(65), 20, 0, QStringLiteral("(&I)"))
            << QStringLiteral("1胆7拖 中6保5共计20注(&I)");
        QTest::newRow("super, no blue")
            << WheelTickets::superCaption(12, WheelTickets::guarantee(54), 30, 0, QStringLiteral("(&F)"))
            << QStringLiteral("12选 中5保4共计30注(&F)");
        QTest::newRow("super, 2 blues")
            << WheelTickets::superCaption(9, WheelTickets::guarantee(64), 30, 2, QStringLiteral("(&O)"))
            << QStringLiteral("9选 中6保4共计60注(&O)");
        // 19 x 3 = 57 tickets, and 57 x 14 = 798.
        QTest::newRow("seven-red, 3 blues")
            << WheelTickets::sevenRedCaption(12, WheelTickets::guarantee(44), 19, 3, QStringLiteral("(&U)"))
            << QStringLiteral("3蓝球,红球12选 中4保4共计57注,合计 798 元(&U)");
        QTest::newRow("seven-red, no blue")
            << WheelTickets::sevenRedCaption(12, WheelTickets::guarantee(44), 19, 0, QStringLiteral("(&U)"))
            << QStringLiteral("红球12选 中4保4共计19注,合计 266 元(&U)");
    }

    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(caption, expected);
    }
};

QTEST_APPLESS_MAIN(TestWheelTickets)
#include "TestWheelTickets.moc"
