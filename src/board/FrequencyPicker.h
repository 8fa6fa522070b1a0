#pragma once

#include "board/BallColour.h"

#include <QList>
#include <QtGlobal>

class BoardSelection;
class Database;

// Which draws a frequency pick counts.
struct DrawRange
{
    enum class Mode
    {
        AllDraws,        // "所有期数检索": the stored percentages of every draw
        IssueInterval,   // "指定区间检索": issues firstIssue..lastIssue, both included
        LatestDraws,     // "指定期数检索": the latest `latestDraws` draws
    };

    Mode mode = Mode::AllDraws;
    qint32 firstIssue = 0;
    qint32 lastIssue = 0;
    qint32 latestDraws = 0;
};

// Ranks the numbers of a pool by how often they came, over all draws from the
// probability tables ([Gailv], [GailvB]) or over a range of draws counted into
// the scratch tables ([Gailvtmp], [GailvtmpB]), and ticks the first ones that
// are not ticked yet. Numbers of equal frequency rank in number order.
class FrequencyPicker
{
public:
    enum class Order
    {
        MostFrequent,
        LeastFrequent,
    };

    explicit FrequencyPicker(Database &history) : m_history(history) {}

    // The numbers 1..pool, best first. A range other than all draws rewrites
    // the scratch table of the colour first (every row 0, then the counts of
    // the pool's numbers in stored row order).
    QList<int> ranking(BallColour colour, Order order, const DrawRange &range, int pool);

    // How many draws of the range hold each number: element n for number n
    // (element 0 unused), for the numbers 1..pool.
    QList<int> countsInRange(BallColour colour, const DrawRange &range, int pool);

    // Walks the ranking and ticks (cmdClk / cmdClkB) numbers of the pool that are
    // not ticked yet until `wanted` were ticked or the ranking ends. A red banker
    // counts as not ticked. Returns how many were ticked.
    static int tick(BoardSelection &board, BallColour colour, const QList<int> &ranking, int wanted, int pool);

    // The issues of the first and the last stored draw (0 and 0 without draws).
    static std::pair<qint32, qint32> issueSpan(Database &history);

private:
    void writeScratchCounts(BallColour colour, const QList<int> &counts, int pool);
    QList<int> rankingOf(const QString &table, Order order, int pool);

    Database &m_history;
};
