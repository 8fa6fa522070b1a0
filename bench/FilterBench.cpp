#include "bench/FilterBench.h"

#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationImage.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/SingleParameterFilter.h"
#include "bench/BenchFigures.h"
#include "bench/SqlRowsTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>

namespace {

// A step as the window takes it: the change, its commit, the refreshed grid.
qint64 timeStep(CombinationLease &lease, SurvivorGridModel &model, bool parameterColumn,
                const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    lease.commitStep();
    model.setHeaderTexts({});
    model.setParameterColumn(parameterColumn, QStringLiteral("12~22区间"));
    model.refresh();
    readFirstPage(model);
    return timer.nsecsElapsed();
}

} // namespace

int filterWorkload(QTextStream &out, const QStringList &args)
{
    QTemporaryDir folder(ProgramFolder::root() + QStringLiteral("/filter-bench-XXXXXX"));
    if (!folder.isValid()) {
        out << "error: no temporary folder in " << ProgramFolder::root() << '\n';
        return 1;
    }
    CombinationStore store(folder.path());
    CombinationGeneration generated =
        MultiPickGenerator::generate(CombinationBallSet::fullTicket(), numberRange(1, 33), numberRange(1, 16));
    CombinationLease lease = store.replace(QStringLiteral("zuhe"), generated.table);
    if (!lease.waitForWrites().isEmpty()) {
        out << "error: the table was not written\n";
        return 1;
    }
    SurvivorGridModel model;
    model.setTable(lease.shared());
    model.refresh();

    FilterInputs inputs;
    inputs.caption = QStringLiteral("12~22区间");
    inputs.lowText = QStringLiteral("0");
    inputs.highText = QStringLiteral("2");
    const FilterEntry &zone2 = *FilterRegistry::instance().entry(Parameter::Zone2Count);
    CombinationTable &table = lease.table();

    const qint64 filterNs = timeStep(lease, model, true, [&] { SingleParameterFilter::run(table, zone2, inputs); });
    const qint64 survivors = table.survivorCount();
    QElapsedTimer persist;
    persist.start();
    const QStringList failures = lease.waitForWrites();
    const qint64 persistNs = persist.nsecsElapsed();
    const qint64 undoNs = timeStep(lease, model, false, [&] { CombinationCommands::undoLastStep(table); });
    lease.waitForWrites();
    const qint64 invertNs = timeStep(lease, model, false, [&] { CombinationCommands::invertAll(table); });
    lease.waitForWrites();
    if (!failures.isEmpty()) {
        out << "error: " << failures.join(QLatin1Char(' ')) << '\n';
        return 1;
    }
    out << "filter_step_s: " << benchSeconds(filterNs) << '\n';
    out << "filter_survivors: " << survivors << '\n';
    out << "undo_s: " << benchSeconds(undoNs) << '\n';
    out << "invert_all_s: " << benchSeconds(invertNs) << '\n';
    out << "filter_persist_s: " << benchSeconds(persistNs) << '\n';

    // The statement comparison takes half a minute; "--no-sql" leaves it out.
    if (args.contains(QStringLiteral("--no-sql")))
        return 0;

    // The same step as statements over a persisted table of the same rows.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sql.mdb"));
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
    out << "sql_update_step_s: " << benchSeconds(sql.nsecsElapsed()) << '\n';
    return 0;
}
