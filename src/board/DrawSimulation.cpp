#include "board/DrawSimulation.h"

#include "board/BoardSelection.h"

#include <QRandomGenerator>

#include <algorithm>

DrawSimulation::DrawSimulation(RandomSource random) : m_random(std::move(random))
{
}

void DrawSimulation::setRandomSource(RandomSource random)
{
    m_random = std::move(random);
}

DrawSimulation::RandomSource DrawSimulation::systemRandom()
{
    // The global generator is seeded from the system once; re-seeding it from
    // the clock every tick would only repeat sequences within one clock step.
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

int DrawSimulation::listPlaceOfBall(int ball, int redCount)
{
    return (ball - 1) % redCount + 1;
}

DrawSimulation::Step DrawSimulation::tick(BoardSelection &board, int redMax, int stopCount)
{
    const int pickSize = board.PickSize;
    if (pickSize < 1 || pickSize > Slots)
        return Step::Skipped;
    // Unticking the last red while the machine runs leaves nothing to fold the
    // balls onto; the run has to end instead of spinning.
    const int redCount = board.redCount();
    if (redCount < 1)
        return Step::NoReds;
    redMax = std::clamp(redMax, 1, Numbers);

    drawBalls(redMax, redCount, pickSize);
    ++m_tickCount;
    countDrawnNumbers(board, pickSize);
    computePercentages(redMax);
    rankMostFrequent(board, redMax, pickSize);
    BoardSelection::sortKeepingZeros(board.SimResult);

    if (rankingUnchanged(board, pickSize))
        m_stableTicks = std::min(m_stableTicks + 1, StableTicksCeiling);
    else
        m_stableTicks = 0;
    // Equality, not "at least": after a continue past the limit the run goes on
    // until the ranking changed and then settled for the whole count again.
    return m_stableTicks == stopCount ? Step::Stable : Step::Drawn;
}

void DrawSimulation::drawBalls(int redMax, int redCount, int pickSize)
{
    for (int slot = 0; slot < pickSize; ++slot) {
        const double u = m_random ? m_random() : 0.0;
        const int ball = std::clamp(1 + int(redMax * u), 1, redMax);
        m_drawPosition[std::size_t(slot)] = listPlaceOfBall(ball, redCount);
    }
}

void DrawSimulation::countDrawnNumbers(BoardSelection &board, int pickSize)
{
    const BoardSelection::RedArray &list = board.redList();
    for (int slot = 0; slot < pickSize; ++slot) {
        const int number = std::clamp(list[std::size_t(m_drawPosition[std::size_t(slot)])], 0, Numbers);
        m_drawnNumbers[std::size_t(slot)] = number;
        ++m_hitCount[std::size_t(number)];
        ++m_drawnTotal;
        m_previousResult[std::size_t(slot)] = board.SimResult[std::size_t(slot)];
    }
}

void DrawSimulation::computePercentages(int redMax)
{
    const double total = double(m_drawnTotal);
    for (int number = 1; number <= redMax; ++number)
        m_percent[std::size_t(number)] = double(m_hitCount[std::size_t(number)]) / total * 100.0;
}

void DrawSimulation::rankMostFrequent(BoardSelection &board, int redMax, int pickSize)
{
    // The slots start with the numbers 0..PickSize-1; each later number takes
    // the weakest slot only when its share is strictly higher, so at equal
    // shares the numbers already held stay.
    std::array<int, BoardSelection::SimResultSize> &result = board.SimResult;
    for (int slot = 0; slot < pickSize; ++slot) {
        result[std::size_t(slot)] = slot;
        m_candidatePercent[std::size_t(slot)] = float(m_percent[std::size_t(slot)]);
    }
    for (int number = pickSize; number <= redMax; ++number) {
        for (int slot = 0; slot < pickSize; ++slot) {
            if (m_candidatePercent[std::size_t(slot)] < m_candidatePercent[0]) {
                std::swap(m_candidatePercent[std::size_t(slot)], m_candidatePercent[0]);
                std::swap(result[std::size_t(slot)], result[0]);
            }
        }
        const float share = float(m_percent[std::size_t(number)]);
        if (share > m_candidatePercent[0]) {
            result[0] = number;
            m_candidatePercent[0] = share;
        }
    }
}

bool DrawSimulation::rankingUnchanged(const BoardSelection &board, int pickSize) const
{
    for (int slot = 0; slot < pickSize; ++slot)
        if (board.SimResult[std::size_t(slot)] != m_previousResult[std::size_t(slot)])
            return false;
    return true;
}

DrawSimulation::RunEnd DrawSimulation::finishRun(BoardSelection &board)
{
    board.TicketsDone = std::min(board.TicketsDone + 1, StableTicksCeiling);
    if (board.TicketsDone > BoardSelection::TicketCapacity)
        return RunEnd::NoRoom;
    // A ticket is always the first six of the ascending result, whatever the pick size.
    BoardSelection::Ticket &ticket = board.TicketList[std::size_t(board.TicketsDone)];
    for (int place = 1; place <= 6; ++place)
        ticket[std::size_t(place)] = board.SimResult[std::size_t(place - 1)];
    return board.TicketsDone < board.TicketCount ? RunEnd::NextRun : RunEnd::Offer;
}

void DrawSimulation::reset(BoardSelection &board)
{
    m_tickCount = 0;
    m_drawnTotal = 0;
    for (int slot = 0; slot < Slots; ++slot)
        board.SimResult[std::size_t(slot)] = 0;
    m_previousResult.fill(0);
    m_drawPosition.fill(0);
    // Every number, not just the current pool: counts left above a smaller pool
    // would come back stale once the pool grows again.
    m_hitCount.fill(0);
    m_percent.fill(0.0);
}
