#pragma once

#include <QStringList>
#include <QTextStream>

// Opens the main window on the profile "bench", with the history it holds, and
// prints "open_form1_s: <seconds>": from creating the window (its start-up and
// set-up) until it is shown with the newest draw on top.
int form1OpenWorkload(QTextStream &out, const QStringList &arguments);

// The history workload, then the main window opened on the draws it stored.
int historyAndMainWindowWorkload(QTextStream &out, const QStringList &arguments);
