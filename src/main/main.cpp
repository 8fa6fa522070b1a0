#include "app/AppSession.h"
#include "app/EndSignals.h"
#include "app/ProfileStartWindow.h"
#include "app/QtTranslations.h"
#include "app/SingleInstanceGuard.h"
#include "main/ProgramSetup.h"
#include "main/SessionMainWindowLauncher.h"
#include "platform/WindowPlacement.h"
#include "workbench/filters/ReasonRenderers.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvelvirered"));
    QApplication::setOrganizationName(QStringLiteral("Zorvel"));
    QtTranslations::install();
    WindowPlacement::install();
    ReasonRenderers::registerAll();

    // A second copy must leave the program folder alone, so the guard comes first.
    SingleInstanceGuard guard;
    if (!guard.claim())
        return guard.lockNotWritable() ? 1 : 0;
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested,
                     &SingleInstanceGuard::bringProgramWindowToFront);

    prepareProgramFolder();

    AppSession session;
    // Every way out drains the session's pending table writes: the windows'
    // own closing path, a signal, the desktop session ending.
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::endRequested, &app, [&session] { session.requestEnd(0); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&session](QSessionManager &) { session.drainPendingWrites(); });
    SessionMainWindowLauncher mainWindow;
    auto *startWindow = new ProfileStartWindow(session, mainWindow);
    startWindow->setAttribute(Qt::WA_DeleteOnClose);
    startWindow->show();
    const int exitCode = app.exec();
    session.drainPendingWrites();
    return exitCode;
}
