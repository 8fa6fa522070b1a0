#pragma once

#include <QStringList>
#include <QTextStream>

// Stores the real history of 2,054 draws in the profile "bench" (the history
// workload), opens the main window and the analysis hub on it, then opens
// every chart window from its menu entry (and the windows that open beside
// a chart, and the fortune window from the main window) and prints
// "chart_open_max_s: <seconds>" (the slowest, from the entry until the
// window's first paint is done; the 3D position chart aside) and
// "frm3d_type_max_s: <seconds>" (the slowest of the twelve chart types of
// the 3D position chart, from the option's click until the chart is painted).
int chartsWorkload(QTextStream &out, const QStringList &arguments);
