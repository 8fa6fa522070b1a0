#include "bench/NumberFilterBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/NumberFilterCommands.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateStore.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace {

using NumberFilters::NumberEntry;

struct Run
{
    QString figure;
    QString option;
    NumberEntry numbers;
    int groupSize = 0;
    NumberEntry bankers;
    QString kind;   // the step's kind in its undo figure
};

// From the press of "上次过滤复位" until the caption and the grid are
// painted anew, once the step before it has been written, as it has for a
// player; printed as undo_after_<kind>_s.
QString timeUndo(WorkbenchWindow &window, WorkbenchCommands &commands, const QString &kind, QTextStream &out)
{
    if (const QStringList failures = window.lease().waitForWrites(); !failures.isEmpty())
        return failures.join(QLatin1Char(' '));
    const qint64 before = window.table()->survivorCount();
    QElapsedTimer timer;
    timer.start();
    pressWithMouse(window.control(QStringLiteral("cmdRetn")));
    window.repaint();
    window.grid()->viewport()->repaint();
    const qint64 ns = timer.nsecsElapsed();
    if (window.table()->survivorCount() <= before)
        return QStringLiteral("the undo after the ") + kind + QStringLiteral(" step brought no row back");
    out << "undo_after_" << kind << "_s: " << benchSeconds(ns) << '\n';
    out.flush();
    if (const QStringList failures = window.lease().waitForWrites(); !failures.isEmpty())
        return failures.join(QLatin1Char(' '));
    commands.resetAll();
    if (const QStringList failures = window.lease().waitForWrites(); !failures.isEmpty())
        return failures.join(QLatin1Char(' '));
    return QString();
}

// The steps of the panel (one parameter, the integrated filter, a template
// replay), each followed by an undo.
QString undoAfterPanelSteps(WorkbenchWindow &window, WorkbenchCommands &commands, QTextStream &out)
{
    FilterPanel *panel = window.panel();
    panel->control<QLineEdit>(QStringLiteral("Text9(0)"))->setText(QStringLiteral("0"));
    panel->control<QLineEdit>(QStringLiteral("Text9(1)"))->setText(QStringLiteral("2"));
    pressWithMouse(window.control(QStringLiteral("Option10")));
    if (const QString failure = timeUndo(window, commands, QStringLiteral("single"), out); !failure.isEmpty())
        return failure;

    // "12~22区间" and four more ticked filters on their suggested ranges.
    int ticked = 0;
    for (const IntegratedChoice &choice : panel->registry().integratedChoices()) {
        QCheckBox *box = panel->integratedChoice(choice.index);
        if (box->isEnabled() && (choice.index == 7 || ticked < 4)) {
            box->setChecked(true);
            ticked += choice.index == 7 ? 0 : 1;
        }
    }
    commands.runIntegrated();
    if (const QString failure = timeUndo(window, commands, QStringLiteral("integrated"), out); !failure.isEmpty())
        return failure;

    // The same integrated step and 历史同6过滤 over the 100 newest draws, replayed.
    TemplateStore store(window.database().connection());
    store.clear();
    store.append(IntegratedStep::record(panel->values(), false));
    store.append(TemplateStep::ofCode(5).set(QStringLiteral("sknum"), QStringLiteral("100")));
    panel->setTemplateSteps(store.count());
    panel->control<QPushButton>(QStringLiteral("Command9"))->click();
    const QString failure = timeUndo(window, commands, QStringLiteral("template_replay"), out);
    store.clear();
    panel->setTemplateSteps(0);
    return failure;
}

QString storeTemplate(const AppSession &session)
{
    CombinationStore writer(ProgramFolder::profileFolder(session.currentUser()));
    CombinationGeneration generated =
        MultiPickGenerator::generate(CombinationBallSet::fullTicket(), numberRange(1, 33), {1});
    writer.replace(QStringLiteral("zuheMoban"), generated.table).release();
    return writer.flush().join(QLatin1Char(' '));
}

