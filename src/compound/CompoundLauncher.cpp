/*
 * Opens one compound window at a time and blocks until it is closed. Both ways in first check that
 * neither a compound nor a workbench window is open, then pass run() a function that fills the new
 * window. run() owns the window on its stack, publishes it through m_window while it is open, and
 * announces its closing afterwards.
 */
#include "compound/CompoundLauncher.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "board/BoardSelection.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "workbench/WorkbenchLauncher.h"

#include <QWidget>

CompoundLauncher::CompoundLauncher(QWidget *mainWindow, WorkbenchLauncher &workbenches, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_workbenches(workbenches)
{
    setObjectName(QStringLiteral("CompoundLauncher"));
}

void CompoundLauncher::listMultiPick()
{
    openGenerating(WorkbenchSource::MultiPick);
}

void CompoundLauncher::listBankerDrag()
{
    openGenerating(WorkbenchSource::BankerDrag);
}

void CompoundLauncher::openGenerating(WorkbenchSource source)
{
    if (m_window || m_workbenches.openWindow())
        return;
    BoardSelection &board = m_workbenches.services().session.board();
    // The pick size is set to the number of ticked reds before the request is built from the
    // board.
    board.PickSize = board.redCount();
    board.sortRedList();
    // Copied now: the worker touches nothing shared, and later changes on the
    // board leave the window's table alone. Only the ticked reds count.
    const GenerationRequest request =
        GenerationRequest::fromTickedReds(CombinationBallSet::sevenReds(), source, board);
    // The request is captured by value, so the loader does not depend on this function's local.
    run(CompoundForm::of(source), [request](CompoundWorkbenchWindow &window) {
        // A child of the window, so it stays above it and goes with it.
        auto *bar = new Dialog(&window);
        bar->show();
        window.load(request, bar);
    });
}

void CompoundLauncher::reopen()
{
    if (m_window || m_workbenches.openWindow())
        return;
    run(CompoundForm::of(WorkbenchSource::LastTable), [](CompoundWorkbenchWindow &window) { window.reopen(); });
}

void CompoundLauncher::run(const CompoundForm &form, const std::function<void(CompoundWorkbenchWindow &)> &load)
{
    if (m_mainWindow)
        m_mainWindow->setCursor(Qt::WaitCursor);
    {
        CompoundWorkbenchWindow window(form, m_workbenches.services(), m_mainWindow);
        m_window = &window;
        window.run([&] { load(window); }, [&] { Q_EMIT windowOpened(&window); });
        // Cleared before the window is destroyed at the end of the block, so openWindow() never
        // returns a dangling pointer.
        m_window = nullptr;
    }
    if (m_mainWindow)
        m_mainWindow->unsetCursor();
    // Sent when the window is already gone, which is why it carries the form's name and not a
    // pointer.
    Q_EMIT windowClosed(form.name);
}
