/*
 * Times the export of 100,000 and 1,000,000 surviving rows from a reopened workbench window, and
 * the memory the larger one adds. It then writes as many cells with a bare loop over the same kind
 * of sink, as a floor to compare with. The column count found by the exports sets the width of
 * that loop, so the exports have to come first.
 */
#include "bench/ExportBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "data/ProgramFolder.h"
#include "platform/DesktopServices.h"
#include "platform/SpreadsheetSink.h"
#include "workbench/FilterPanel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/export/ExportCombinations.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Lets the peak (VmHWM) start again from the memory held now.
void resetPeak()
{
    // Writing 5 here makes Linux reset VmHWM to the present resident size. If the file cannot be
    // opened, the old peak stays.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void keepFirstRows(WorkbenchWindow &window, qint64 rows)
{
    CombinationTable &table = window.lease().table();
    // A set bit means the row is out. For 100,000 rows, bits 0 to 99,999 are cleared and the rest
    // stay set; a table with fewer rows is kept whole.
    CombinationBits &out = table.writableUnslt();
    out.fill(true);
    for (qint64 row = 0; row < rows && row < table.rowCount(); ++row)
        out.set(row, false);
}

// The same cells as the export of `rows` survivors with `parameters` columns.
qint64 bareLoop(const QString &path, qint64 rows, int parameters, QString &failure)
{
    QElapsedTimer timer;
    timer.start();
    SpreadsheetSink sink(path, SpreadsheetSink::Memory::Constant);
    sink.newSheet(QStringLiteral("Sheet1"));
    // Eight fixed columns and the parameters: 22 parameters would make 30. Row 0 holds the titles,
    // so the numbers fill rows 1 to `rows`.
    const int columns = 1 + 7 + parameters;
    for (int c = 0; c < columns; ++c)
        sink.writeText(0, c, QStringLiteral("标题"));
    for (qint64 row = 1; row <= rows; ++row)
        for (int c = 0; c < columns; ++c)
            sink.writeNumber(int(row), c, double((row + c) % 40));
    if (!sink.save())
        failure = sink.errorText();
    return timer.nsecsElapsed();
}

} // namespace

int exportWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("export");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    // Reports success without opening anything, so no desktop program starts during the timings.
    DesktopServices::setLauncher([](const QUrl &) { return true; });
    qint64 export100k = -1, export1m = -1;
    double addedMb = -1;
    int parameterColumns = 0;
    const int measured = measureInReopenedWindow(session, out, workload, [&](WorkbenchWindow &window,
                                                                              const QElapsedTimer &) {
        if (!window.waitUntilLoaded() || window.lease().isNull())
            return QStringLiteral("the table did not load");
        for (int k : ExportCombinations::exportedChoices(window.form().ballSet))
            window.panel()->control<QCheckBox>(QStringLiteral("Check1(%1)").arg(k))->setChecked(true);
        auto *commands = &window.commands();
        QString failure;
        const auto timedExport = [&](qint64 rows) -> qint64 {
            // The marks are set before the clock starts, so the time covers the export alone.
            keepFirstRows(window, rows);
            QElapsedTimer timer;
            timer.start();
            const std::optional<ExportCombinations::Result> result = commands->exportCombinations();
            const qint64 ns = timer.nsecsElapsed();
            if (!result || !result->ok || result->rows != rows) {
                failure = result ? result->error : QStringLiteral("the export did not run");
                return -1;
            }
            parameterColumns = result->parameterColumns;
            return ns;
        };
        export100k = timedExport(100000);
        // Read after the smaller export, so memory that one left in use belongs to the baseline.
        // With 900 MB here and a later peak of 940, the figure is 40.
        const double before = benchRssMegabytes();
        resetPeak();
        if (failure.isEmpty())
            export1m = timedExport(1000000);
        addedMb = benchPeakRssMegabytes() - before;
        // Puts every row back before the window closes.
        window.lease().table().writableUnslt().fill(false);
        return failure;
    });
    DesktopServices::setLauncher({});
    if (measured != 0)
        return measured;
    QString failure;
    const QString floorPath = ProgramFolder::path(QStringLiteral("floor.xlsx"));
    const qint64 floor = bareLoop(floorPath, 1000000, parameterColumns, failure);
    // Removed before the failure is looked at, so a failed save leaves no file behind either.
    QFile::remove(floorPath);
    if (!failure.isEmpty()) {
        out << workload << ": " << failure << '\n';
        return 1;
    }
    out << "export_columns: " << parameterColumns << '\n';
    out << "export_100k_s: " << benchSeconds(export100k) << '\n';
    out << "export_1m_s: " << benchSeconds(export1m) << '\n';
    out << "xlsx_floor_1m_s: " << benchSeconds(floor) << '\n';
    out << "export_peak_rss_mb: " << QString::number(addedMb, 'f', 1) << '\n';
    return 0;
}
