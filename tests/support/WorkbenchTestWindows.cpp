/*
 * Gives GUI tests a workbench window in two ways. openEmpty(), openGenerated() and
 * openOnStoredRows() build one directly, with the services of the fixture's launcher, and hand it
 * to the caller to own. whileOpen(), asItOpens() and whileCompoundOpen() instead run a command
 * that opens a window through a launcher, catch the window by the windowOpened signal and queue
 * its closing, because the command comes back only when the window's own loop has ended.
 */
#include "support/WorkbenchTestWindows.h"

#include "compound/CompoundLauncher.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "main/MainWindow.h"
#include "support/MainWindowFixture.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace WorkbenchTestWindows {

WorkbenchLauncher &launcher(MainWindowFixture &fixture)
{
    // Looked up by object name and dereferenced unchecked, so the fixture's window must already
    // have its launcher.
    return *fixture.window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
}

QList<int> numberRange(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

std::unique_ptr<WorkbenchWindow> openEmpty(MainWindowFixture &fixture, const WorkbenchForm &form)
{
    auto workbench = std::make_unique<WorkbenchWindow>(form, launcher(fixture).services(), fixture.window());
    if (!workbench->initialize())
        return nullptr;
    workbench->show();
    return workbench;
}

std::unique_ptr<WorkbenchWindow> openGenerated(MainWindowFixture &fixture, const QString &form)
{
    // The name must be that of a known form: the result of find() is dereferenced at once.
    std::unique_ptr<WorkbenchWindow> workbench = openEmpty(fixture, *WorkbenchForm::find(form));
    if (!workbench)
        return nullptr;
    GenerationRequest request;
    request.ballSet = workbench->form().ballSet;
    request.source = WorkbenchSource::MultiPick;
    request.pool = numberRange(6, 14);
    if (workbench->form().ballSet.hasBlue)
        request.blues = {1, 2};
    workbench->load(request);
    if (!workbench->waitUntilLoaded())
        return nullptr;
    return workbench;
}

std::unique_ptr<WorkbenchWindow> openOnStoredRows(MainWindowFixture &fixture, const WorkbenchForm &form)
{
    CombinationGeneration generated = MultiPickGenerator::generate(
        form.ballSet, numberRange(6, 14), form.ballSet.hasBlue ? QList<int>{1, 2} : QList<int>{});
    CombinationLease written = launcher(fixture).store().replace(form.table, generated.table);
    // The window has to hold a lease of its own, which is checked below, so the one from writing
    // is given up first.
    written.release();
    std::unique_ptr<WorkbenchWindow> workbench = openEmpty(fixture, form);
    if (!workbench)
        return nullptr;
    workbench->reopen();
    if (!workbench->waitUntilLoaded() || workbench->lease().isNull())
        return nullptr;
    return workbench;
}

namespace {

// Runs the command; `announced` sees the workbench window the launcher
// announces meanwhile, before the window's own loop runs. False when none
// opened.
bool whenAnnounced(WorkbenchLauncher &launcher, const std::function<void()> &command,
                   const std::function<void(WorkbenchWindow *)> &announced)
{
    bool opened = false;
    const QMetaObject::Connection connection =
        QObject::connect(&launcher, &WorkbenchLauncher::windowOpened, &launcher, [&](WorkbenchWindow *workbench) {
            opened = true;
            announced(workbench);
        });
    command();
    // The lambda refers to locals of this call, so the connection must not outlive it.
    QObject::disconnect(connection);
    return opened;
}

} // namespace

bool whileOpen(WorkbenchLauncher &launcher, const std::function<void()> &command,
               const std::function<void(WorkbenchWindow &)> &look)
{
    return whenAnnounced(launcher, command, [&](WorkbenchWindow *workbench) {
        // A zero timer fires once an event loop runs, here the window's own, which the command
        // enters after the signal. The pointer is captured by value because the parameter it comes
        // from is gone by then.
        QTimer::singleShot(0, workbench, [&, workbench] {
            if (!workbench->waitUntilLoaded())
                qWarning("the workbench did not finish loading");
            workbench->resize(1280, 800);
            if (!QTest::qWaitForWindowExposed(workbench))
                qWarning("the workbench was not shown");
            look(*workbench);
            // Ends the window's loop; without it the command would not return.
            workbench->accept();
        });
    });
}

bool asItOpens(WorkbenchLauncher &launcher, const std::function<void()> &command,
               const std::function<void(WorkbenchWindow &)> &look)
{
    return whenAnnounced(launcher, command, [&](WorkbenchWindow *workbench) {
        look(*workbench);
        // Queued, because accepting before the loop has started would not end it.
        QTimer::singleShot(0, workbench, [workbench] { workbench->accept(); });
    });
}

bool whileCompoundOpen(CompoundLauncher &launcher, const std::function<void()> &command,
                       const std::function<void(CompoundWorkbenchWindow &)> &look)
{
    bool opened = false;
    const QMetaObject::Connection connection = QObject::connect(
        &launcher, &CompoundLauncher::windowOpened, &launcher, [&](CompoundWorkbenchWindow *compound) {
            opened = true;
            if (!compound->waitUntilLoaded())
                qWarning("the compound window did not finish loading");
            // Unlike in whileOpen(), this runs inside the signal itself, before the queued click.
            if (look)
                look(*compound);
            QTimer::singleShot(0, compound, [compound] {
                compound->findChild<QPushButton *>(QStringLiteral("cmdQut"))->click();
            });
        });
    command();
    QObject::disconnect(connection);
    return opened;
}

void typeInto(QWidget *box, const QString &text)
{
    // The box must be a QLineEdit. The text goes in as key events, so the box emits textEdited,
    // which setText() would not do.
    auto *edit = qobject_cast<QLineEdit *>(box);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

} // namespace WorkbenchTestWindows
