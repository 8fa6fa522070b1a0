#include "app/AppSession.h"
#include "app/Frmpre.h"
#include "app/ProgramSetup.h"
#include "app/SingleInstanceGuard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvelvirered"));
    QApplication::setOrganizationName(QStringLiteral("Zorvel"));

    // A second copy must leave the program folder alone, so the guard comes first.
    SingleInstanceGuard guard;
    if (!guard.claim())
        return guard.lockNotWritable() ? 1 : 0;
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested,
                     &SingleInstanceGuard::bringProgramWindowToFront);

    prepareProgramFolder();

    AppSession session;
    auto *startWindow = new Frmpre(session);
    startWindow->setAttribute(Qt::WA_DeleteOnClose);
    startWindow->show();
    return app.exec();
}
