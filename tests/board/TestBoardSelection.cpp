#include "board/BetCount.h"
#include "board/BoardSelection.h"

#include <QRandomGenerator>
#include <QTest>

#include <set>

namespace {

using Op = BoardChange::Operation;

// The bookkeeping every operation must leave behind: each list holds distinct
// numbers at places 1..count, each listed number knows its place and is
// flagged, nothing unlisted is flagged, and no red is ticked and a banker.
QString invariantProblem(const BoardSelection &board)
{
    const auto checkList = [](const char *what, auto list, int count, auto flagged, auto place,
                              int numbers) -> QString {
        std::set<int> seen;
        for (int i = 1; i <= count; ++i) {
            const int n = list[std::size_t(i)];
            if (n < 1 || n > numbers)
                return QStringLiteral("%1: place %2 holds %3").arg(QLatin1String(what)).arg(i).arg(n);
            if (!seen.insert(n).second)
                return QStringLiteral("%1: %2 listed twice").arg(QLatin1String(what)).arg(n);
            if (!flagged(n))
                return QStringLiteral("%1: %2 listed but not flagged").arg(QLatin1String(what)).arg(n);
            if (place(n) != i)
                return QStringLiteral("%1: %2 at place %3 records %4").arg(QLatin1String(what)).arg(n).arg(i).arg(place(n));
        }
        for (int n = 1; n <= numbers; ++n)
            if (flagged(n) && !seen.count(n))
                return QStringLiteral("%1: %2 flagged but not listed").arg(QLatin1String(what)).arg(n);
        return QString();
    };
    QString problem = checkList(
        "reds", board.redList(), board.redCount(), [&](int n) { return board.redTicked(n); },
        [&](int n) { return board.redPosition(n); }, BoardSelection::RedNumbers);
    if (problem.isEmpty())
        problem = checkList(
            "bankers", board.bankerList(), board.bankerCount(), [&](int n) { return board.bankerMarked(n); },
            [&](int n) { return board.bankerPosition(n); }, BoardSelection::RedNumbers);
    if (problem.isEmpty())
        problem = checkList(
            "blues", board.blueList(), board.blueCount(), [&](int n) { return board.blueTicked(n); },
            [&](int n) { return board.bluePosition(n); }, BoardSelection::BlueNumbers);
    for (int n = 1; problem.isEmpty() && n <= BoardSelection::RedNumbers; ++n)
        if (board.redTicked(n) && board.bankerMarked(n))
            problem = QStringLiteral("%1 is ticked and a banker").arg(n);
    if (problem.isEmpty() && board.BankerMode != (board.bankerCount() > 0))
        problem = QStringLiteral("BankerMode does not follow the bankers");
    return problem;
}

// Records the last change the board announced.
struct ChangeRecorder
{
    explicit ChangeRecorder(BoardSelection &board)
    {
        QObject::connect(&board, &BoardSelection::changed, &board, [this](const BoardChange &change) {
            last = change;
            ++count;
        });
    }
    BoardChange last;
    int count = 0;
};

void tickReds(BoardSelection &board, std::initializer_list<int> reds)
{
    for (int n : reds)
        board.redClick(n);
}

} // namespace

class TestBoardSelection : public QObject
{
    Q_OBJECT

private slots:
    void ticksKeepClickOrderAndCloseGaps()
    {
        BoardSelection board;
        tickReds(board, {5, 12, 30});
        QCOMPARE(board.reds(), (std::vector<int>{5, 12, 30}));
        QCOMPARE(board.redPosition(12), 2);
        QCOMPARE(board.redListText(), QStringLiteral(" 5 12 30"));
        QCOMPARE(board.redCount(), 3);

        board.redClick(5);
        QCOMPARE(board.reds(), (std::vector<int>{12, 30}));
        QCOMPARE(board.redPosition(12), 1);
        QCOMPARE(board.redPosition(30), 2);
        QCOMPARE(board.redPosition(5), 0);
        QVERIFY(!board.redBoxChecked(5));

        // Unticking the last one moves nobody.
        board.redClick(30);
        QCOMPARE(board.redPosition(12), 1);
        QCOMPARE(board.redListText(), QStringLiteral(" 12"));
        QCOMPARE(invariantProblem(board), QString());
    }

