#include "bench/PrizeBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "main/MainWindow.h"
#include "main/PrizeMenus.h"
#include "platform/HugeTableView.h"
#include "prize/PrizeCheckWindow.h"
#include "prize/PrizeGridModel.h"
#include "workbench/CombinationStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace {

struct Figures
{
    qint64 checkNs = -1;
    qint64 sortNs = -1;
    qint64 pageNs = -1;
    qint64 survivors = -1;
    qint64 rowsOut = -1;
    QString failure;
};

// What the player sees: both lists and the figures painted now.
void paint(PrizeCheckWindow &checker)
{
    for (PrizeList list : {PrizeList::Survivors, PrizeList::RowsOut})
        checker.grid(list)->viewport()->repaint();
    if (auto *ranks = checker.findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2")))
        ranks->viewport()->repaint();
    checker.repaint();
}

void measureInChecker(PrizeCheckWindow &checker, QElapsedTimer &sinceCommand, Figures &figures)
{
    waitUntilShown(&checker);
    paint(checker);
    figures.checkNs = sinceCommand.nsecsElapsed();
    figures.survivors = checker.model(PrizeList::Survivors)->shownCount();
    figures.rowsOut = checker.model(PrizeList::RowsOut)->shownCount();
    if (checker.findChild<QLabel *>(QStringLiteral("Label8"))->text().isEmpty())
        figures.failure = QStringLiteral("the profit is not shown");

    QElapsedTimer timer;
    timer.start();
    qobject_cast<QAbstractButton *>(checker.control(QStringLiteral("Command1")))->click();
    paint(checker);
    figures.sortNs = timer.nsecsElapsed();
    PrizeGridModel *upper = checker.model(PrizeList::Survivors);
    if (upper->data(upper->index(0, 8)).toInt() != 6)
        figures.failure = QStringLiteral("the sorted list does not start with six hits");

    const struct
    {
        const char *box;
        const char *command;
    } pagers[] = {{"Text1", "Command111"}, {"Text2", "Command2"}};
    for (const auto &pager : pagers) {
        auto *box = qobject_cast<QLineEdit *>(checker.control(QString::fromLatin1(pager.box)));
        auto *command = qobject_cast<QAbstractButton *>(checker.control(QString::fromLatin1(pager.command)));
        for (const char *page : {"1", "886", "1772", "2", "1000"}) {
            box->setText(QString::fromLatin1(page));
            timer.start();
            command->click();
            paint(checker);
            figures.pageNs = std::max(figures.pageNs, timer.nsecsElapsed());
        }
    }
}

} // namespace

int prizeWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("prize");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;

    // The checker reads a table a window has worked on: three filter steps.
    const bool written = writeDefaultTable(session, out, workload, threeFilterSteps);
    if (!written)
        return 1;
    auto form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    auto *prizes = form->findChild<PrizeMenus *>(QStringLiteral("PrizeMenus"));

    Figures figures;
    QElapsedTimer sinceCommand;
    QObject::connect(prizes, &PrizeMenus::checkerOpened, prizes, [&](PrizeCheckWindow *checker) {
        checker->resize(1280, 860);
        // Inside the checker's own modal loop, as the player meets it.
        QTimer::singleShot(0, checker, [&, checker] {
            measureInChecker(*checker, sinceCommand, figures);
            checker->reject();
        });
    });
    sinceCommand.start();
    form->menuEntry(QStringLiteral("mnuzhInq"))->trigger();
    closeMainWindow(form);

    if (figures.checkNs < 0 && figures.failure.isEmpty())
        figures.failure = QStringLiteral("no checker opened");
    if (!figures.failure.isEmpty()) {
        out << "prize: " << figures.failure << '\n';
        return 1;
    }
    out << "prize_survivors: " << figures.survivors << '\n';
    out << "prize_rows_out: " << figures.rowsOut << '\n';
    out << "prize_check_s: " << benchSeconds(figures.checkNs) << '\n';
    out << "prize_sort_s: " << benchSeconds(figures.sortNs) << '\n';
    out << "prize_page_ms: " << QString::number(double(figures.pageNs) / 1e6, 'f', 1) << '\n';
    out << "peak_rss_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 1) << '\n';
    return 0;
}
