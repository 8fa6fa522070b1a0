#include "bench/MainWindowBench.h"

#include "app/AppSession.h"
#include "app/ProfileStartWindow.h"
#include "bench/BenchWindows.h"
#include "bench/HistoryBench.h"
#include "main/MainWindow.h"
#include "main/ProgramSetup.h"
#include "main/SessionMainWindowLauncher.h"

#include <QApplication>
#include <QElapsedTimer>

int form1OpenWorkload(QTextStream &out, const QStringList &)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        out << "open_form1: the main window needs a QApplication\n";
        return 1;
    }
    const QString workload = QStringLiteral("open_form1");
    AppSession session;
    if (!enterBenchProfile(session, out, workload, QStringLiteral("; run the history workload first")))
        return 1;

    QElapsedTimer timer;
    timer.start();
    auto form = openMainWindow(session, out, workload);
    if (!form)
        return 1;
    form->setWindowState(Qt::WindowNoState);
    form->resize(1280, 800);
    form->show();
    const bool exposed = waitUntilShown(form.get());
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    closeMainWindow(form);
    if (!exposed) {
        out << "open_form1: the window was never shown\n";
        return 1;
    }
    out << "open_form1_s: " << QString::number(seconds, 'f', 3) << '\n';
    return 0;
}

// What a player waits for at every start: from a program folder whose
// databases all exist, the folder brought up to date and the start window
// shown, as the program's own start does it.
int startupWorkload(QTextStream &out)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        out << "startup: the start window needs a QApplication\n";
        return 1;
    }
    // The history workload made the profile; this makes whatever else a first
    // start would, so the measured start finds everything in place.
    prepareProgramFolder();
    QElapsedTimer timer;
    timer.start();
    prepareProgramFolder();
    AppSession session;
    SessionMainWindowLauncher mainWindow;
    ProfileStartWindow startWindow(session, mainWindow);
    startWindow.show();
    const bool exposed = waitUntilShown(&startWindow);
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    startWindow.close();
    if (!exposed) {
        out << "startup: the start window was never shown\n";
        return 1;
    }
    out << "startup_to_window_s: " << QString::number(seconds, 'f', 3) << '\n';
    return 0;
}

int historyAndMainWindowWorkload(QTextStream &out, const QStringList &arguments)
{
    int result = historyWorkload(out, arguments);
    if (result == 0)
        result = startupWorkload(out);
    return result != 0 ? result : form1OpenWorkload(out, {});
}
