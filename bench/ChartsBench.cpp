/*
 * Times how long chart windows take from a menu entry to their first finished paint, and how long
 * the 3D chart takes to switch type. An application-wide event filter spots the first paint of a
 * watched window and queues a callback that stops the clock. For hub entries that callback also
 * closes the window, which ends its modal loop and lets the triggering call return. The slowest
 * time and its name are kept, and the figures are printed once the main window is closed.
 */
#include "bench/ChartsBench.h"

#include "analysis/ChartSurface.h"
#include "analysis/ParameterChartWindow.h"
#include "analysis/BallTrendChartWindow.h"
#include "analysis/FortuneWindow.h"
#include "analysis/AnalysisHubWindow.h"
#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Seconds from now until `window` (or one of its children) has been painted
// for the first time and that paint has finished.
class FirstPaint : public QObject
{
public:
    // Installed on the application, so it sees paint events of child widgets too, whichever of
    // them is painted first. The QApplication must exist before this object and outlive it.
    explicit FirstPaint(std::function<void()> painted) : m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    // Paints are ignored until a window is given, so the filter can be in place before the window
    // exists. The window is not owned.
    void watch(QWidget *window) { m_window = window; }

protected:
    // Returns false in every case, so events go on to their widgets untouched. `m_seen` is set
    // before the timer is queued, so further paints do not queue the callback again; with the
    // window as the timer's context, the callback is dropped if the window is destroyed first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && m_window && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == m_window || m_window->isAncestorOf(widget))) {
                m_seen = true;
                // Behind the whole pass of painting that this paint belongs to.
                QTimer::singleShot(0, m_window, m_painted);
            }
        }
        return false;
    }

private:
    std::function<void()> m_painted;
    QWidget *m_window = nullptr;
    bool m_seen = false;
};

// Keeps the largest time and what it belongs to. A tie keeps the earlier name: 120, 310 and 310 ns
// leave the second one's name.
struct Slowest
{
    qint64 nanoseconds = 0;
    QString name;

    void take(qint64 value, const QString &what)
    {
        if (value > nanoseconds) {
            nanoseconds = value;
            name = what;
        }
    }
};

// Triggers a hub entry, times it until its window is painted, runs `inside`
// on the open window, then closes it. False when no window was painted.
bool timeEntry(AnalysisHubWindow *hub, const QString &entry, Slowest &slowest,
               const std::function<void(QDialog *)> &inside = {})
{
    QAction *action = hub->findChild<QAction *>(entry);
    if (!action)
        return false;
    QElapsedTimer timer;
    bool painted = false;
    QDialog *opened = nullptr;
    // Runs inside the opened window's modal loop. The time is taken before `inside` starts, so
    // that work is not counted, and reject() then ends the loop so that trigger() below can
    // return.
    FirstPaint firstPaint([&] {
        painted = true;
        slowest.take(timer.nsecsElapsed(), entry);
        if (inside)
            inside(opened);
        opened->reject();
    });
    const auto connection = QObject::connect(hub, &AnalysisHubWindow::windowOpened, hub, [&](QDialog *window) {
        opened = window;
        firstPaint.watch(window);
    });
    timer.start();
    action->trigger();
    // The hub outlives this call, and the lambda refers to locals that are about to go, so it must
    // not fire for the next entry.
    QObject::disconnect(connection);
    return painted;
}

// Clicks a picture of a chart window and times the window opened beside it.
void timeBeside(QDialog *chart, const QString &picture, Slowest &slowest, const QString &name)
{
    auto *window = qobject_cast<ParameterChartWindow *>(chart);
    ChartSurface *surface = window ? window->surface(picture) : nullptr;
    if (!surface)
        return;
    QElapsedTimer timer;
    QEventLoop loop;
    QWidget *beside = nullptr;
    FirstPaint firstPaint([&] {
        slowest.take(timer.nsecsElapsed(), name);
        loop.quit();
    });
    // The window beside is the chart window's newest child window.
    const QList<QDialog *> before = chart->findChildren<QDialog *>();
    // The clock starts before the click, so building the new window counts as well. The click's
    // handlers run inside sendEvent(), and the window is then found as the child dialog that was
    // not in `before`.
    timer.start();
    const QPoint centre = surface->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, surface->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, centre, surface->mapToGlobal(centre), Qt::LeftButton, {}, {});
    QApplication::sendEvent(surface, &press);
    QApplication::sendEvent(surface, &release);
    for (QDialog *child : chart->findChildren<QDialog *>())
        if (!before.contains(child))
            beside = child;
    if (!beside)
        return;
    firstPaint.watch(beside);
    // Ends the loop when no paint comes; no time is recorded then.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    beside->close();
}

} // namespace

int chartsWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("charts");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    auto form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    auto *launcher = form->findChild<AnalysisLauncher *>();
    launcher->openHub();
    AnalysisHubWindow *hub = launcher->hub();
    if (!hub || !waitUntilShown(hub)) {
        out << "charts: the hub was never shown\n";
        return 1;
    }

    Slowest opening;
    bool allPainted = true;
    QStringList entries;
    // Actions without an object name could not be found again by timeEntry(), and an action with a
    // submenu opens no window of its own, so both are left out.
    for (const QString &menu : {QStringLiteral("mnuCanshu"), QStringLiteral("mnuLszs"), QStringLiteral("mnuCstj"),
                                QStringLiteral("mnuTjweiMenu")})
        for (QAction *action : hub->findChild<QMenu *>(menu)->actions())
            if (!action->objectName().isEmpty() && !action->menu())
                entries << action->objectName();
    // Entries skipped by the loop below. The 3D chart among them is timed separately further down.
    const QStringList tableWindows = {QStringLiteral("mnuCcha"), QStringLiteral("mnuXg"), QStringLiteral("mnuFljp(0)"),
                                      QStringLiteral("mnuFljp(1)"), QStringLiteral("mnu3D")};
    for (const QString &entry : std::as_const(entries)) {
        if (tableWindows.contains(entry))
            continue;
        std::function<void(QDialog *)> inside;
        if (entry == QLatin1String("mnuBcan"))
            inside = [&](QDialog *chart) { timeBeside(chart, QStringLiteral("Picture1"), opening, QStringLiteral("frmBigt beside frmTec")); };
        if (entry == QLatin1String("mnuFenbu"))
            inside = [&](QDialog *chart) { timeBeside(chart, QStringLiteral("Picture1"), opening, QStringLiteral("firCir beside frmTec4")); };
        // timeEntry() stands left of the && so that it still runs after an earlier entry has
        // failed.
        allPainted = timeEntry(hub, entry, opening, inside) && allPainted;
    }

    // The fortune window, from the main window's menu.
    {
        QElapsedTimer timer;
        QEventLoop loop;
        FirstPaint firstPaint([&] {
            opening.take(timer.nsecsElapsed(), QStringLiteral("mnuYsfx"));
            loop.quit();
        });
        timer.start();
        form->menuEntry(QStringLiteral("mnuYsfx"))->trigger();
        // trigger() comes back with the window open here, unlike the hub's entries, so the paint
        // is awaited in a local loop, for at most 5 s.
        firstPaint.watch(launcher->fortune());
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        if (launcher->fortune())
            launcher->fortune()->close();
    }

    // The 3D chart's opening time goes into a Slowest of its own, which keeps it out of the
    // printed opening figure.
    Slowest types;
    Slowest threeDOpening;
    const bool threeDPainted = timeEntry(hub, QStringLiteral("mnu3D"), threeDOpening, [&](QDialog *window) {
        auto *chart = qobject_cast<BallTrendChartWindow *>(window);
        for (int index = 0; index < BallTrendChartWindow::Options; ++index) {
            QElapsedTimer timer;
            timer.start();
            chart->option(index)->click();
            // The chart lays itself out on the next turn of the event loop.
            QCoreApplication::processEvents();
            // Drawn at once, so the time covers the click, the layout and the paint.
            chart->chartWidget()->repaint();
            types.take(timer.nsecsElapsed(), chart->option(index)->text());
        }
    });
    closeMainWindow(form);
    if (!allPainted || !threeDPainted) {
        out << "charts: a window was never painted\n";
        return 1;
    }
    out << "chart_open_max_s: " << benchSeconds(opening.nanoseconds) << " (" << opening.name << ")\n";
    out << "frm3d_type_max_s: " << benchSeconds(types.nanoseconds) << " (" << types.name << ")\n";
    return 0;
}
