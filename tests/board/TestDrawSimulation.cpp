#include "board/BoardSelection.h"
#include "board/DrawSimulation.h"

#include <QTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <set>

namespace {

using Ranking = QList<int>;

// Draws the balls it is given, in order: ball b of a machine of `redMax` balls
// is the real number (b - 0.5) / redMax. Once the script is spent it keeps
// drawing its last ball.
class BallScript
{
public:
    explicit BallScript(int redMax, std::deque<int> balls = {}) : m_redMax(redMax), m_balls(std::move(balls)) {}

    void add(int ball) { m_balls.push_back(ball); }

    double operator()()
    {
        if (!m_balls.empty()) {
            m_last = m_balls.front();
            m_balls.pop_front();
        }
        return (m_last - 0.5) / m_redMax;
    }

private:
    int m_redMax;
    std::deque<int> m_balls;
    int m_last = 1;
};

DrawSimulation::RandomSource scripted(const std::shared_ptr<BallScript> &script)
{
    return [script] { return (*script)(); };
}

DrawSimulation::RandomSource always(int ball, int redMax)
{
    return [ball, redMax] { return (ball - 0.5) / redMax; };
}

void tickReds(BoardSelection &board, const QList<int> &reds)
{
    for (int red : reds)
        board.redClick(red);
}

QList<int> allReds(int redMax)
{
    QList<int> reds;
    for (int n = 1; n <= redMax; ++n)
        reds.append(n);
    return reds;
}

Ranking wholeResult(const BoardSelection &board)
{
    return Ranking(board.SimResult.begin(), board.SimResult.end());
}

Ranking padded(Ranking ranking)
{
    while (ranking.size() < BoardSelection::SimResultSize)
        ranking.append(0);
    return ranking;
}

} // namespace

class TestDrawSimulation : public QObject
{
    Q_OBJECT

private slots:
    void ballsFoldOntoListPlaces_data()
    {
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("redCount");
        QTest::addColumn<QList<int>>("ballsPerPlace");
        // With q and m the quotient and remainder of RedMax / RedCount, the
        // first m places hold q + 1 balls and the others q.
        QTest::newRow("33 balls, 10 reds") << 33 << 10 << QList<int>{4, 4, 4, 3, 3, 3, 3, 3, 3, 3};
        QTest::newRow("33 balls, 11 reds") << 33 << 11 << QList<int>(11, 3);
        QTest::newRow("28 balls, 5 reds") << 28 << 5 << QList<int>{6, 6, 6, 5, 5};
        QTest::newRow("38 balls, 38 reds") << 38 << 38 << QList<int>(38, 1);
        QTest::newRow("33 balls, 1 red") << 33 << 1 << QList<int>{33};
    }

    void ballsFoldOntoListPlaces()
    {
        QFETCH(int, redMax);
        QFETCH(int, redCount);
        QFETCH(QList<int>, ballsPerPlace);
        BoardSelection board;
        // Ticked in descending order, so that places and numbers differ.
        for (int n = redCount; n >= 1; --n)
            board.redClick(n);
        board.PickSize = 1;
        auto script = std::make_shared<BallScript>(redMax);
        DrawSimulation simulation(scripted(script));
        QList<int> counted(redCount, 0);
        for (int ball = 1; ball <= redMax; ++ball) {
            script->add(ball);
            QCOMPARE(simulation.tick(board, redMax, 140), DrawSimulation::Step::Drawn);
            const int place = simulation.drawPosition(0);
            ++counted[place - 1];
            QCOMPARE(simulation.drawnNumber(0), board.redList()[std::size_t(place)]);
        }
        QCOMPARE(counted, ballsPerPlace);
    }