QString runInWindow(MainWindow &form, WorkbenchLauncher &launcher, const QString &formName, const QList<Run> &runs,
                    bool withPanelSteps, QTextStream &out)
{
    WorkbenchWindow window(*WorkbenchForm::find(formName), launcher.services(), &form);
    if (!window.initialize())
        return formName + QStringLiteral(" did not open");
    window.resize(1280, 800);
    window.show();
    waitUntilShown(&window);
    window.reopen();
    if (!window.waitUntilLoaded() || window.lease().isNull())
        return formName + QStringLiteral(": the table did not load");
    WorkbenchCommands *commands = &window.commands();
    NumberFilterCommands *filters = &window.numberFilters();
    // The first step of a window allocates its undo point; it is not timed.
    commands->resetAll();
    window.lease().waitForWrites();
    for (const Run &run : runs) {
        const NumberFilterOption *option = filters->frame().option(run.option);
        if (!option)
            return formName + QStringLiteral(" has no ") + run.option;
        const qint64 before = window.table()->survivorCount();
        QElapsedTimer timer;
        timer.start();
        filters->run(*option, run.numbers, run.groupSize, run.bankers);
        window.repaint();
        window.grid()->viewport()->repaint();
        const qint64 ns = timer.nsecsElapsed();
        out << run.figure << ": " << benchSeconds(ns) << '\n';
        out.flush();
        qInfo("numberfilter: %s took %lld of %lld rows out", qPrintable(run.figure),
              before - window.table()->survivorCount(), before);
        if (const QString failure = timeUndo(window, *commands, run.kind, out); !failure.isEmpty())
            return formName + QStringLiteral(": ") + failure;
    }
    if (withPanelSteps)
        if (const QString failure = undoAfterPanelSteps(window, *commands, out); !failure.isEmpty())
            return formName + QStringLiteral(": ") + failure;
    window.accept();
    return QString();
}

} // namespace

int numberFilterWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("numberfilter");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    if (!storeFullAndRedTables(session, out, workload))
        return 1;
    if (const QString failure = storeTemplate(session); !failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    auto form = openMainWindow(session, out, workload);
    if (!form)
        return 1;
    WorkbenchLauncher *launcher = showMainWindow(*form);

    const QString allDraws = QString::number(session.history().drawCount());
    const QList<Run> full = {
        {QStringLiteral("relation_step_s"), QStringLiteral("Option25(0)"), NumberEntry::of(QStringLiteral("2"), {3, 12}),
         0, {}, QStringLiteral("relation")},
        {QStringLiteral("group_step_s"), QStringLiteral("Option35"),
         NumberEntry::of(QStringLiteral("9"), {3, 7, 12, 15, 19, 22, 26, 30, 33}), 5,
         NumberEntry::of(QStringLiteral("2"), {7, 19}), QStringLiteral("group")},
        {QStringLiteral("template_exclusion_s"), QStringLiteral("Option43"), {}, 0, {},
         QStringLiteral("template_exclusion")},
        {QStringLiteral("history_match_full_s"), QStringLiteral("Optio37"), NumberEntry::of(allDraws, {}), 0, {},
         QStringLiteral("history_match")},
    };
    const QList<Run> red = {
        {QStringLiteral("history_match_red_s"), QStringLiteral("Option26"), NumberEntry::of(allDraws, {}), 0, {},
         QStringLiteral("history_match_red")},
    };
    QString failure = runInWindow(*form, *launcher, QStringLiteral("GAganMb"), full, true, out);
    if (failure.isEmpty())
        failure = runInWindow(*form, *launcher, QStringLiteral("GAganRMb"), red, false, out);
    const QStringList failures = launcher->store().flush();
    closeMainWindow(form);
    if (failure.isEmpty() && !failures.isEmpty())
        failure = failures.join(QLatin1Char(' '));
    if (!failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    out << "peak_rss_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 0) << '\n';
    return 0;
}
