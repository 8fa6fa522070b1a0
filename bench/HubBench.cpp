#include "bench/HubBench.h"

#include "analysis/TrendGridWindow.h"
#include "analysis/TrendGrids.h"
#include "analysis/AnalysisHubWindow.h"
#include "app/AppSession.h"
#include "bench/BenchWindows.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

QString seconds(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

int hubWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("hub");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    auto form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    auto *launcher = form->findChild<AnalysisLauncher *>();

    QElapsedTimer timer;
    timer.start();
    launcher->openHub();
    const bool hubShown = launcher->hub() && waitUntilShown(launcher->hub());
    QCoreApplication::processEvents();
    const double hubSeconds = timer.nsecsElapsed() / 1e9;

    double slowest = 0.0;
    QString slowestName;
    bool gridsShown = true;
    for (const TrendGridDescription &description : TrendGrids::all()) {
        timer.restart();
        auto window = std::make_unique<TrendGridWindow>(description, session.history(), session.redMax(),
                                                        launcher->hub());
        window->show();
        gridsShown = waitUntilShown(window.get()) && gridsShown;
        QCoreApplication::processEvents();
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (elapsed > slowest) {
            slowest = elapsed;
            slowestName = description.formName;
        }
    }
    closeMainWindow(form);
    if (!hubShown || !gridsShown) {
        out << "hub: a window was never shown\n";
        return 1;
    }
    out << "hub_open_s: " << seconds(hubSeconds) << '\n';
    out << "trend_grid_max_s: " << seconds(slowest) << " (" << slowestName << ")\n";
    return 0;
}
