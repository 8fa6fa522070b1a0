#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CompoundLauncher;
class CompoundWorkbenchWindow;
class MainWindowFixture;
class QWidget;
class WorkbenchLauncher;
class WorkbenchWindow;
struct WorkbenchForm;

// The workbench windows of the GUI tests, on the main window of a fixture.
namespace WorkbenchTestWindows {

WorkbenchLauncher &launcher(MainWindowFixture &fixture);

// The numbers first..last.
QList<int> numberRange(int first, int last);

// A workbench window of the form, set up and shown, with no rows yet; null
// when it could not be set up.
std::unique_ptr<WorkbenchWindow> openEmpty(MainWindowFixture &fixture, const WorkbenchForm &form);

// A workbench window of the named form, shown, with the multi-pick tickets
// of the reds 6..14 (and the blues 1 and 2 in a full-ticket window)
// generated into it; null when it did not open or load. Of its 84 red
// choices one holds no number of 12..22, 18 hold one, 45 two and 20 three.
std::unique_ptr<WorkbenchWindow> openGenerated(MainWindowFixture &fixture, const QString &form);

// Any of the fourteen windows on the same rows as openGenerated(): the table
// is stored under the window's table name, and the window reads it as a
// reopen window does; null when it did not open or load.
std::unique_ptr<WorkbenchWindow> openOnStoredRows(MainWindowFixture &fixture, const WorkbenchForm &form);

// Runs a command that may open a workbench window through the launcher;
// `look` sees the window once it has loaded and is shown, then the window
// closes. False when no window opened.
bool whileOpen(WorkbenchLauncher &launcher, const std::function<void()> &command,
               const std::function<void(WorkbenchWindow &)> &look);

// Runs a command that may open a workbench window through the launcher;
// `look` sees the window as it is announced, before its own loop runs (a
// look that needs the rows waits until they are loaded), then the window
// closes once its loop runs. False when no window opened.
bool asItOpens(WorkbenchLauncher &launcher, const std::function<void()> &command,
               const std::function<void(WorkbenchWindow &)> &look);

// Runs a command that may open a seven-red compound window through its
// launcher; `look`, when given, sees the window once it has loaded, then the
// window closes with 返回. False when no window opened.
bool whileCompoundOpen(CompoundLauncher &launcher, const std::function<void()> &command,
                       const std::function<void(CompoundWorkbenchWindow &)> &look);

// Replaces what a box holds by typing, as the player does.
void typeInto(QWidget *box, const QString &text);

} // namespace WorkbenchTestWindows