    void rankingOfOneRun_data()
    {
        QTest::addColumn<int>("pickSize");
        QTest::addColumn<QList<int>>("balls");   // PickSize balls a tick, every number ticked in order
        QTest::addColumn<Ranking>("expected");
        QTest::newRow("seeds at 0 percent fill a tick of duplicates")
            << 6 << QList<int>{5, 9, 9, 20, 31, 33} << Ranking{4, 5, 9, 20, 31, 33};
        QTest::newRow("the seed 0 keeps its place")
            << 6 << QList<int>{1, 1, 2, 2, 3, 3} << Ranking{0, 1, 2, 3, 4, 5};
        QTest::newRow("equal shares: the lower number holds the place") << 1 << QList<int>{20, 7} << Ranking{7};
        QTest::newRow("the most frequent win")
            << 2 << QList<int>{3, 3, 8, 12, 12, 30} << Ranking{3, 12};
        QTest::newRow("beside the most frequent, equal shares keep the lower numbers")
            << 3 << QList<int>{30, 31, 32, 33, 33, 28} << Ranking{28, 30, 33};
    }

    void rankingOfOneRun()
    {
        QFETCH(int, pickSize);
        QFETCH(QList<int>, balls);
        QFETCH(Ranking, expected);
        BoardSelection board;
        tickReds(board, allReds(33));
        board.PickSize = pickSize;
        auto script = std::make_shared<BallScript>(33, std::deque<int>(balls.begin(), balls.end()));
        DrawSimulation simulation(scripted(script));
        for (int tick = 0; tick < balls.size() / pickSize; ++tick)
            simulation.tick(board, 33, 140);
        QCOMPARE(wholeResult(board), padded(expected));
        QCOMPARE(simulation.drawnTotal(), qint64(balls.size()));
    }

    void rankingFollowsTheHitCounts_data()
    {
        QTest::addColumn<int>("pickSize");
        QTest::addColumn<int>("redMax");
        QTest::newRow("6 of 12, pool 33") << 6 << 33;
        QTest::newRow("9 of 12, pool 33") << 9 << 33;
        QTest::newRow("11 of 12, pool 38") << 11 << 38;
        QTest::newRow("1 of 12, pool 28") << 1 << 28;
    }