    void rightClickTicksNothingAndAimsTheBankerMenu()
    {
        BoardSelection board;
        ChangeRecorder changes(board);
        board.redRightClick(17);
        QCOMPARE(board.LastClickedNumber, 17);
        QCOMPARE(board.redCount(), 0);
        QCOMPARE(changes.count, 0);
        board.toggleBanker();
        QCOMPARE(board.bankers(), (std::vector<int>{17}));
        QVERIFY(!board.redBoxChecked(17));
    }

    void tickedRedBecomesBankerAndBack()
    {
        BoardSelection board;
        tickReds(board, {3, 9, 21});
        board.toggleBanker(9);
        QCOMPARE(board.reds(), (std::vector<int>{3, 21}));
        QCOMPARE(board.bankers(), (std::vector<int>{9}));
        QVERIFY(board.redBoxChecked(9));   // the mark stays on the box
        QVERIFY(board.BankerMode);
        QCOMPARE(board.bankerListText(), QStringLiteral(" 9"));

        // A left click on a banker makes it an ordinary ticked red at the end.
        board.redClick(9);
        QCOMPARE(board.reds(), (std::vector<int>{3, 21, 9}));
        QCOMPARE(board.bankerCount(), 0);
        QVERIFY(!board.BankerMode);
        QCOMPARE(invariantProblem(board), QString());
    }

    void untickedRedMarkedAndUnmarkedIsNothing()
    {
        BoardSelection board;
        board.toggleBanker(4);
        QCOMPARE(board.redCount(), 0);
        QCOMPARE(board.bankerCount(), 1);
        board.toggleBanker(4);
        QVERIFY(!board.redTicked(4));
        QVERIFY(!board.bankerMarked(4));
        QVERIFY(!board.redBoxChecked(4));
        QCOMPARE(invariantProblem(board), QString());
    }

    void startControlsFollowTheSelectionRule()
    {
        BoardSelection mouse;
        ChangeRecorder byMouse(mouse);
        tickReds(mouse, {1, 2, 3, 4, 5, 6});
        QCOMPARE(byMouse.last.start, StartControls::Disabled);
        mouse.redClick(7);
        QCOMPARE(byMouse.last.start, StartControls::Enabled);

        // The programmatic click asks for an eighth red.
        BoardSelection program;
        ChangeRecorder byProgram(program);
        for (int n = 1; n <= 7; ++n)
            program.cmdClk(n);
        QCOMPARE(byProgram.last.start, StartControls::Disabled);
        program.cmdClk(8);
        QCOMPARE(byProgram.last.start, StartControls::Enabled);

        // With six bankers every red click disables.
        BoardSelection bankers;
        ChangeRecorder byBankers(bankers);
        for (int n = 1; n <= 6; ++n)
            bankers.toggleBanker(n);
        tickReds(bankers, {10, 11, 12});
        QCOMPARE(byBankers.last.start, StartControls::Disabled);

        // A banker toggle needs a blue.
        BoardSelection toggled;
        ChangeRecorder byToggle(toggled);
        tickReds(toggled, {1, 2, 3, 4, 5, 6, 7});
        toggled.toggleBanker(1);
        QCOMPARE(byToggle.last.start, StartControls::Disabled);
        toggled.blueClick(3);
        QCOMPARE(byToggle.last.start, StartControls::Enabled);
        toggled.toggleBanker(2);
        QCOMPARE(byToggle.last.start, StartControls::Enabled);
        QCOMPARE(byToggle.last.operation, Op::BankerToggle);

        // cmdClkB leaves the controls alone.
        toggled.cmdClkB(4);
        QCOMPARE(byToggle.last.start, StartControls::Untouched);
    }

