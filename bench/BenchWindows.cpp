/*
 * Sets up and tears down the real windows that the workloads measure. The full path stores the
 * history, enters the profile, writes a table through a short-lived store, opens the main window,
 * gives a menu command and measures from the event loop of the window that opens. Opening installs
 * a program-end hook that closeMainWindow() clears, so the two belong together. Failures travel up
 * as text, empty meaning success, until an outer function prints them and returns an exit code or
 * false.
 */
#include "bench/BenchWindows.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/HistoryBench.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

// Polls: each turn handles events for up to 10 ms, then sleeps 1 ms so that an idle wait does not
// spin. False means 5 s went by without exposure.
bool waitUntilShown(QWidget *window)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // windowHandle() is null until the native window exists, hence the test before
        // isExposed().
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
        QThread::msleep(1);
    }
    return false;
}

bool enterBenchProfile(AppSession &session, QTextStream &out, const QString &workload, const QString &hint)
{
    // The history workload may have added the profile since the session read the list.
    session.profiles().reload();
    // Profiles are entered by a number counted from 1: the second name has indexOf() 1 and is
    // entered as 2. A missing name gives -1, hence 0, which the test below catches.
    const int index = int(session.profiles().names().indexOf(QStringLiteral("bench"))) + 1;
    if (index < 1) {
        out << workload << ": no profile \"bench\"" << hint << '\n';
        return false;
    }
    session.enter(index);
    return true;
}

int prepareWindowWorkload(AppSession &session, QTextStream &out, const QString &workload,
                          const QStringList &arguments)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        out << workload << ": the windows need a QApplication\n";
        return 1;
    }
    if (const int stored = historyWorkload(out, arguments); stored != 0)
        return stored;
    // A fresh program folder has the profile only since the history workload made it.
    session.profiles().reload();
    return enterBenchProfile(session, out, workload) ? 0 : 1;
}

std::unique_ptr<MainWindow> openMainWindow(AppSession &session, QTextStream &out, const QString &workload)
{
    // The hook outlives this call: the window may end the program later.
    auto ended = std::make_shared<int>(-1);
    // The lambda holds its own share of the code, so a call made after this function returned
    // still writes to live memory. The -1 stays when no code was given.
    MainWindow::setProgramEnd([ended](int code) { *ended = code; });
    auto form = std::make_unique<MainWindow>(session);
    if (form->startupFailed()) {
        out << workload << ": the profile could not be opened (" << *ended << ")\n";
        // The caller gets no window to hand to closeMainWindow(), so the hook has to be cleared
        // here.
        MainWindow::setProgramEnd({});
        return nullptr;
    }
    return form;
}

WorkbenchLauncher *showMainWindow(MainWindow &form)
{
    form.show();
    waitUntilShown(&form);
    return form.findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
}

void closeMainWindow(std::unique_ptr<MainWindow> &form)
{
    // The window goes first, while the hook still catches a program end that its destruction may
    // ask for.
    form.reset();
    MainWindow::setProgramEnd({});
}

int measureInReopenedWindow(AppSession &session, QTextStream &out, const QString &workload,
                            const ReopenedWindowMeasure &measure)
{
    if (const QString failure = storeWholePoolTable(session, QStringLiteral("zuhe"), CombinationBallSet::fullTicket());
        !failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }

    auto form = openMainWindow(session, out, workload);
    if (!form)
        return 1;
    form->show();
    waitUntilShown(form.get());
    auto *launcher = form->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));

    bool measured = false;
    QString failure;
    QElapsedTimer sinceCommand;
    // Connected before the command is given, because trigger() comes back after the opened
    // window's modal loop has ended. That is also why the lambdas can hold this function's locals
    // by reference.
    QObject::connect(launcher, &WorkbenchLauncher::windowOpened, launcher, [&](WorkbenchWindow *window) {
        window->resize(1280, 800);
        // Inside the window's own modal loop, as the player meets it.
        QTimer::singleShot(0, window, [&, window] {
            measured = true;
            failure = measure(*window, sinceCommand);
            window->lease().waitForWrites();
            window->accept();
        });
    });
    sinceCommand.start();
    form->menuEntry(QStringLiteral("mnuCallfd"))->trigger();
    // The launcher is a child of the form, so its store is flushed before the form is destroyed.
    const QStringList failures = launcher->store().flush();
    closeMainWindow(form);

    // The measurement's own failure wins over failed writes. `measured` tells a window that never
    // opened from a measurement that went well, since both leave `failure` empty.
    if (failure.isEmpty() && !failures.isEmpty())
        failure = failures.join(QLatin1Char(' '));
    if (!measured && failure.isEmpty())
        failure = QStringLiteral("no window opened");
    if (!failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    return 0;
}

