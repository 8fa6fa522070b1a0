#pragma once

#include "board/BallColour.h"

#include <QList>
#include <optional>

class BoardSelection;
class Database;

// Ticks the numbers whose current omission (draws since they last came) reaches
// a bound (at least it) or stays under it (at most it), read from the newest
// row of [Ylqs] or [YlqsB].
class OmissionPicker
{
public:
    enum class Test
    {
        AtLeast,   // "选择遗漏高次号码(&I)"
        AtMost,    // "选择遗漏低次号码(&W)"
    };

    // The omissions of the newest stored row, element n for number n (element 0
    // unused; 38 reds or 18 blues). None when the table has no row yet.
    static std::optional<QList<int>> newestOmissions(Database &history, BallColour colour);

    // The numbers 1..pool that pass the test, ascending.
    static QList<int> passing(const QList<int> &omissions, Test test, int bound, int pool);

    // Ticks the passing numbers that are not ticked yet (a red banker counts as
    // not ticked), in ascending order. Without omission row nothing is ticked.
    // Returns how many were ticked.
    static int tick(BoardSelection &board, BallColour colour, const std::optional<QList<int>> &omissions, Test test,
                    int bound, int pool);
};
