#pragma once

#include <QStringList>
#include <QTextStream>

// Stores the real history in the profile "bench" (the history workload),
// writes the default full-ticket table (17,721,088 rows) as its `zuhe`, the
// red-only table of 33 reds (1,107,568 rows) as its `zuheR` and a combination
// template of 1,107,568 full tickets (every six reds with the blue 1) as its
// `zuheMoban`, opens the main window and reopens the tables in GAganMb and
// GAganRMb. There it runs the options of "红球超级过滤" / "超级过滤" with fixed
// values (no dialog) and resets the marks after each. Prints, each from the
// run until the grid has painted the survivors:
//   relation_step_s        相克号过滤 3 12
//   group_step_s           相克分组过滤 of 9 numbers, 5 to a group, 2 bankers
//   template_exclusion_s   组合模版同号滤 against the template
//   history_match_full_s   历史同4过滤 over every draw
//   history_match_red_s    历史同4号过滤 over every draw, on the red table
//   peak_rss_mb            the process's peak resident memory
int numberFilterWorkload(QTextStream &out, const QStringList &arguments);
