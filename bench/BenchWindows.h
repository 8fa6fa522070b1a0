#pragma once

#include "workbench/CombinationBallSet.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class AppSession;
class CombinationLease;
class MainWindow;
class QElapsedTimer;
class QWidget;
class WorkbenchWindow;
class WorkbenchLauncher;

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
std::unique_ptr<MainWindow> openMainWindow(AppSession &session, QTextStream &out, const QString &workload);

// Shows the main window, waits until it is shown and returns its launcher.
WorkbenchLauncher *showMainWindow(MainWindow &form);
// openMainWindow(), then shown and exposed.
std::unique_ptr<MainWindow> showMainWindow(AppSession &session, QTextStream &out, const QString &workload);

// The table the last workbench window left: the default full-ticket table
// (33 reds x 16 blues) as the profile's `zuhe`, after `step` (when given)
// worked on it, written by a store of its own, so that the main window's
// store starts with nothing in memory. False when it was not written, said
// as "<workload>: …".
bool writeDefaultTable(const AppSession &session, QTextStream &out, const QString &workload,
                       const std::function<void(CombinationLease &lease)> &step = {});

// Closes the main window and lets the program end again.
void closeMainWindow(std::unique_ptr<MainWindow> &form);

// What a workload measures inside a reopened workbench window, from within
// the window's own modal loop; `sinceCommand` started when the menu command
// was given. Returns what failed, empty when all went well.
using ReopenedWindowMeasure = std::function<QString(WorkbenchWindow &window, const QElapsedTimer &sinceCommand)>;

// Stores the default full-ticket table (33 reds x 16 blues, 17,721,088 rows)
// as the entered profile's `zuhe` through a store of its own, so that the main
// window's store starts with nothing in memory; opens the main window and
// reopens the table through "调用上次复选/胆拖 6红+1蓝  组合排列"; runs `measure` in
// the window, then closes it and the main window. 0 when all went well, else
// the exit code, the reason said as "<workload>: …".
int measureInReopenedWindow(AppSession &session, QTextStream &out, const QString &workload,
                            const ReopenedWindowMeasure &measure);
// Paints the window's grid now, as the screen would show it.
void paintGrid(WorkbenchWindow &window);
// A left press and release in the middle of the control, as a mouse gives them.
void pressWithMouse(QWidget *control);
// Waits until the reopened table has loaded and the window shows, then
// paints the grid once. What failed, empty when ready.
QString waitUntilReadyToMeasure(WorkbenchWindow &window);

// A whole workload in a reopened window: a session of its own,
// prepareWindowWorkload(), then measureInReopenedWindow().
// `before` (when given) runs once the profile is entered and returns what
// failed, empty when all went well.
int measureWorkloadInReopenedWindow(QTextStream &out, const QString &workload, const QStringList &arguments,
                                    const ReopenedWindowMeasure &measure,
                                    const std::function<QString(const AppSession &session)> &before = {});
// Writes the multi-pick table of every red 1..33 (with every blue 1..16 when
// the ball set has one) as the entered profile's table `name`, through a store
// of its own: a window's store then starts with nothing in memory. Returns
// what failed, empty when the table is on disk. `step` (when given) works on
// the table before it is written.
QString storeWholePoolTable(const AppSession &session, const QString &name, const CombinationBallSet &ballSet,
                            const std::function<void(CombinationLease &lease)> &step = {});
// Three filter steps, each committed (12~22区间 0..2, 各码数和 80..130, 01~11区间
// 1..3): what a table that was worked on holds beyond its numbers (the
// parameter column, the marks, reason heads and log).
void threeFilterSteps(CombinationLease &lease);
// The whole-pool tables `zuhe` and `zuheR`; false (and the failure printed
// under the workload's name) when one could not be written.
bool storeFullAndRedTables(const AppSession &session, QTextStream &out, const QString &workload);