    void invertButtonsFollowTheirBoards()
    {
        BoardSelection board;
        QVERIFY(!board.blueInvertEnabled());
        board.blueClick(2);
        board.blueClick(9);
        board.blueClick(2);
        QVERIFY(board.blueInvertEnabled());
        board.blueClick(9);
        QVERIFY(!board.blueInvertEnabled());

        board.redClick(8);
        QVERIFY(board.redInvertEnabled());
        board.redClick(8);
        QVERIFY(board.redInvertEnabled());   // unticking reds never disables it
    }

    void untickingTheOnlyBlueRecountsWithoutBlueFactor()
    {
        BoardSelection board;
        tickReds(board, {1, 2, 3, 4, 5, 6, 7});
        board.blueClick(5);
        QCOMPARE(board.betText(), QStringLiteral("7红1蓝，共计复选：7注,合计：14元"));
        board.blueClick(5);
        QCOMPARE(board.betCount(), 7);
        QCOMPARE(board.betText(), QStringLiteral("7红0蓝，共计复选：7注,合计：14元"));
    }

    void betTextKeepsLastValueBelowAFullTicket()
    {
        BoardSelection board;
        tickReds(board, {1, 2, 3, 4, 5, 6, 7});
        board.blueClick(1);
        board.blueClick(2);
        QCOMPARE(board.betText(), QStringLiteral("7红2蓝，共计复选：14注,合计：28元"));
        board.redClick(7);
        QCOMPARE(board.betText(), QStringLiteral("7红2蓝，共计复选：14注,合计：28元"));
        board.clearBlue();
        QCOMPARE(board.betText(), QString());
    }

    void redInvertKeepsBankersAndIsItsOwnInverse()
    {
        BoardSelection board;
        ChangeRecorder changes(board);
        tickReds(board, {20, 4, 11, 30, 2});
        board.redClick(15);
        board.redClick(16);
        board.toggleBanker(15);
        board.toggleBanker(16);
        board.invertRed(33);
        QCOMPARE(changes.last.operation, Op::RedInvert);
        QVERIFY(changes.last.stopTimer);
        QCOMPARE(board.redCount(), 26);
        std::vector<int> expected;
        for (int n = 1; n <= 33; ++n)
            if (n != 20 && n != 4 && n != 11 && n != 30 && n != 2 && n != 15 && n != 16)
                expected.push_back(n);
        QCOMPARE(board.reds(), expected);
        QCOMPARE(board.bankers(), (std::vector<int>{15, 16}));
        QVERIFY(!board.redBoxChecked(15));
        QVERIFY(!board.redBoxChecked(16));
        QVERIFY(!board.redBoxChecked(4));
        QVERIFY(board.redBoxChecked(1));
        QCOMPARE(invariantProblem(board), QString());

        board.invertRed(33);
        QCOMPARE(board.reds(), (std::vector<int>{2, 4, 11, 20, 30}));
        QCOMPARE(invariantProblem(board), QString());

        // Unticking after an invert removes exactly that number.
        board.redClick(11);
        QCOMPARE(board.reds(), (std::vector<int>{2, 4, 20, 30}));
        QCOMPARE(invariantProblem(board), QString());
    }

    void blueInvert()
    {
        BoardSelection board;
        board.blueClick(16);
        board.blueClick(1);
        board.invertBlue(16);
        QCOMPARE(board.blueCount(), 14);
        QCOMPARE(board.blues().front(), 2);
        QCOMPARE(board.blues().back(), 15);
        QVERIFY(!board.blueBoxChecked(1));
        board.blueClick(7);
        QCOMPARE(board.blueCount(), 13);
        QCOMPARE(invariantProblem(board), QString());
    }

    void redSelectAllClearsBankers()
    {
        BoardSelection board;
        board.toggleBanker(3);
        board.redClick(9);
        board.selectAllRed(33);
        QCOMPARE(board.redCount(), 33);
        QString expected;
        for (int n = 1; n <= 33; ++n)
            expected += QLatin1Char(' ') + QString::number(n);
        QCOMPARE(board.redListText(), expected);
        QCOMPARE(board.bankerCount(), 0);
        QVERIFY(!board.bankerMarked(3));
        QVERIFY(!board.BankerMode);
        QCOMPARE(invariantProblem(board), QString());
    }

