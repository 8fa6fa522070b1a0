#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class AppSession;
class CombinationLease;
class Form1;
class QWidget;

// Runs the event loop until the window system shows the window, at most 5 s.
bool waitUntilShown(QWidget *window);

// Enters the profile "bench" that the history workload stores; says
// "<workload>: no profile "bench"<hint>" when there is none.
bool enterBenchProfile(AppSession &session, QTextStream &out, const QString &workload, const QString &hint = {});

// For the workloads that open windows: checks for a QApplication, stores the
// real history in the profile "bench" (the history workload, with its figure)
// and enters the profile. 0 when ready, else the exit code, the reason said as
// "<workload>: …".
int prepareWindowWorkload(AppSession &session, QTextStream &out, const QString &workload,
                          const QStringList &arguments);

// The main window on the entered profile. The program end is caught, so that a
// start-up that fails returns here: then it says "<workload>: the profile could
// not be opened (<code>)" and returns null.
std::unique_ptr<Form1> openMainWindow(AppSession &session, QTextStream &out, const QString &workload);

// openMainWindow(), then shown and exposed.
std::unique_ptr<Form1> showMainWindow(AppSession &session, QTextStream &out, const QString &workload);

// The table the last workbench window left: the default full-ticket table
// (33 reds x 16 blues) as the profile's `zuhe`, after `step` (when given)
// worked on it, written by a store of its own, so that the main window's
// store starts with nothing in memory. False when it was not written, said
// as "<workload>: …".
bool writeDefaultTable(const AppSession &session, QTextStream &out, const QString &workload,
                       const std::function<void(CombinationLease &lease)> &step = {});

// Closes the main window and lets the program end again.
void closeMainWindow(std::unique_ptr<Form1> &form);
