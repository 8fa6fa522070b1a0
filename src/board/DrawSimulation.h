#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

class BoardSelection;

// The simulated draw machine of the main window. Each tick draws PickSize balls
// from the ticked reds of the board, counts how often every number came out
// since the last reset and ranks the numbers by that share; the PickSize most
// frequent ones, ascending, are the board's SimResult. A run ends once that set
// stayed the same for the stop count of consecutive ticks; a finished run is
// stored as one ticket of the board's TicketList.
//
// The machine holds RedMax balls and ball r stands for list place
// ((r - 1) mod RedCount) + 1, so the first places of RedList come out a little
// more often when RedCount does not divide RedMax. Players know the machine by
// that behaviour, so it is kept.
//
// No timer and no window here: the caller ticks it and shows what a tick did.
class DrawSimulation
{
public:
    static constexpr int Slots = 16;
    static constexpr int Numbers = 38;
    static constexpr int StableTicksCeiling = 32767;

    // Uniform reals in [0, 1).
    using RandomSource = std::function<double()>;

    // What one tick came to.
    enum class Step
    {
        Drawn,        // a draw was counted and ranked; the run goes on
        Stable,       // the ranking stayed unchanged for the stop count: the run ends
        NoReds,       // nothing is ticked to draw from: the run cannot go on
        Skipped,      // the pick size does not fit the machine's slots: nothing was drawn
    };

    // What follows the end of a run.
    enum class RunEnd
    {
        NextRun,   // a multi-ticket request still lacks tickets: start the next run
        Offer,     // all wanted results are there: offer them to generation
        NoRoom,    // the ticket list is full: the result was not stored
    };

    explicit DrawSimulation(RandomSource random);

    void setRandomSource(RandomSource random);
    // The program's source: the system's generator.
    static RandomSource systemRandom();

    // One simulated draw from the board's ticked reds. Writes the board's SimResult.
    Step tick(BoardSelection &board, int redMax, int stopCount);

    // Stores the ended run's result as the board's next ticket (TicketsDone
    // counts them; a multi-ticket request sets it back to 0) and says what follows.
    RunEnd finishRun(BoardSelection &board);

    // Clears the counts, the percentages and the ranking (the board's SimResult
    // 0..15), ready for a run from zero. The stable count, the tickets and the
    // settings stay.
    void reset(BoardSelection &board);

    // ---- what the last tick left, for the displays ----------------------------------
    qint32 tickCount() const { return m_tickCount; }
    qint64 drawnTotal() const { return m_drawnTotal; }
    qint64 hitCount(int number) const { return m_hitCount.at(std::size_t(number)); }
    double percent(int number) const { return m_percent.at(std::size_t(number)); }
    // Slots 0..PickSize-1 of the last tick.
    int drawPosition(int slot) const { return m_drawPosition.at(std::size_t(slot)); }
    int drawnNumber(int slot) const { return m_drawnNumbers.at(std::size_t(slot)); }
    // SimResult as it stood when the last tick began.
    int previousResult(int slot) const { return m_previousResult.at(std::size_t(slot)); }
    int stableTicks() const { return m_stableTicks; }

    // Ball r (1..redMax) folded onto a list place 1..redCount.
    static int listPlaceOfBall(int ball, int redCount);

private:
    void drawBalls(int redMax, int redCount, int pickSize);
    void countDrawnNumbers(BoardSelection &board, int pickSize);
    void computePercentages(int redMax);
    void rankMostFrequent(BoardSelection &board, int redMax, int pickSize);
    bool rankingUnchanged(const BoardSelection &board, int pickSize) const;

    RandomSource m_random;
    qint32 m_tickCount = 0;
    qint64 m_drawnTotal = 0;
    std::array<qint64, Numbers + 1> m_hitCount{};
    std::array<double, Numbers + 1> m_percent{};
    std::array<int, Slots> m_drawPosition{};
    std::array<int, Slots> m_drawnNumbers{};
    std::array<float, Slots> m_candidatePercent{};
    std::array<int, Slots> m_previousResult{};
    int m_stableTicks = 0;
};