    void redClearResetsPickSizeAndBetText()
    {
        BoardSelection board;
        ChangeRecorder changes(board);
        tickReds(board, {1, 2, 3, 4, 5, 6, 7, 8});
        board.toggleBanker(1);
        board.blueClick(1);
        board.PickSize = 7;
        QVERIFY(!board.betText().isEmpty());
        board.clearRed();
        QCOMPARE(board.PickSize, 6);
        QCOMPARE(board.redCount(), 0);
        QCOMPARE(board.bankerCount(), 0);
        QCOMPARE(board.betText(), QString());
        QVERIFY(changes.last.pickSizeReset);
        QVERIFY(changes.last.stopTimer);
        QCOMPARE(changes.last.start, StartControls::Disabled);
        QCOMPARE(board.blueCount(), 1);   // the blue board is not touched
        for (int n = 1; n <= 38; ++n)
            QVERIFY(!board.redBoxChecked(n));
    }

    void bulkOperationsDropNumbersAboveASmallerPool()
    {
        BoardSelection board;
        tickReds(board, {31, 5});
        board.blueClick(16);
        board.selectAllRed(30);
        QVERIFY(!board.redTicked(31));
        QCOMPARE(board.redCount(), 30);
        QCOMPARE(invariantProblem(board), QString());

        BoardSelection inverted;
        tickReds(inverted, {31, 5});
        inverted.invertRed(30);
        QVERIFY(!inverted.redTicked(31));
        QVERIFY(!inverted.redBoxChecked(31));
        QCOMPARE(inverted.redCount(), 29);
        inverted.blueClick(16);
        inverted.invertBlue(14);
        QCOMPARE(inverted.blueCount(), 14);
        QCOMPARE(invariantProblem(inverted), QString());
    }

    void sortKeepsPlacesInStep()
    {
        BoardSelection board;
        ChangeRecorder changes(board);
        tickReds(board, {30, 2, 17, 9});
        board.sortRedList();
        QCOMPARE(changes.last.operation, Op::RedSort);
        QCOMPARE(board.reds(), (std::vector<int>{2, 9, 17, 30}));
        QCOMPARE(invariantProblem(board), QString());
        board.redClick(9);
        QCOMPARE(board.reds(), (std::vector<int>{2, 17, 30}));
        QCOMPARE(invariantProblem(board), QString());
    }

    void generalSort_data()
    {
        QTest::addColumn<QList<int>>("input");
        QTest::addColumn<QList<int>>("sorted");
        QTest::newRow("zeros keep their places") << QList<int>{0, 5, 3, 0, 1} << QList<int>{0, 1, 3, 0, 5};
        QTest::newRow("repeats") << QList<int>{4, 4, 2} << QList<int>{2, 4, 4};
        QTest::newRow("already ascending") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
        QTest::newRow("all zero") << QList<int>{0, 0} << QList<int>{0, 0};
    }

    void generalSort()
    {
        QFETCH(QList<int>, input);
        QFETCH(QList<int>, sorted);
        BoardSelection::sortKeepingZeros(input);
        QCOMPARE(input, sorted);
    }

