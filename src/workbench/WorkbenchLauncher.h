#pragma once

#include "workbench/GenerationRequest.h"
#include "workbench/WorkbenchServices.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class AppSession;
class BoardSelection;
class CombinationStore;
class QWidget;
class WorkbenchWindow;
struct WorkbenchForm;

// The main window's commands that open a workbench window: the two list
// commands (the ticked reds, multi-pick or banker/drag) and the simulation
// hand-over (the simulated result), which hand a selection to a generating
// window; the eight reopen commands; and the two ticket-list imports. Each
// opens the window modally and returns when the player has closed it.
//
// It also hands every window of the profile the session's CombinationStore,
// the one way to the combination tables; the store outlives the launcher, so
// the session drains its writes however the program ends.
class WorkbenchLauncher : public QObject
{
    Q_OBJECT

public:
    WorkbenchLauncher(QWidget *mainWindow, AppSession &session, std::function<void(int exitCode)> endProgram,
                      QObject *parent = nullptr);
    ~WorkbenchLauncher() override;

    CombinationStore &store() { return *m_store; }
    WorkbenchServices services();

    // 红球复选组合排列 (mnuLst): GAgan, or GAganR with no blue ticked.
    void listMultiPick();
    // 红球胆拖组合排列 (mnuDtlst): Gdanagan, or GdanaganR with no blue ticked.
    void listBankerDrag();
    // 摇奖排列组合 (meuAgarr, toolbar "fx", the offer at the end of a run):
    // the simulation's result, banker/drag while bankers are marked.
    void arrangeSimulation();
    // The wheel menus: GAganRote, or GAganRoteR with no blue ticked.
    void openWheel(const WheelHandOver &handOver);
    // The reopen windows (GAganMb, GAganRMb, GAganRoteMb, …) on the table
    // their form names, as the last window left it. The main window keeps the
    // hourglass while one of the last-table windows is open.
    void reopen(const QString &formName);
    // 读取…组号文本过滤: a ticket list from a text file into zuheRead (with
    // blue) or zuheReadR, then GAganRead / GAganReadR on it.
    void readTicketList(bool withBlue);

    // The menu entry of each reopen window.
    static const QList<std::pair<QString, QString>> &reopenEntries();   // {entry, form}

    // The window each command opens for the board as it stands.
    static const WorkbenchForm &listForm(WorkbenchSource source, const BoardSelection &board);
    static const WorkbenchForm &simulationForm(const BoardSelection &board);

    // The workbench window open now, if any.
    WorkbenchWindow *openWindow() const { return m_window; }

Q_SIGNALS:
    // The window has loaded its table or is about to (just before the modal
    // loop starts): tests and the main window look at it here.
    void windowOpened(WorkbenchWindow *window);
    void windowClosed(const QString &formName);

private:
    enum class Progress { Shown, Hidden };

    void runListCommand(WorkbenchSource source);
    void openGenerating(const WorkbenchForm &form, Progress progress, const WheelHandOver &wheel = {});
    // Opens the window, starts its load once its database is open, and runs it modally.
    void runWindow(const WorkbenchForm &form, bool mainHourglass, const std::function<void(WorkbenchWindow &)> &load);
    BoardSelection &board() const;

    QWidget *m_mainWindow;
    AppSession &m_session;
    std::function<void(int)> m_endProgram;
    std::shared_ptr<CombinationStore> m_store;
    WorkbenchWindow *m_window = nullptr;   // while its modal loop runs
};
