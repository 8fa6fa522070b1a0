#pragma once

#include <QString>
#include <qnamespace.h>
#include <functional>

class CombinationTable;
class CompoundWorkbenchWindow;
class MainWindowFixture;
class HistoryCache;
class WorkbenchWindow;

// The workbench windows opened as a player opens them, through the main
// window's commands, on small tables.
namespace FormsThroughMenus {

// Opens the named one of the fourteen workbench windows: GAgan/GAganR and
// Gdanagan/GdanaganR by the combination menu's list entries (the reds 6..14;
// in banker/drag 10 is the banker), GAganRote/GAganRoteR by the wheel
// hand-over of every six of those nine reds, and the reopen windows by their
// menu entries on the multi-pick table of 6..14 stored under their table.
// The full-ticket windows have the blues 1 and 2. `look` sees the window once
// it has loaded; the window then closes. False when no window opened or a
// write of its table failed.
bool whileOpen(MainWindowFixture &fixture, const QString &form, const std::function<void(WorkbenchWindow &)> &look);

// The same for the three seven-red compound windows: GAganf on the reds
// 6..15, Gdanaganf on them with 10 the banker, GAganfMb on the table GAganf
// leaves.
bool whileCompoundOpen(MainWindowFixture &fixture, const QString &form,
                       const std::function<void(CompoundWorkbenchWindow &)> &look);

// A data column "form" with one row for each of the fourteen windows.
void addEveryFormRow();

// Controls of a window by name: a button or option clicked with the mouse
// (it must be there and take input), a tick set, a box's text.
void click(WorkbenchWindow &window, const char *name, Qt::MouseButton button = Qt::LeftButton);
void tick(WorkbenchWindow &window, const char *name, bool ticked);
QString text(const WorkbenchWindow &window, const char *name);

// The survivors as the window shows them: the table, the caption and the
// grid agree on `expected`; `step` names the step in a failure.
void expectSurvivors(WorkbenchWindow &window, qint64 expected, const char *step);

// Whether a row holds the number among its reds.
bool holds(const CombinationTable &table, qint64 row, int number);

// The most numbers a row shares with one of the newest `searched` draws,
// the blue counted where the row has one.
int bestShare(const CombinationTable &table, qint64 row, const HistoryCache &history, int searched);

// How many rows of the table satisfy `test`.
qint64 rowsWhere(const CombinationTable &table, const std::function<bool(qint64 row)> &test);

} // namespace FormsThroughMenus
