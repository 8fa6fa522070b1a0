#include "bench/FiltersBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

// The filters of this workload, in the order they are pressed.
const QList<Parameter> Timed = {
    Parameter::WeightedSum,   Parameter::RepeatCount,        Parameter::AcValue,
    Parameter::IntervalCount, Parameter::OmissionRange,      Parameter::OmissionSum,
    Parameter::SameTailCount, Parameter::TailSum,            Parameter::EvenSum,
    Parameter::OddSum,        Parameter::SmallSum,           Parameter::BigSum,
    Parameter::RedBlueBigCount, Parameter::RedBlueRepeatCount, Parameter::RedBlueEvenCount,
    Parameter::RedBlueSum,
    Parameter::ConsecutiveCount, Parameter::SumUnitsDigit,   Parameter::EvenCount,
    Parameter::BigCount,      Parameter::BigUnitsCount,      Parameter::Zone1Count,
    Parameter::Zone3Count,    Parameter::Div3Count,          Parameter::Div5Count,
    Parameter::MaxGap,        Parameter::FirstLastSpan,      Parameter::Position1,
};

struct Figure
{
    QString key;
    qint64 ns = -1;
};

// Presses every timed filter the window's panel offers that `wanted` accepts.
QString pressFilters(WorkbenchWindow &window, const std::function<bool(Parameter)> &wanted, QList<Figure> &figures)
{
    auto *commands = &window.commands();
    FilterPanel *panel = window.panel();
    // The custom interval's design range 0~9 keeps every row; 0~1 takes some out.
    panel->control<QLineEdit>(QStringLiteral("Text66(0)"))->setText(QStringLiteral("0"));
    panel->control<QLineEdit>(QStringLiteral("Text66(1)"))->setText(QStringLiteral("1"));
    // The first step of a window allocates the table's value column and undo
    // point; a 12~22 step, not timed, takes that cost for every filter.
    commands->runFilter(Parameter::Zone2Count);
    window.lease().waitForWrites();
    commands->resetAll();
    window.lease().waitForWrites();
    // The position step in the range mode with its parity: "奇" alone.
    if (QCheckBox *even = panel->control<QCheckBox>(QStringLiteral("Check2(5)")))
        even->setChecked(false);
    for (Parameter parameter : Timed) {
        QRadioButton *option = panel->option(parameter);
        if (!option || !wanted(parameter))
            continue;
        const qint64 before = window.table()->survivorCount();
        QElapsedTimer timer;
        timer.start();
        Q_EMIT option->pressed();
        window.repaint();
        window.grid()->viewport()->repaint();
        const qint64 ns = timer.nsecsElapsed();
        const FilterEntry *entry = FilterRegistry::instance().entry(parameter);
        figures.append({entry->key, ns});
        if (window.table()->survivorCount() == before && before > 0 && parameter != Parameter::RedBlueEvenCount)
            qInfo("filters: %s took nothing out", qPrintable(entry->key));
        if (const QStringList failures = window.lease().waitForWrites(); !failures.isEmpty())
            return failures.join(QLatin1Char(' '));
        commands->resetAll();
        if (const QStringList failures = window.lease().waitForWrites(); !failures.isEmpty())
            return failures.join(QLatin1Char(' '));
    }
    return QString();
}

QString runInWindow(MainWindow &form, WorkbenchLauncher &launcher, const QString &formName,
                    const std::function<bool(Parameter)> &wanted, QList<Figure> &figures)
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
    const QString failure = pressFilters(window, wanted, figures);
    window.lease().waitForWrites();
    window.accept();
    return failure;
}

} // namespace

int filtersWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("filters");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;

    if (!storeFullAndRedTables(session, out, workload))
        return 1;

    auto form = openMainWindow(session, out, workload);
    if (!form)
        return 1;
    WorkbenchLauncher *launcher = showMainWindow(*form);

    const auto redOnlyOnes = [](Parameter p) {
        return p == Parameter::SmallSum || p == Parameter::BigSum || p == Parameter::Div5Count;
    };
    QList<Figure> figures;
    QString failure = runInWindow(*form, *launcher, QStringLiteral("GAganMb"),
                                  [&](Parameter p) { return !redOnlyOnes(p); }, figures);
    if (failure.isEmpty())
        failure = runInWindow(*form, *launcher, QStringLiteral("GAganRMb"), redOnlyOnes, figures);
    const QStringList failures = launcher->store().flush();
    closeMainWindow(form);
    if (failure.isEmpty() && !failures.isEmpty())
        failure = failures.join(QLatin1Char(' '));
    if (failure.isEmpty() && figures.size() != Timed.size())
        failure = QStringLiteral("%1 of %2 filters ran").arg(figures.size()).arg(Timed.size());
    if (!failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    qint64 slowest = 0;
    for (const Figure &figure : figures) {
        out << "filter_" << figure.key << "_s: " << benchSeconds(figure.ns) << '\n';
        slowest = std::max(slowest, figure.ns);
    }
    out << "filter_max_s: " << benchSeconds(slowest) << '\n';
    for (const Figure &figure : figures)
        if (figure.key == QStringLiteral("Position1"))
            out << "position_step_s: " << benchSeconds(figure.ns) << '\n';
    return 0;
}