bool storeFullAndRedTables(const AppSession &session, QTextStream &out, const QString &workload)
{
    for (const auto &[name, ballSet] : {std::pair{QStringLiteral("zuhe"), CombinationBallSet::fullTicket()},
                                         std::pair{QStringLiteral("zuheR"), CombinationBallSet::redOnly()}})
        if (const QString failure = storeWholePoolTable(session, name, ballSet); !failure.isEmpty()) {
            out << workload << ": " << failure << '\n';
            return false;
        }
    return true;
}

QString storeWholePoolTable(const AppSession &session, const QString &name, const CombinationBallSet &ballSet,
                            const std::function<void(CombinationLease &lease)> &step)
{
    CombinationStore writer(ProgramFolder::profileFolder(session.currentUser()));
    // A full ticket takes 6 of 33 reds, 1,107,568 ways, times 16 blues: 17,721,088 rows. A ball
    // set without blue gets an empty blue pool.
    CombinationGeneration generated =
        MultiPickGenerator::generate(ballSet, numberRange(1, 33), ballSet.hasBlue ? numberRange(1, 16) : QList<int>());
    CombinationLease lease = writer.replace(name, generated.table);
    if (step) {
        step(lease);
        lease.commitStep();
    }
    lease.release();
    return writer.flush().join(QLatin1Char(' '));
}

void threeFilterSteps(CombinationLease &lease)
{
    const struct
    {
        Parameter parameter;
        const char *caption;
        const char *low;
        const char *high;
    } steps[] = {{Parameter::Zone2Count, "12~22区间", "0", "2"},
                 {Parameter::WeightedSum, "各码数和", "80", "130"},
                 {Parameter::Zone1Count, "01~11区间", "1", "3"}};
    // The filters run in turn on the lease's one table, so each meets the marks that the earlier
    // ones left.
    for (const auto &step : steps) {
        FilterInputs inputs;
        inputs.caption = QString::fromUtf8(step.caption);
        inputs.lowText = QString::fromLatin1(step.low);
        inputs.highText = QString::fromLatin1(step.high);
        SingleParameterFilter::run(lease.table(), *FilterRegistry::instance().entry(step.parameter), inputs);
        lease.commitStep();
    }
}

std::unique_ptr<MainWindow> showMainWindow(AppSession &session, QTextStream &out, const QString &workload)
{
    auto form = openMainWindow(session, out, workload);
    if (!form)
        return nullptr;
    form->show();
    waitUntilShown(form.get());
    return form;
}

bool writeDefaultTable(const AppSession &session, QTextStream &out, const QString &workload,
                       const std::function<void(CombinationLease &lease)> &step)
{
    const QString failure = storeWholePoolTable(session, QStringLiteral("zuhe"), CombinationBallSet::fullTicket(), step);
    if (!failure.isEmpty())
        out << workload << ": " << failure << '\n';
    return failure.isEmpty();
}

int measureWorkloadInReopenedWindow(QTextStream &out, const QString &workload, const QStringList &arguments,
                                    const ReopenedWindowMeasure &measure,
                                    const std::function<QString(const AppSession &session)> &before)
{
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    if (before)
        if (const QString failure = before(session); !failure.isEmpty()) {
            out << workload << ": " << failure << '\n';
            return 1;
        }
    return measureInReopenedWindow(session, out, workload, measure);
}

void paintGrid(WorkbenchWindow &window)
{
    // repaint() draws before it returns; update() would just queue the paint and leave it out of a
    // timing.
    window.grid()->viewport()->repaint();
}

void pressWithMouse(QWidget *control)
{
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    // The last button argument is the state after the event: left is down after the press, none
    // after the release. sendEvent() runs the handlers before it returns, so their work falls
    // inside a caller's timing.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

QString waitUntilReadyToMeasure(WorkbenchWindow &window)
{
    // A null lease counts as a failed load, so a caller that got an empty text can use the table.
    // The closing paint gets the first drawing done before a measurement starts.
    if (!window.waitUntilLoaded() || window.lease().isNull())
        return QStringLiteral("the table did not load");
    waitUntilShown(&window);
    paintGrid(window);
    return QString();
}