    void rankingFollowsTheHitCounts()
    {
        QFETCH(int, pickSize);
        QFETCH(int, redMax);
        const QList<int> reds = {17, 3, 28, 9, 22, 1, 14, 26, 6, 19, 11, 25};
        BoardSelection board;
        tickReds(board, reds);
        board.PickSize = pickSize;
        auto engine = std::make_shared<std::mt19937>(20260101u);
        DrawSimulation simulation([engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); });
        std::set<int> drawn;
        for (int tick = 1; tick <= 2000; ++tick) {
            simulation.tick(board, redMax, 30000);
            for (int slot = 0; slot < pickSize; ++slot)
                drawn.insert(simulation.drawnNumber(slot));
            qint64 sum = 0;
            for (int n = 1; n <= 38; ++n) {
                sum += simulation.hitCount(n);
                if (!reds.contains(n))
                    QCOMPARE(simulation.hitCount(n), qint64(0));
            }
            QCOMPARE(sum, simulation.drawnTotal());
            QCOMPARE(simulation.drawnTotal(), qint64(tick) * pickSize);
            for (int slot = pickSize; slot < BoardSelection::SimResultSize; ++slot)
                QCOMPARE(board.SimResult[std::size_t(slot)], 0);
            if (int(drawn.size()) < pickSize)
                continue;
            const std::set<int> ranked(board.SimResult.begin(), board.SimResult.begin() + pickSize);
            QCOMPARE(int(ranked.size()), pickSize);
            QVERIFY(std::is_sorted(board.SimResult.begin(), board.SimResult.begin() + pickSize));
            qint64 weakestRanked = std::numeric_limits<qint64>::max();
            qint64 strongestOther = 0;
            for (int n : reds) {
                if (ranked.count(n))
                    weakestRanked = std::min(weakestRanked, simulation.hitCount(n));
                else
                    strongestOther = std::max(strongestOther, simulation.hitCount(n));
            }
            QVERIFY2(weakestRanked >= strongestOther, qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
    }

    void stopsWhenTheRankingStayedForTheStopCount_data()
    {
        QTest::addColumn<int>("stopCount");
        QTest::newRow("50") << 70;
        QTest::newRow("100") << 140;
        QTest::newRow("1000") << 1400;
        QTest::newRow("无穷大") << 30000;
    }

    void stopsWhenTheRankingStayedForTheStopCount()
    {
        QFETCH(int, stopCount);
        BoardSelection board;
        tickReds(board, {10, 11, 12, 13, 14, 15, 16});
        DrawSimulation simulation(always(1, 33));
        // The first tick after the reset always changes the ranking, so the
        // stop comes with tick stopCount + 1.
        for (int tick = 1; tick <= stopCount; ++tick) {
            if (simulation.tick(board, 33, stopCount) != DrawSimulation::Step::Drawn)
                QFAIL(qPrintable(QStringLiteral("stopped early at tick %1").arg(tick)));
        }
        QCOMPARE(simulation.tick(board, 33, stopCount), DrawSimulation::Step::Stable);
        QCOMPARE(simulation.stableTicks(), stopCount);
        QCOMPARE(wholeResult(board), padded({1, 2, 3, 4, 5, 10}));

        // Continuing carries the count past the limit: no second stop while
        // the ranking stays, and the count rests at its ceiling.
        for (int tick = 0; tick < 33000; ++tick)
            QCOMPARE(simulation.tick(board, 33, stopCount), DrawSimulation::Step::Drawn);
        QCOMPARE(simulation.stableTicks(), DrawSimulation::StableTicksCeiling);
    }

    void aLoweredLimitWaitsForTheNextChange()
    {
        BoardSelection board;
        tickReds(board, {10, 11, 12, 13, 14, 15, 16});
        DrawSimulation simulation(always(1, 33));
        for (int tick = 0; tick < 600; ++tick)
            QCOMPARE(simulation.tick(board, 33, 1400), DrawSimulation::Step::Drawn);
        for (int tick = 0; tick < 1000; ++tick)
            QCOMPARE(simulation.tick(board, 33, 70), DrawSimulation::Step::Drawn);

        simulation.setRandomSource(always(2, 33));   // now number 11 comes out
        QCOMPARE(simulation.tick(board, 33, 70), DrawSimulation::Step::Drawn);
        QCOMPARE(simulation.stableTicks(), 0);
        for (int tick = 1; tick < 70; ++tick)
            QCOMPARE(simulation.tick(board, 33, 70), DrawSimulation::Step::Drawn);
        QCOMPARE(simulation.tick(board, 33, 70), DrawSimulation::Step::Stable);
        QCOMPARE(wholeResult(board), padded({2, 3, 4, 5, 10, 11}));
    }

    void aChangeInAnyRankedPlaceStartsTheCountAgain()
    {
        BoardSelection board;
        tickReds(board, allReds(33));
        board.PickSize = 12;
        auto script = std::make_shared<BallScript>(33);
        for (int ball = 1; ball <= 12; ++ball)
            script->add(ball + 10);   // 11..22 once each
        DrawSimulation simulation(scripted(script));
        simulation.tick(board, 33, 1000);
        QCOMPARE(wholeResult(board), padded({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
        // Twelve more draws of 22 (the script keeps its last ball): unchanged.
        simulation.tick(board, 33, 1000);
        QCOMPARE(simulation.stableTicks(), 1);
        // One draw of 30 only ties with the weakest held numbers: no change.
        for (int slot = 0; slot < 11; ++slot)
            script->add(22);
        script->add(30);
        simulation.tick(board, 33, 1000);
        QCOMPARE(simulation.stableTicks(), 2);
        // A second one beats them: one held place changes, the count starts again.
        for (int slot = 0; slot < 11; ++slot)
            script->add(22);
        script->add(30);
        simulation.tick(board, 33, 1000);
        QCOMPARE(simulation.stableTicks(), 0);
        const Ranking ranked = wholeResult(board).mid(0, 12);
        QVERIFY(ranked.contains(30));
        QVERIFY(ranked.contains(22));
        QVERIFY(std::is_sorted(ranked.begin(), ranked.end()));
    }

    void finishedRunsAreStoredAsTickets_data()
    {
        QTest::addColumn<int>("ticketCount");
        QTest::addColumn<QList<int>>("ends");   // RunEnd of each finished run
        const int next = int(DrawSimulation::RunEnd::NextRun);
        const int offer = int(DrawSimulation::RunEnd::Offer);
        QTest::newRow("no request") << 0 << QList<int>{offer, offer};
        QTest::newRow("one ticket") << 1 << QList<int>{offer, offer};
        QTest::newRow("three tickets") << 3 << QList<int>{next, next, offer};
        QTest::newRow("after the request every stop offers") << 2 << QList<int>{next, offer, offer, offer};
    }

    void finishedRunsAreStoredAsTickets()
    {
        QFETCH(int, ticketCount);
        QFETCH(QList<int>, ends);
        BoardSelection board;
        board.TicketCount = ticketCount;
        DrawSimulation simulation(always(1, 33));
        for (int run = 1; run <= ends.size(); ++run) {
            for (int slot = 0; slot < 6; ++slot)
                board.SimResult[std::size_t(slot)] = run * 6 - 5 + slot;
            QCOMPARE(int(simulation.finishRun(board)), ends.at(run - 1));
            QCOMPARE(board.TicketsDone, run);
            const BoardSelection::Ticket &ticket = board.TicketList[std::size_t(run)];
            QCOMPARE(ticket[0], 0);
            QCOMPARE(ticket[7], 0);
            for (int place = 1; place <= 6; ++place)
                QCOMPARE(ticket[std::size_t(place)], run * 6 - 6 + place);
        }
        QCOMPARE(board.TicketList[0], BoardSelection::Ticket{});
    }

    void aTicketTakesTheFirstSixOfAnyPickSize_data()
    {
        QTest::addColumn<int>("pickSize");
        QTest::addColumn<Ranking>("result");
        QTest::addColumn<Ranking>("ticket");
        QTest::newRow("8") << 8 << Ranking{3, 5, 8, 13, 21, 25, 30, 33} << Ranking{3, 5, 8, 13, 21, 25};
        QTest::newRow("6") << 6 << Ranking{2, 4, 6, 8, 10, 12} << Ranking{2, 4, 6, 8, 10, 12};
        QTest::newRow("4") << 4 << Ranking{2, 9, 17, 28} << Ranking{2, 9, 17, 28, 0, 0};
    }

    void aTicketTakesTheFirstSixOfAnyPickSize()
    {
        QFETCH(int, pickSize);
        QFETCH(Ranking, result);
        QFETCH(Ranking, ticket);
        BoardSelection board;
        board.PickSize = pickSize;
        for (int slot = 0; slot < result.size(); ++slot)
            board.SimResult[std::size_t(slot)] = result.at(slot);
        DrawSimulation simulation(always(1, 33));
        simulation.finishRun(board);
        const BoardSelection::Ticket &stored = board.TicketList[1];
        QCOMPARE(Ranking(stored.begin() + 1, stored.begin() + 7), ticket);
    }

    void aNewRequestStoresFromTheFirstPlaceAgain()
    {
        BoardSelection board;
        board.TicketCount = 2;
        DrawSimulation simulation(always(1, 33));
        simulation.finishRun(board);
        simulation.finishRun(board);
        QCOMPARE(board.TicketsDone, 2);
        board.requestTickets(2);
        QCOMPARE(board.TicketsDone, 0);
        QVERIFY(board.TicketListMode);
        board.SimResult[0] = 9;
        QCOMPARE(simulation.finishRun(board), DrawSimulation::RunEnd::NextRun);
        QCOMPARE(board.TicketList[1][1], 9);
    }

    void aFullTicketListStoresNothingMore()
    {
        BoardSelection board;
        board.TicketCount = 20000;
        board.SimResult[0] = 7;
        DrawSimulation simulation(always(1, 33));
        for (int run = 1; run <= BoardSelection::TicketCapacity; ++run)
            QCOMPARE(simulation.finishRun(board), DrawSimulation::RunEnd::NextRun);
        QCOMPARE(board.TicketList[BoardSelection::TicketCapacity][1], 7);
        board.SimResult[0] = 8;
        QCOMPARE(simulation.finishRun(board), DrawSimulation::RunEnd::NoRoom);
        QCOMPARE(int(board.TicketList.size()), BoardSelection::TicketCapacity + 1);
        QCOMPARE(board.TicketList[BoardSelection::TicketCapacity][1], 7);
    }

    void resetClearsTheRunButNotTheStableCountOrTickets()
    {
        BoardSelection board;
        tickReds(board, {10, 11, 12, 13, 14, 15, 16, 35});
        DrawSimulation simulation(always(8, 38));   // place 8: number 35
        for (int tick = 0; tick < 40; ++tick)
            simulation.tick(board, 38, 1000);
        simulation.finishRun(board);
        board.SimResult[16] = 4;   // beyond the slots: not the simulation's
        QVERIFY(simulation.stableTicks() > 0);
        QVERIFY(simulation.hitCount(35) > 0);

        simulation.reset(board);
        QCOMPARE(simulation.tickCount(), 0);
        QCOMPARE(simulation.drawnTotal(), qint64(0));
        for (int n = 0; n <= 38; ++n) {
            QCOMPARE(simulation.hitCount(n), qint64(0));
            QCOMPARE(simulation.percent(n), 0.0);
        }
        for (int slot = 0; slot < DrawSimulation::Slots; ++slot) {
            QCOMPARE(board.SimResult[std::size_t(slot)], 0);
            QCOMPARE(simulation.previousResult(slot), 0);
        }
        QCOMPARE(board.SimResult[16], 4);
        QCOMPARE(simulation.stableTicks(), 39);
        QCOMPARE(board.TicketsDone, 1);

        // The first tick after a reset always starts the count again.
        simulation.tick(board, 38, 1000);
        QCOMPARE(simulation.stableTicks(), 0);
    }

    void untickingTheLastRedEndsTheRun()
    {
        const QList<int> reds = {4, 8, 15, 16, 23, 30, 31};
        BoardSelection board;
        tickReds(board, reds);
        DrawSimulation simulation(DrawSimulation::systemRandom());
        for (int tick = 0; tick < 10; ++tick)
            QCOMPARE(simulation.tick(board, 33, 140), DrawSimulation::Step::Drawn);
        const Ranking before = wholeResult(board);
        tickReds(board, reds);   // every red unticked again
        QCOMPARE(board.redCount(), 0);
        QCOMPARE(simulation.tick(board, 33, 140), DrawSimulation::Step::NoReds);
        QCOMPARE(simulation.tickCount(), 10);
        QCOMPARE(simulation.drawnTotal(), qint64(60));
        QCOMPARE(wholeResult(board), before);
    }

    void aPickSizeBeyondTheSlotsDrawsNothing()
    {
        BoardSelection board;
        tickReds(board, allReds(33));
        board.PickSize = 17;
        DrawSimulation simulation(DrawSimulation::systemRandom());
        QCOMPARE(simulation.tick(board, 33, 140), DrawSimulation::Step::Skipped);
        QCOMPARE(simulation.tickCount(), 0);
        QCOMPARE(simulation.drawnTotal(), qint64(0));
        QCOMPARE(wholeResult(board), padded({}));
    }

    void percentagesShareOneDenominator()
    {
        BoardSelection board;
        tickReds(board, allReds(33));
        auto script = std::make_shared<BallScript>(33, std::deque<int>{2, 4, 6, 8, 10, 10});
        DrawSimulation simulation(scripted(script));
        simulation.tick(board, 33, 140);
        QCOMPARE(simulation.percent(2), 100.0 / 6);
        QCOMPARE(simulation.percent(10), 200.0 / 6);
        QCOMPARE(simulation.percent(3), 0.0);
        QCOMPARE(simulation.percent(0), 0.0);
    }

    void theSystemSourceStaysBelowOne()
    {
        const DrawSimulation::RandomSource random = DrawSimulation::systemRandom();
        for (int i = 0; i < 10000; ++i) {
            const double u = random();
            QVERIFY(u >= 0.0 && u < 1.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestDrawSimulation)
#include "TestDrawSimulation.moc"
