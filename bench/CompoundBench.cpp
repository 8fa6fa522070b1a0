/*
 * Times the compound window on its largest table: generating it, writing it, copying it to an SQL
 * file, and three ways of filtering it. The window is built directly on the main window's launcher
 * services and is shown without a modal loop, so the stages simply follow one another. Between
 * stages the code waits for the lease's writes, and after each filter it checks that rows were
 * taken out. Figures are printed if no stage left a failure text.
 */
#include "bench/CompoundBench.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "bench/SqlRowsTable.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "platform/HugeTableView.h"
#include "platform/ScriptedDialogs.h"
#include "main/MainWindow.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The row count expected for sevenReds() on the pool 1..38, C(38, 7). It must change together with
// the ball set or pool of the request below.
constexpr qint64 LargestTable = 12620256;

// Sends a press without a release, so what is timed is the work the control does on the press
// itself. sendEvent() returns when the handlers are done.
void press(QAbstractButton *button)
{
    const QPointF local = QRectF(button->rect()).center();
    QMouseEvent event(QEvent::MouseButtonPress, local, button->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void paintGrid(CompoundWorkbenchWindow &window)
{
    window.grid()->viewport()->repaint();
}

void setBox(CompoundWorkbenchWindow &window, const QString &name, const QString &text)
{
    window.findChild<QLineEdit *>(name)->setText(text);
}

} // namespace

int compoundWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("compound");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    std::unique_ptr<MainWindow> form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    WorkbenchLauncher *launcher = form->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    QString failure;
    qint64 firstPageNs = -1, persistedNs = -1, bulkNs = -1, stepNs = -1, integratedNs = -1, historyNs = -1, rows = -1;
    {
        // A local object whose parent is the main window: it has to be destroyed before the form,
        // which would otherwise delete it as a child. The enclosing block ends before
        // closeMainWindow() for that reason.
        CompoundWorkbenchWindow window(CompoundForm::of(WorkbenchSource::MultiPick), launcher->services(), form.get());
        if (!window.initialize()) {
            out << workload << ": the workbench database could not be opened\n";
            return 1;
        }
        window.show();
        waitUntilShown(&window);
        GenerationRequest request;
        request.ballSet = CombinationBallSet::sevenReds();
        request.source = WorkbenchSource::MultiPick;
        request.pool = numberRange(1, 38);
        auto *bar = new Dialog(&window);
        bar->show();
        QElapsedTimer timer;
        timer.start();
        window.load(request, bar);
        if (!window.waitUntilLoaded() || window.lease().isNull()) {
            out << workload << ": the table did not load\n";
            return 1;
        }
        readFirstPage(*window.gridModel());
        paintGrid(window);
        firstPageNs = timer.nsecsElapsed();
        const QStringList writes = window.lease().waitForWrites();
        // The timer was not restarted, so this figure includes the first page: a page at 2 s and a
        // file done at 5 s give 5, not 3.
        persistedNs = timer.nsecsElapsed();
        rows = window.table()->rowCount();
        if (!writes.isEmpty())
            failure = writes.join(QLatin1Char(' '));
        if (rows != LargestTable)
            failure = QStringLiteral("the table has %1 rows").arg(rows);

        {
            // The folder and the file in it are removed at the end of this block, after the time
            // has been read.
            QTemporaryDir folder(ProgramFolder::root() + QStringLiteral("/compound-bench-XXXXXX"));
            const QString path = QDir(folder.path()).filePath(QStringLiteral("floor.mdb"));
            timer.start();
            SqlRowsTable::writeFile(path, QStringLiteral("zuhef"), *window.table());
            bulkNs = timer.nsecsElapsed();
        }

        setBox(window, QStringLiteral("Text9(0)"), QStringLiteral("0"));
        setBox(window, QStringLiteral("Text9(1)"), QStringLiteral("2"));
        timer.start();
        press(window.findChild<QAbstractButton *>(QStringLiteral("Option10")));
        paintGrid(window);
        stepNs = timer.nsecsElapsed();
        // A step that left all rows standing would give a figure for a filter that did no work.
        if (window.table()->survivorCount() == rows)
            failure = QStringLiteral("the filter step took nothing out");
        // Keeps this step's writing from running on into the next timing.
        window.lease().waitForWrites();

        window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        window.lease().waitForWrites();
        // The parenthesis in the prefix matters: "Check1(3)" matches, "Check10(3)" would not. The
        // boxes are ticked before the clock starts.
        for (QCheckBox *box : window.findChildren<QCheckBox *>())
            if (box->objectName().startsWith(QLatin1String("Check1(")))
                box->setChecked(true);
        timer.start();
        press(window.findChild<QAbstractButton *>(QStringLiteral("Option29")));
        paintGrid(window);
        integratedNs = timer.nsecsElapsed();
        if (window.table()->survivorCount() == rows)
            failure = QStringLiteral("the integrated filter took nothing out");
        window.lease().waitForWrites();

        // 历史同4号滤 over every draw, the default answer.
        window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        window.lease().waitForWrites();
        {
            ScriptedDialogs dialogs;
            // The answer is set before the click, because the input is asked for while click() is
            // still running. It is the number of draws in the history.
            dialogs.answerInput(QString::number(session.history().drawCount()));
            timer.start();
            window.findChild<QAbstractButton *>(QStringLiteral("Option26"))->click();
            paintGrid(window);
            historyNs = timer.nsecsElapsed();
        }
        if (window.table()->survivorCount() == rows)
            failure = QStringLiteral("the history match took nothing out");
        window.lease().waitForWrites();
        window.close();
    }
    closeMainWindow(form);
    if (!failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    out << "compound_rows: " << rows << '\n';
    out << "compound_generate_first_page_s: " << benchSeconds(firstPageNs) << '\n';
    out << "compound_generate_persisted_s: " << benchSeconds(persistedNs) << '\n';
    out << "compound_sqlite_bulk_insert_s: " << benchSeconds(bulkNs) << '\n';
    out << "compound_filter_step_s: " << benchSeconds(stepNs) << '\n';
    out << "compound_integrated_s: " << benchSeconds(integratedNs) << '\n';
    out << "compound_history_match_s: " << benchSeconds(historyNs) << '\n';
    // The peak of the whole process so far, with the history workload and the SQL copy included.
    out << "peak_rss_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 1) << '\n';
    return 0;
}
