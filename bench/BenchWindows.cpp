#include "bench/BenchWindows.h"

#include "app/AppSession.h"
#include "bench/HistoryBench.h"
#include "main/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

bool waitUntilShown(QWidget *window)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
        QThread::msleep(1);
    }
    return false;
}

bool enterBenchProfile(AppSession &session, QTextStream &out, const QString &workload, const QString &hint)
{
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
    // The session read the profile list before a fresh folder had "bench".
    session.profiles().reload();
    return enterBenchProfile(session, out, workload) ? 0 : 1;
}

std::unique_ptr<Form1> openMainWindow(AppSession &session, QTextStream &out, const QString &workload)
{
    // The hook outlives this call: the window may end the program later.
    auto ended = std::make_shared<int>(-1);
    Form1::setProgramEnd([ended](int code) { *ended = code; });
    auto form = std::make_unique<Form1>(session);
    if (form->startupFailed()) {
        out << workload << ": the profile could not be opened (" << *ended << ")\n";
        Form1::setProgramEnd({});
        return nullptr;
    }
    return form;
}

void closeMainWindow(std::unique_ptr<Form1> &form)
{
    form.reset();
    Form1::setProgramEnd({});
}
