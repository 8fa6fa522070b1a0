#include "bench/FilterBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "bench/SqlRowsTable.h"
#include "board/BoardSelection.h"
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationStore.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The four presses, timed.
struct Presses
{
    qint64 filterNs = -1, undoNs = -1, invertNs = -1, resetNs = -1;
};

struct Figures
{
    Presses quiet, loaded;
    qint64 persistNs = -1;
    qint64 survivors = -1;
    QString failure;
};

// Eight threads that keep a core each busy for as long as they live, as
// other programs on a busy machine do.
class BusyThreads
{
public:
    BusyThreads()
    {
        for (int i = 0; i < 8; ++i)
            m_threads.emplace_back([this] {
                volatile quint64 sink = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    for (int k = 0; k < 4096; ++k)
                        sink = sink * 6364136223846793005ull + 1442695040888963407ull;
            });
    }
    ~BusyThreads()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }
    BusyThreads(const BusyThreads &) = delete;
    BusyThreads &operator=(const BusyThreads &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// From the press until the caption and the grid are painted anew.
qint64 timeCommand(WorkbenchWindow &window, const QString &control, QString &failure)
{
    QWidget *widget = window.control(control);
    if (!widget) {
        failure = QStringLiteral("no control ") + control;
        return -1;
    }
    // Between clicks the last step's write has ended, and the window shows
    // what was typed into it, as they have for a player.
    window.lease().waitForWrites();
    QCoreApplication::processEvents();
    const QString before = window.windowTitle();
    QElapsedTimer timer;
    timer.start();
    pressWithMouse(widget);
    window.repaint();
    window.grid()->viewport()->repaint();
    const qint64 elapsed = timer.nsecsElapsed();
    if (window.windowTitle() == before)
        failure = control + QStringLiteral(" changed no count");
    return elapsed;
}

void measureInWindow(WorkbenchWindow &window, Figures &figures)
{
    if (!window.waitUntilLoaded() || window.lease().isNull()) {
        figures.failure = QStringLiteral("the table did not load");
        return;
    }
    waitUntilShown(&window);
    if (!window.lease().waitForWrites().isEmpty()) {
        figures.failure = QStringLiteral("the table was not written");
        return;
    }
    qobject_cast<QLineEdit *>(window.control(QStringLiteral("Text9(0)")))->setText(QStringLiteral("0"));
    qobject_cast<QLineEdit *>(window.control(QStringLiteral("Text9(1)")))->setText(QStringLiteral("2"));
    figures.quiet.filterNs = timeCommand(window, QStringLiteral("Option10"), figures.failure);
    figures.survivors = window.table()->survivorCount();
    QElapsedTimer persist;
    persist.start();
    window.lease().waitForWrites();
    figures.persistNs = persist.nsecsElapsed();
    figures.quiet.undoNs = timeCommand(window, QStringLiteral("cmdRetn"), figures.failure);
    figures.quiet.invertNs = timeCommand(window, QStringLiteral("Command2"), figures.failure);
    figures.quiet.resetNs = timeCommand(window, QStringLiteral("Command1"), figures.failure);
    window.lease().waitForWrites();

    // The same presses while every core has other work too.
    {
        BusyThreads busy;
        figures.loaded.filterNs = timeCommand(window, QStringLiteral("Option10"), figures.failure);
        window.lease().waitForWrites();
        figures.loaded.undoNs = timeCommand(window, QStringLiteral("cmdRetn"), figures.failure);
        figures.loaded.invertNs = timeCommand(window, QStringLiteral("Command2"), figures.failure);
        figures.loaded.resetNs = timeCommand(window, QStringLiteral("Command1"), figures.failure);
        window.lease().waitForWrites();
    }
}

// The same step as statements over the rows in SQLite, for scale.
qint64 sqlStep(const CombinationTable &table, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("sql.mdb"));
    Database db(path, Database::Mode::ReadWriteCreate);
    db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    db.exec(QStringLiteral("BEGIN"));
    SqlRowsTable::create(db, QStringLiteral("zuhe"), table);
    SqlRowsTable::insert(db, QStringLiteral("zuhe"), table);
    for (const char *column : {"canshu INTEGER", "unslt INTEGER NOT NULL DEFAULT 0",
                               "preunslt INTEGER NOT NULL DEFAULT 0", "Fliter TEXT"})
        db.exec(QStringLiteral("ALTER TABLE zuhe ADD COLUMN %1").arg(QString::fromLatin1(column)));
    db.exec(QStringLiteral("COMMIT"));

    QElapsedTimer sql;
    sql.start();
    db.exec(QStringLiteral("BEGIN"));
    db.exec(QStringLiteral("UPDATE zuhe SET canshu=((fig1>11 AND fig1<=22)*1 + (fig2>11 AND fig2<=22)*1 + "
                           "(fig3>11 AND fig3<=22)*1 + (fig4>11 AND fig4<=22)*1 + (fig5>11 AND fig5<=22)*1 + "
                           "(fig6>11 AND fig6<=22)*1)"));
    db.exec(QStringLiteral("UPDATE zuhe SET preunslt=unslt"));
    db.exec(QStringLiteral("UPDATE zuhe SET unslt=1, Fliter='12~22区间大小:' || canshu || ' 保留0~2' "
                           "WHERE unslt=0 AND (canshu<0 OR canshu>2)"));
    db.exec(QStringLiteral("COMMIT"));
    return sql.nsecsElapsed();
}

} // namespace

int filterWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("filter");
    const bool withSql = !arguments.contains(QStringLiteral("--no-sql"));
    QStringList historyArguments = arguments;
    historyArguments.removeAll(QStringLiteral("--no-sql"));
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, historyArguments); prepared != 0)
        return prepared;
    auto form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    BoardSelection &board = session.board();
    for (int n = 1; n <= 33; ++n)
        board.redClick(n);
    for (int n = 1; n <= 16; ++n)
        board.blueClick(n);
    auto *launcher = form->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));

    Figures figures;
    std::shared_ptr<CombinationTable> table;
    QObject::connect(launcher, &WorkbenchLauncher::windowOpened, launcher, [&](WorkbenchWindow *window) {
        window->resize(1280, 800);
        // Inside the window's own modal loop, as the player meets it.
        QTimer::singleShot(0, window, [&, window] {
            measureInWindow(*window, figures);
            table = window->table();
            window->accept();
        });
    });
    launcher->listMultiPick();
    const QStringList failures = launcher->store().flush();
    closeMainWindow(form);

    if (figures.failure.isEmpty() && !failures.isEmpty())
        figures.failure = failures.join(QLatin1Char(' '));
    if (figures.quiet.filterNs < 0 && figures.failure.isEmpty())
        figures.failure = QStringLiteral("no window opened");
    if (!figures.failure.isEmpty()) {
        out << "filter: " << figures.failure << '\n';
        return 1;
    }
    out << "filter_step_s: " << benchSeconds(figures.quiet.filterNs) << '\n';
    out << "filter_survivors: " << figures.survivors << '\n';
    out << "undo_s: " << benchSeconds(figures.quiet.undoNs) << '\n';
    out << "invert_all_s: " << benchSeconds(figures.quiet.invertNs) << '\n';
    out << "reset_s: " << benchSeconds(figures.quiet.resetNs) << '\n';
    out << "filter_persist_s: " << benchSeconds(figures.persistNs) << '\n';
    out << "filter_step_loaded_s: " << benchSeconds(figures.loaded.filterNs) << '\n';
    out << "undo_loaded_s: " << benchSeconds(figures.loaded.undoNs) << '\n';
    out << "invert_all_loaded_s: " << benchSeconds(figures.loaded.invertNs) << '\n';
    out << "reset_loaded_s: " << benchSeconds(figures.loaded.resetNs) << '\n';
    if (!withSql || !table)
        return 0;
    QTemporaryDir folder(ProgramFolder::root() + QStringLiteral("/filter-bench-XXXXXX"));
    out << "sql_update_step_s: " << benchSeconds(sqlStep(*table, folder.path())) << '\n';
    return 0;
}
