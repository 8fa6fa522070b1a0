#include "bench/GenerateBench.h"

#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationImage.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "bench/SqlRowsTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

int generateWorkload(QTextStream &out, const QStringList &)
{
    QTemporaryDir folder(ProgramFolder::root() + QStringLiteral("/generate-bench-XXXXXX"));
    if (!folder.isValid()) {
        out << "error: no temporary folder in " << ProgramFolder::root() << '\n';
        return 1;
    }
    const QList<int> reds = numberRange(1, 33);
    const QList<int> blues = numberRange(1, 16);

    std::shared_ptr<CombinationTable> full;
    {
        CombinationStore store(folder.path());
        QElapsedTimer timer;
        timer.start();
        CombinationGeneration generated = MultiPickGenerator::generate(CombinationBallSet::fullTicket(), reds, blues);
        CombinationLease lease = store.replace(QStringLiteral("zuhe"), generated.table);
        SurvivorGridModel model;
        model.setTable(lease.shared());
        const int firstPage = readFirstPage(model);
        const qint64 firstPageNs = timer.nsecsElapsed();
        lease.release();
        const QStringList failures = store.flush();
        const qint64 persistedNs = timer.nsecsElapsed();
        if (!failures.isEmpty() || firstPage == 0) {
            out << "error: " << failures.join(QLatin1Char(' ')) << '\n';
            return 1;
        }
        out << "generate_full_first_page_s: " << benchSeconds(firstPageNs) << '\n';
        out << "generate_full_persisted_s: " << benchSeconds(persistedNs) << '\n';
        out << "full_rows: " << generated.count() << '\n';
        out << "table_file_mb: "
            << QString::number(QFileInfo(store.filePath(QStringLiteral("zuhe"))).size() / 1048576.0, 'f', 1) << '\n';
        full = generated.table;
    }

    {
        // The floor: the rows alone into a fresh file, with the statement and
        // file settings the writer uses, synced to disk like the writer's file.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("floor.mdb"));
        QElapsedTimer timer;
        timer.start();
        SqlRowsTable::writeFile(path, QStringLiteral("zuhe"), *full);
        out << "sqlite_bulk_insert_s: " << benchSeconds(timer.nsecsElapsed()) << '\n';
    }
    full.reset();

    {
        QElapsedTimer timer;
        timer.start();
        const CombinationGeneration red = MultiPickGenerator::generate(CombinationBallSet::redOnly(), reds, {});
        const qint64 redNs = timer.nsecsElapsed();
        if (red.count() != 1107568) {
            out << "error: red-only table has " << red.count() << " rows\n";
            return 1;
        }
        out << "generate_red_s: " << benchSeconds(redNs) << '\n';
    }
    out << "peak_rss_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 1) << '\n';
    return 0;
}

int reopenLoadWorkload(QTextStream &out, const QStringList &)
{
    QTemporaryDir folder(ProgramFolder::root() + QStringLiteral("/reopen-load-bench-XXXXXX"));
    if (!folder.isValid()) {
        out << "error: no temporary folder in " << ProgramFolder::root() << '\n';
        return 1;
    }
    {
        CombinationStore writer(folder.path());
        writer.replace(QStringLiteral("zuhe"),
                       MultiPickGenerator::generate(CombinationBallSet::fullTicket(), numberRange(1, 33),
                                                    numberRange(1, 16))
                           .table)
            .release();
        if (const QStringList failures = writer.flush(); !failures.isEmpty()) {
            out << "error: " << failures.join(QLatin1Char(' ')) << '\n';
            return 1;
        }
    }
    // A later run: nothing of the table in memory, the file in the page cache.
    CombinationStore store(folder.path());
    QElapsedTimer timer;
    timer.start();
    const auto table = store.read(QStringLiteral("zuhe"));
    const qint64 loadNs = timer.nsecsElapsed();
    if (!table || table->rowCount() != 17721088) {
        out << "error: " << store.errorString() << '\n';
        return 1;
    }
    out << "reopen_load_s: " << benchSeconds(loadNs) << '\n';
    out << "table_file_mb: "
        << QString::number(QFileInfo(store.filePath(QStringLiteral("zuhe"))).size() / 1048576.0, 'f', 1) << '\n';

    // The same table after three filter steps, read back by a fresh store.
    {
        CombinationLease lease = store.open(QStringLiteral("zuhe"));
        if (lease.isNull()) {
            out << "error: " << store.errorString() << '\n';
            return 1;
        }
        threeFilterSteps(lease);
        lease.release();
        if (const QStringList failures = store.flush(); !failures.isEmpty()) {
            out << "error: " << failures.join(QLatin1Char(' ')) << '\n';
            return 1;
        }
    }
    CombinationStore later(folder.path());
    timer.start();
    const auto stepped = later.read(QStringLiteral("zuhe"));
    const qint64 steppedNs = timer.nsecsElapsed();
    if (!stepped || stepped->survivorCount() == stepped->rowCount()) {
        out << "error: " << later.errorString() << '\n';
        return 1;
    }
    out << "reopen_after_step_load_s: " << benchSeconds(steppedNs) << '\n';
    out << "table_after_step_file_mb: "
        << QString::number(QFileInfo(later.filePath(QStringLiteral("zuhe"))).size() / 1048576.0, 'f', 1) << '\n';
    return 0;
}
