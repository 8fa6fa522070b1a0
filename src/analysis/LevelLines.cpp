#include "analysis/LevelLines.h"

namespace LevelLines {

QList<LevelLine> of(const QList<LevelRun> &runs, double height)
{
    QList<LevelLine> lines;
    for (const LevelRun &run : runs) {
        if (run.step <= 0)
            continue;
        for (double position = run.first; position <= run.last + 1e-9; position += run.step)
            lines.append({run.fromBottom ? height - position : position, run.colour});
    }
    return lines;
}

ChartStrokes strokes(const QList<LevelRun> &runs, double height, double width)
{
    ChartStrokes result;
    for (const LevelLine &line : of(runs, height))
        result.append(ChartStroke::line({0, line.y}, {width, line.y}, line.colour, 1));
    return result;
}

} // namespace LevelLines
