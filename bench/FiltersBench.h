#pragma once

#include <QStringList>
#include <QTextStream>

// Stores the real history in the profile "bench" (the history workload),
// writes the default full-ticket table (17,721,088 rows) as its `zuhe` and the
// red-only table of 33 reds (1,107,568 rows) as its `zuheR`, opens the main
// window and reopens each table in its window (GAganMb, GAganRMb). There it
// presses, one by one, the option of every sum, repeat, AC, custom interval,
// omission, same-tail, red-and-blue, count, gap and span filter and the first
// position (range mode, "奇" alone ticked) with the boxes the window's
// set-up filled (the custom interval keeps 0~1 of its count), and resets the
// marks after each; an untimed 12~22 step comes first in each window, so that
// no figure carries the first step's allocations. Full-ticket filters run on the full table, the red-only
// ones (小数之和, 大数之和, 5整除个数) on the red table. Prints:
//   filter_<Key>_s   from the press until the grid has painted the survivors
//   filter_max_s     the slowest of them
//   position_step_s  the first position's step (also filter_Position1_s)
int filtersWorkload(QTextStream &out, const QStringList &arguments);
