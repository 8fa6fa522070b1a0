#include "workbench/WorkbenchLauncher.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "data/ProgramFolder.h"
#include "main/BoardSelection.h"
#include "workbench/CombinationStore.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QWidget>

WorkbenchLauncher::WorkbenchLauncher(QWidget *mainWindow, AppSession &session,
                                     std::function<void(int exitCode)> endProgram, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_session(session), m_endProgram(std::move(endProgram)),
      m_store(CombinationStore::forSession(session, ProgramFolder::profileFolder(session.CurrentUser)))
{
}

WorkbenchLauncher::~WorkbenchLauncher() = default;

WorkbenchServices WorkbenchLauncher::services()
{
    return {m_session, *m_store, m_endProgram};
}

BoardSelection &WorkbenchLauncher::board() const
{
    return m_session.board();
}

const WorkbenchForm &WorkbenchLauncher::listForm(WorkbenchSource source, const BoardSelection &board)
{
    return WorkbenchForm::generating(source, board.blueCount() != 0);
}

const WorkbenchForm &WorkbenchLauncher::simulationForm(const BoardSelection &board)
{
    const WorkbenchSource source = board.BankerMode ? WorkbenchSource::BankerDrag : WorkbenchSource::MultiPick;
    return WorkbenchForm::generating(source, board.blueCount() != 0);
}

void WorkbenchLauncher::listMultiPick()
{
    runListCommand(WorkbenchSource::MultiPick);
}

void WorkbenchLauncher::listBankerDrag()
{
    runListCommand(WorkbenchSource::BankerDrag);
}

void WorkbenchLauncher::runListCommand(WorkbenchSource source)
{
    if (m_window)
        return;
    BoardSelection &selection = board();
    selection.PickSize = selection.redCount();
    selection.Selection_Sort1();
    selection.UseSimResult = false;
    openGenerating(listForm(source, selection), Progress::Shown);
}

void WorkbenchLauncher::arrangeSimulation()
{
    if (m_window)
        return;
    // The simulated numbers arrive sorted; the pick size is the simulation's.
    board().UseSimResult = true;
    openGenerating(simulationForm(board()), Progress::Hidden);
}

void WorkbenchLauncher::openWheel(const WheelHandOver &handOver)
{
    if (m_window)
        return;
    openGenerating(WorkbenchForm::generating(WorkbenchSource::Wheel, board().blueCount() != 0), Progress::Hidden,
                   handOver);
}

void WorkbenchLauncher::openGenerating(const WorkbenchForm &form, Progress progress, const WheelHandOver &wheel)
{
    if (m_mainWindow)
        m_mainWindow->setCursor(Qt::WaitCursor);
    {
        WorkbenchWindow window(form, services(), m_mainWindow);
        m_window = &window;
        // A child of the workbench window, so it stays above it and takes no
        // input the modal window would block; it goes with the window.
        Dialog *bar = nullptr;
        if (progress == Progress::Shown && form.has(WorkbenchForm::DrawsProgress)) {
            bar = new Dialog(&window);
            bar->show();
        }
        if (window.initialize()) {
            window.load(GenerationRequest::fromBoard(form, board(), wheel), bar);
            Q_EMIT windowOpened(&window);
            // A load that made no table has closed the window already.
            if (window.loadFailure().isEmpty())
                window.exec();
        } else if (bar) {
            bar->finish();
        }
        m_window = nullptr;
    }
    if (m_mainWindow)
        m_mainWindow->unsetCursor();
    Q_EMIT windowClosed(form.name);
}
