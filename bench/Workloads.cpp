#include "bench/Workloads.h"

#include "bench/ChartsBench.h"
#include "bench/CompoundBench.h"
#include "bench/ExportBench.h"
#include "bench/FilterBench.h"
#include "bench/FiltersBench.h"
#include "bench/MainWindowBench.h"
#include "bench/GenerateBench.h"
#include "bench/HistoryBench.h"
#include "bench/HubBench.h"
#include "bench/IntegratedBench.h"
#include "bench/NumberFilterBench.h"
#include "bench/PrizeBench.h"
#include "bench/ReopenBench.h"
#include "bench/TemplateBench.h"
#include "bench/SettingsBench.h"

#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"

#include <QElapsedTimer>

namespace {

// Creating the template databases of a fresh program folder.
int templatesWorkload(QTextStream &out, const QStringList &)
{
    QElapsedTimer timer;
    timer.start();
    for (DatabaseKind kind : Schemas::allKinds())
        TemplateDatabases::create(kind, TemplateDatabases::templatePath(kind));
    out << "templates_create_s: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << '\n';
    return 0;
}

} // namespace

const QMap<QString, Workload> &allWorkloads()
{
    static const QMap<QString, Workload> workloads = {
        {QStringLiteral("templates"), templatesWorkload},
        {QStringLiteral("generate"), generateWorkload},
        {QStringLiteral("reopen_load"), reopenLoadWorkload},
        {QStringLiteral("history"), historyAndMainWindowWorkload},
        {QStringLiteral("hub"), hubWorkload},
        {QStringLiteral("charts"), chartsWorkload},
        {QStringLiteral("filter"), filterWorkload},
        {QStringLiteral("filters"), filtersWorkload},
        {QStringLiteral("export"), exportWorkload},
        {QStringLiteral("reopen"), reopenWorkload},
        {QStringLiteral("integrated"), integratedWorkload},
        {QStringLiteral("prize"), prizeWorkload},
        {QStringLiteral("template"), templateWorkload},
        {QStringLiteral("numberfilter"), numberFilterWorkload},
        {QStringLiteral("settings"), settingsWorkload},
        {QStringLiteral("compound"), compoundWorkload},
    };
    return workloads;
}
