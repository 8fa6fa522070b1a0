#pragma once

class QValueAxis;

// The value axis of a chart of counts: ticks on whole numbers only, from 0 to
// a round top at or above the largest count, so that small counts never read
// "0, 0, 0, 1" from ticks that fall between whole numbers.
namespace CountAxis {

struct Ticks
{
    int top = 1;    // the value at the top of the axis
    int step = 1;   // between neighbouring ticks: 1, 2 or 5 times a power of ten

    bool operator==(const Ticks &) const = default;
};

// The smallest step that reaches `highest` in at most `mostSteps` steps.
Ticks ticksFor(int highest, int mostSteps = 10);

void apply(QValueAxis *axis, int highest);

} // namespace CountAxis
