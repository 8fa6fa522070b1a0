#pragma once

#include "workbench/filters/ParameterFunctions.h"

#include <QVariantMap>

// Which inputs of the context a parameter reads besides the ball set and the
// ticks (which every reason step keeps anyway).
enum class ContextInput : quint8 {
    None = 0,
    Pools = 1,        // RedMax and BlueMax
    NewestDraw = 2,   // the newest draw's reds
    Omissions = 4,    // RedOmission
    Interval = 8,     // the custom interval's bounds, set and mode
    Parity = 16,      // a position filter's odd/even pair
};

constexpr ContextInput operator|(ContextInput a, ContextInput b)
{
    return ContextInput(quint8(a) | quint8(b));
}

constexpr bool reads(ContextInput inputs, ContextInput input)
{
    return (quint8(inputs) & quint8(input)) != 0;
}

// A step keeps the inputs its parameter read, so that the reasons it wrote and
// the rows a counting step touched are worked out again from exactly those
// inputs: after a new draw, after the omissions changed, after a reopen.
namespace FilterContextRecord {

// Writes the inputs named by `inputs` into the step's extra values.
void record(const FilterContext &context, ContextInput inputs, QVariantMap &extra);
// Sets what record() wrote; inputs a step did not record keep their defaults.
void restore(const QVariantMap &extra, FilterContext &context);

} // namespace FilterContextRecord
