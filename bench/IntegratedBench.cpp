#include "bench/IntegratedBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "platform/HugeTableView.h"
#include "workbench/FilterPanel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/IntegratedFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {

struct Figures
{
    int filters = 0;
    qint64 rows = -1;
    qint64 runNs = -1;
    qint64 persistNs = -1;
    qint64 run31Ns = -1;
    qint64 longestGapNs = -1;
    QString failure;
};

// The longest the window's event loop goes without a turn, from start() to
// longest(): a timer asks for a turn every few milliseconds, and each turn
// notes how long it has been since the one before.
class EventLoopGaps
{
public:
    EventLoopGaps()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    qint64 longest()
    {
        turn();
        m_timer.stop();
        return m_longest;
    }

private:
    void turn()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A left press on the option, as the window system delivers it.
void press(QAbstractButton *button, QEvent::Type type)
{
    const QPointF local = QRectF(button->rect()).center();
    QMouseEvent event(type, local, button->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

// 31 boxes with a filter each, cycling over the registered filters: the
// shape of a run over the whole panel before every filter has arrived. Each
// keeps its filter's key, so its reasons read as that filter's.
FilterRegistry standInForThePanel(const ParameterRegistry &parameters)
{
    const QList<FilterEntry> &registered = FilterRegistry::instance().entries();
    QList<FilterEntry> entries;
    for (const IntegratedChoice &choice : parameters.integratedChoices()) {
        const ParameterRow *row = parameters.rowOfOption(choice.option);
        if (!row)
            continue;
        FilterEntry entry = registered.at(entries.size() % registered.size());
        entry.parameter = row->parameter;
        entries.append(entry);
    }
    return FilterRegistry(entries);
}

void measureInWindow(WorkbenchWindow &window, Figures &figures)
{
    figures.failure = waitUntilReadyToMeasure(window);
    if (!figures.failure.isEmpty())
        return;
    figures.rows = window.table()->rowCount();
    FilterPanel *panel = window.panel();
    for (const IntegratedChoice &choice : panel->registry().integratedChoices()) {
        QCheckBox *box = panel->integratedChoice(choice.index);
        if (box->isEnabled()) {
            box->setChecked(true);
            ++figures.filters;
        }
    }
    panel->control<QLineEdit>(QStringLiteral("Text9(0)"))->setText(QStringLiteral("0"));
    panel->control<QLineEdit>(QStringLiteral("Text9(1)"))->setText(QStringLiteral("2"));

    auto *run = panel->control<QAbstractButton>(QStringLiteral("Option29"));
    QElapsedTimer timer;
    timer.start();
    press(run, QEvent::MouseButtonPress);
    paintGrid(window);
    figures.runNs = timer.nsecsElapsed();
    press(run, QEvent::MouseButtonRelease);
    timer.start();
    const QStringList failures = window.lease().waitForWrites();
    figures.persistNs = timer.nsecsElapsed();
    if (!failures.isEmpty()) {
        figures.failure = failures.join(QLatin1Char(' '));
        return;
    }
    if (window.table()->survivorCount() == figures.rows)
        figures.failure = QStringLiteral("the run took nothing out");

    const FilterRegistry standIn = standInForThePanel(panel->registry());
    for (const IntegratedChoice &choice : panel->registry().integratedChoices())
        if (QCheckBox *box = panel->integratedChoice(choice.index))
            box->setChecked(true);
    auto *commands = &window.commands();
    EventLoopGaps gaps;
    gaps.start();
    timer.start();
    const std::optional<IntegratedOutcome> outcome = commands->runIntegrated(standIn);
    paintGrid(window);
    figures.run31Ns = timer.nsecsElapsed();
    figures.longestGapNs = gaps.longest();
    // Every box of the panel with a row counts: 31 or more passes.
    if (!outcome || outcome->ran.size() < 31)
        figures.failure = QStringLiteral("the stand-in run did not count 31 boxes");
    window.lease().waitForWrites();
}

} // namespace

int integratedWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("integrated");
    Figures figures;
    const int measured = measureWorkloadInReopenedWindow(out, workload, arguments, [&](WorkbenchWindow &window, const QElapsedTimer &) {
        measureInWindow(window, figures);
        return figures.failure;
    });
    if (measured != 0)
        return measured;
    out << "integrated_filters: " << figures.filters << '\n';
    out << "integrated_rows: " << figures.rows << '\n';
    out << "integrated_s: " << benchSeconds(figures.runNs) << '\n';
    out << "integrated_persist_s: " << benchSeconds(figures.persistNs) << '\n';
    out << "integrated_31_s: " << benchSeconds(figures.run31Ns) << '\n';
    out << "integrated_ui_gap_ms: " << QString::number(figures.longestGapNs / 1e6, 'f', 1) << '\n';
    out << "peak_rss_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 1) << '\n';
    return 0;
}