    void randomOperationsKeepTheInvariants()
    {
        // Every operation, in any order, on any number: the bookkeeping holds.
        QRandomGenerator random(20240611);
        BoardSelection board;
        for (int step = 0; step < 5000; ++step) {
            const int red = random.bounded(1, 39);
            const int blue = random.bounded(1, 19);
            const int pool = random.bounded(28, 39);
            switch (random.bounded(13)) {
            case 0: case 1: case 2: board.redClick(red); break;
            case 3: board.cmdClk(red); break;
            case 4: case 5: board.toggleBanker(red); break;
            case 6: board.blueClick(blue); break;
            case 7: board.cmdClkB(blue); break;
            case 8: board.invertRed(pool); break;
            case 9: board.invertBlue(random.bounded(12, 19)); break;
            case 10: board.sortRedList(); break;
            case 11: if (random.bounded(10) == 0) board.clearRed(); else board.ensureRedTicked(red); break;
            case 12: if (random.bounded(10) == 0) board.selectAllRed(pool); else board.ensureBlueTicked(blue); break;
            }
            const QString problem = invariantProblem(board);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(problem)));
        }
    }

    void betCount_data()
    {
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("perTicket");
        QTest::addColumn<int>("blues");
        QTest::addColumn<int>("bankers");
        QTest::addColumn<qint64>("bets");
        QTest::addColumn<QString>("text");
        QTest::newRow("7 reds 2 blues") << 7 << 6 << 2 << 0 << qint64(14) << "7红2蓝，共计复选：14注,合计：28元";
        QTest::newRow("7 reds 1 blue") << 7 << 6 << 1 << 0 << qint64(7) << "7红1蓝，共计复选：7注,合计：14元";
        QTest::newRow("8 reds no blue") << 8 << 6 << 0 << 0 << qint64(28) << "8红0蓝，共计复选：28注,合计：56元";
        QTest::newRow("2 bankers 10 drags 3 blues")
            << 10 << 4 << 3 << 2 << qint64(630) << "2红胆10红拖3蓝，共计胆拖：630注,合计：1260元";
        QTest::newRow("5 bankers 3 drags") << 3 << 1 << 1 << 5 << qint64(3) << "5红胆3红拖1蓝，共计胆拖：3注,合计：6元";
        QTest::newRow("6 bankers make no ticket")
            << 1 << 0 << 2 << 6 << qint64(0) << "6红胆1红拖2蓝，共计胆拖：0注,合计：0元";
        QTest::newRow("8 bankers make no ticket")
            << 4 << -2 << 1 << 8 << qint64(0) << "8红胆4红拖1蓝，共计胆拖：0注,合计：0元";
        QTest::newRow("fewer reds than a ticket") << 5 << 6 << 1 << 0 << qint64(0) << "5红1蓝，共计复选：0注,合计：0元";
        QTest::newRow("the largest board") << 38 << 6 << 18 << 0 << qint64(49692258)
                                           << "38红18蓝，共计复选：49692258注,合计：99384516元";
    }

    void betCount()
    {
        QFETCH(int, reds);
        QFETCH(int, perTicket);
        QFETCH(int, blues);
        QFETCH(int, bankers);
        QFETCH(qint64, bets);
        QFETCH(QString, text);
        QCOMPARE(BetCount::count(reds, perTicket, blues, bankers), bets);
        QCOMPARE(BetCount::text(reds, perTicket, blues, bankers), text);
    }

    void boardBetCountWithBankers()
    {
        BoardSelection board;
        for (int n = 1; n <= 12; ++n)
            board.redClick(n);
        for (int b = 1; b <= 3; ++b)
            board.blueClick(b);
        board.toggleBanker(1);
        board.toggleBanker(2);
        QCOMPARE(board.betCount(), 630);
        QCOMPARE(board.betText(), QStringLiteral("2红胆10红拖3蓝，共计胆拖：630注,合计：1260元"));
        for (int n = 3; n <= 6; ++n)
            board.toggleBanker(n);
        QCOMPARE(board.betCount(), 0);
        QCOMPARE(board.betText(), QStringLiteral("6红胆6红拖3蓝，共计胆拖：0注,合计：0元"));
    }

    void storedTicketsOfARequest_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("stored");
        QTest::newRow("none stored yet") << 3 << 0 << 0;
        QTest::newRow("part of the request") << 3 << 2 << 2;
        QTest::newRow("all of it") << 3 << 3 << 3;
        QTest::newRow("runs after the request") << 3 << 5 << 3;
    }

    void storedTicketsOfARequest()
    {
        QFETCH(int, count);
        QFETCH(int, done);
        QFETCH(int, stored);
        BoardSelection board;
        board.TicketsDone = 7;
        board.requestTickets(count);
        QCOMPARE(board.TicketCount, count);
        QVERIFY(board.TicketListMode);
        QCOMPARE(board.TicketsDone, 0);
        board.TicketsDone = done;
        QCOMPARE(board.storedTickets(), stored);
    }
};

QTEST_GUILESS_MAIN(TestBoardSelection)
#include "TestBoardSelection.moc"
