#include "bench/ReopenBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "platform/HugeTableView.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>

namespace {

QString milliseconds(qint64 nanoseconds)
{
    return QString::number(double(nanoseconds) / 1e6, 'f', 1);
}

// What the player sees: the grid painted now, not at the next idle moment.
struct Figures
{
    qint64 reopenNs = -1;
    qint64 pageNs = -1;
    qint64 clickNs = -1;
    qint64 showAllNs = -1;
    qint64 survivors = -1;
    QString failure;
};

void measureInWindow(WorkbenchWindow &window, const QElapsedTimer &sinceCommand, Figures &figures)
{
    figures.failure = waitUntilReadyToMeasure(window);
    if (!figures.failure.isEmpty())
        return;
    figures.reopenNs = sinceCommand.nsecsElapsed();
    figures.survivors = window.table()->survivorCount();

    auto *pageBox = qobject_cast<QLineEdit *>(window.control(QStringLiteral("Text1")));
    auto *pageCommand = qobject_cast<QAbstractButton *>(window.control(QStringLiteral("Command111")));
    QElapsedTimer timer;
    for (const char *page : {"1", "886", "1000", "1772", "2"}) {
        pageBox->setText(QString::fromLatin1(page));
        timer.start();
        pageCommand->click();
        paintGrid(window);
        figures.pageNs = std::max(figures.pageNs, timer.nsecsElapsed());
    }

    // Three steps: a filter, the inversion of its marks, a double click on a row.
    auto *commands = &window.commands();
    qobject_cast<QLineEdit *>(window.control(QStringLiteral("Text9(0)")))->setText(QStringLiteral("0"));
    qobject_cast<QLineEdit *>(window.control(QStringLiteral("Text9(1)")))->setText(QStringLiteral("2"));
    commands->runFilter(Parameter::Zone2Count);
    window.lease().waitForWrites();
    commands->invertLastStep();
    window.lease().waitForWrites();
    HugeTableView *grid = window.grid();
    const QModelIndex third = grid->viewIndex(2, 3);
    const QString before = window.windowTitle();
    timer.start();
    Q_EMIT grid->doubleClicked(third);
    paintGrid(window);
    figures.clickNs = timer.nsecsElapsed();
    if (window.windowTitle() == before)
        figures.failure = QStringLiteral("the double click changed no count");
    window.lease().waitForWrites();

    auto *everyRow = qobject_cast<QAbstractButton *>(window.control(QStringLiteral("optZzuhe(1)")));
    timer.start();
    everyRow->click();
    paintGrid(window);
    figures.showAllNs = timer.nsecsElapsed();
    if (window.gridModel()->shownCount() != window.table()->rowCount())
        figures.failure = QStringLiteral("the show-all view does not hold every row");
}

} // namespace

int reopenWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("reopen");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    Figures figures;
    const int measured =
        measureInReopenedWindow(session, out, workload, [&](WorkbenchWindow &window, const QElapsedTimer &sinceCommand) {
            measureInWindow(window, sinceCommand, figures);
            return figures.failure;
        });
    if (measured != 0)
        return measured;
    out << "reopen_rows: " << figures.survivors << '\n';
    out << "reopen_full_first_page_s: " << benchSeconds(figures.reopenNs) << '\n';
    out << "page_turn_ms: " << milliseconds(figures.pageNs) << '\n';
    out << "manual_delete_ms: " << milliseconds(figures.clickNs) << '\n';
    out << "show_all_first_page_ms: " << milliseconds(figures.showAllNs) << '\n';
    return 0;
}
