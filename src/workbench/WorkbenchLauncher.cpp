#include "workbench/WorkbenchLauncher.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "board/BoardSelection.h"
#include "data/ProgramFolder.h"
#include "workbench/CombinationStore.h"
#include "workbench/StepWriteGate.h"
#include "workbench/TicketListImport.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QApplication>
#include <QWidget>

WorkbenchLauncher::WorkbenchLauncher(QWidget *mainWindow, AppSession &session,
                                     std::function<void(int exitCode)> endProgram, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_session(session), m_endProgram(std::move(endProgram)),
      m_store(CombinationStore::forSession(session, ProgramFolder::profileFolder(session.currentUser())))
{
    // A write that fails after its window closed is still shown: the store
    // keeps the failure until somebody shows it (the window, its step gate,
    // or here, over whatever window is in front).
    connect(m_store.get(), &CombinationStore::writeFailed, this, [this](const QString &table) {
        QWidget *front = QApplication::activeModalWidget();
        StepWriteGate::showUnreportedFailures(front ? front : m_mainWindow, *m_store, table);
    });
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
    selection.sortRedList();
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
    // A child of the workbench window, so it stays above it and takes no
    // input the modal window would block; it goes with the window.
    Dialog *bar = nullptr;
    runWindow(
        form, true,
        [&](WorkbenchWindow &window) {
            if (progress == Progress::Shown && form.has(WorkbenchForm::DrawsProgress)) {
                bar = new Dialog(&window);
                bar->show();
            }
            window.load(GenerationRequest::fromBoard(form, board(), wheel), bar);
        });
}

const QList<std::pair<QString, QString>> &WorkbenchLauncher::reopenEntries()
{
    static const QList<std::pair<QString, QString>> entries = {
        {QStringLiteral("mnuCallfd"), QStringLiteral("GAganMb")},
        {QStringLiteral("mnuCallfdr"), QStringLiteral("GAganRMb")},
        {QStringLiteral("mnuCallRote"), QStringLiteral("GAganRoteMb")},
        {QStringLiteral("mnuCallRoteR"), QStringLiteral("GAganRoteRMb")},
        {QStringLiteral("mnuCallZhmb"), QStringLiteral("GAganZhMb")},
        {QStringLiteral("mnuCallZhmbR"), QStringLiteral("GAganZhMbR")},
        {QStringLiteral("mnuCatxt"), QStringLiteral("GAganRead")},
        {QStringLiteral("mnuCatxtR"), QStringLiteral("GAganReadR")},
    };
    return entries;
}

void WorkbenchLauncher::reopen(const QString &formName)
{
    const WorkbenchForm *form = WorkbenchForm::find(formName);
    if (m_window || !form)
        return;
    const bool lastTable =
        form->source == WorkbenchSource::LastTable || form->source == WorkbenchSource::LastWheelTable;
    runWindow(*form, lastTable, [](WorkbenchWindow &window) { window.reopen(); });
}

void WorkbenchLauncher::readTicketList(bool withBlue)
{
    if (m_window)
        return;
    const WorkbenchForm &form = *WorkbenchForm::find(withBlue ? QStringLiteral("GAganRead") : QStringLiteral("GAganReadR"));
    if (TicketListImport::run(m_mainWindow, services().store, form) != TicketListImport::Outcome::Ready)
        return;
    runWindow(form, false, [](WorkbenchWindow &window) { window.reopen(); });
}

void WorkbenchLauncher::runWindow(const WorkbenchForm &form, bool mainHourglass,
                                  const std::function<void(WorkbenchWindow &)> &load)
{
    if (m_mainWindow && mainHourglass)
        m_mainWindow->setCursor(Qt::WaitCursor);
    {
        WorkbenchWindow window(form, services(), m_mainWindow);
        m_window = &window;
        window.run([&] { load(window); }, [&] { Q_EMIT windowOpened(&window); });
        m_window = nullptr;
    }
    if (m_mainWindow && mainHourglass)
        m_mainWindow->unsetCursor();
    Q_EMIT windowClosed(form.name);
}
