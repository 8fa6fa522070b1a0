#include "bench/TemplateBench.h"

#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "app/AppSession.h"
#include "data/ProgramFolder.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/NumberFilterCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateCommands.h"
#include "workbench/templates/TemplateStore.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Figures
{
    QList<int> codes;
    qint64 rows = -1;
    qint64 replayNs = -1;
    qint64 manualNs = -1;
    qint64 warmReplayNs = -1;
    double replayPeakMb = -1;
    qint64 persistNs = -1;
    qint64 invertsNs = -1;
    bool matches = false;
    QString failure;
};

// The rows out, and every row's misses: what the two ways must agree on.
bool sameMarks(const CombinationTable &a, const CombinationBits &unslt, const CombinationIntColumn &errnum)
{
    return a.unslt() == unslt && a.errnum() == errnum;
}

void measureInWindow(WorkbenchWindow &window, Figures &figures)
{
    figures.failure = waitUntilReadyToMeasure(window);
    if (!figures.failure.isEmpty())
        return;
    figures.rows = window.table()->rowCount();
    FilterPanel *panel = window.panel();
    WorkbenchCommands *commands = &window.commands();
    TemplateCommands *templates = &window.templates();
    TemplateStore store(window.database().connection());
    store.clear();

    // "12~22区间" at 0..2 and four more registered filters on their suggested ranges.
    panel->control<QLineEdit>(QStringLiteral("Text9(0)"))->setText(QStringLiteral("0"));
    panel->control<QLineEdit>(QStringLiteral("Text9(1)"))->setText(QStringLiteral("2"));
    int ticked = 0;
    panel->integratedChoice(7)->setChecked(true);
    for (const IntegratedChoice &choice : panel->registry().integratedChoices()) {
        QCheckBox *box = panel->integratedChoice(choice.index);
        if (choice.index != 7 && box->isEnabled() && ticked < 4) {
            box->setChecked(true);
            ++ticked;
        }
    }
    const TemplateStep integrated = IntegratedStep::record(panel->values(), false);
    // 相克号过滤 on 5 12 30, 相克分组过滤 on 1 7 13 19 25 31 three to a group,
    // 历史同6过滤 over the 100 newest draws, the inverts, the template exclusion.
    TemplateStep relation = TemplateStep::ofCode(10).set(QStringLiteral("sknum"), QStringLiteral("3"));
    const QList<int> relationNumbers = {5, 12, 30};
    for (int slot = 0; slot < 7; ++slot)
        relation.set(QStringLiteral("sk%1").arg(slot), slot < relationNumbers.size() ? relationNumbers.at(slot) : 0);
    TemplateStep group = TemplateStep::ofCode(13).set(QStringLiteral("sknum"), QStringLiteral("6"));
    group.set(QStringLiteral("skzu"), 3);
    const QList<int> groupNumbers = {1, 7, 13, 19, 25, 31};
    for (int slot = 0; slot < 10; ++slot)
        group.set(QStringLiteral("sk%1").arg(slot), slot < groupNumbers.size() ? groupNumbers.at(slot) : 0);
    const TemplateStep history = TemplateStep::ofCode(5).set(QStringLiteral("sknum"), QStringLiteral("100"));
    const QList<TemplateStep> steps = {integrated,             relation,
                                       group,                  history,
                                       TemplateStep::ofCode(2), TemplateStep::ofCode(1),
                                       TemplateStep::ofCode(2), TemplateStep::ofCode(15)};
    for (const TemplateStep &step : steps) {
        store.append(step);
        figures.codes << *step.code();
    }
    panel->setTemplateSteps(store.count());

    auto *replay = panel->control<QPushButton>(QStringLiteral("Command9"));
    QElapsedTimer timer;
    timer.start();
    replay->click();
    paintGrid(window);
    figures.replayNs = timer.nsecsElapsed();
    timer.start();
    QStringList failures = window.lease().waitForWrites();
    figures.persistNs = timer.nsecsElapsed();
    if (!failures.isEmpty()) {
        figures.failure = failures.join(QLatin1Char(' '));
        return;
    }
    // The replay's own peak, before the comparison below keeps more columns.
    figures.replayPeakMb = benchPeakRssMegabytes();
    const CombinationBits replayedOut = window.table()->unslt();
    const CombinationIntColumn replayedMisses = window.table()->errnum();
    if (window.table()->survivorCount() == figures.rows)
        figures.failure = QStringLiteral("the replay left every row in");

    // The same steps one by one, and the replay again, both from the same
    // marks on columns that the first replay has already touched.
    commands->resetAll();
    window.lease().waitForWrites();
    timer.start();
    templates->restorePanel(integrated);
    commands->runIntegrated();
    paintGrid(window);
    NumberFilterCommands *numberFilters = &window.numberFilters();
    const NumberFilterFrame &frame = numberFilters->frame();
    numberFilters->run(*frame.optionOfStep(10), NumberFilters::NumberEntry::of(QStringLiteral("3"), relationNumbers));
    paintGrid(window);
    numberFilters->run(*frame.optionOfStep(13), NumberFilters::NumberEntry::of(QStringLiteral("6"), groupNumbers), 3,
                       NumberFilters::NumberEntry::of(QStringLiteral("0"), {}));
    paintGrid(window);
    numberFilters->run(*frame.optionOfStep(5), NumberFilters::NumberEntry::of(QStringLiteral("100"), {}));
    paintGrid(window);
    commands->invertAll();
    paintGrid(window);
    commands->invertLastStep();
    paintGrid(window);
    commands->invertAll();
    paintGrid(window);
    numberFilters->run(*frame.optionOfStep(15), NumberFilters::NumberEntry::of(QStringLiteral("100"), {}));
    paintGrid(window);
    figures.manualNs = timer.nsecsElapsed();
    window.lease().waitForWrites();
    figures.matches = sameMarks(*window.table(), replayedOut, replayedMisses);
    commands->resetAll();
    window.lease().waitForWrites();
    timer.start();
    replay->click();
    paintGrid(window);
    figures.warmReplayNs = timer.nsecsElapsed();
    window.lease().waitForWrites();
    figures.matches = figures.matches && sameMarks(*window.table(), replayedOut, replayedMisses);

    // 200 inverts in one template.
    store.clear();
    for (int k = 0; k < 200; ++k)
        store.append(TemplateStep::ofCode(k % 2 == 0 ? 2 : 1));
    panel->setTemplateSteps(store.count());
    timer.start();
    replay->click();
    paintGrid(window);
    figures.invertsNs = timer.nsecsElapsed();
    failures = window.lease().waitForWrites();
    if (!failures.isEmpty())
        figures.failure = failures.join(QLatin1Char(' '));
    store.clear();
}

// The number-group template `zuheMoban` of 100,000 tickets: the first of
// the reds 1..16 with every blue.
QString storeGroupTemplate(const AppSession &session)
{
    constexpr qint64 Rows = 100000;
    CombinationStore writer(ProgramFolder::profileFolder(session.currentUser()));
    const CombinationGeneration generated =
        MultiPickGenerator::generate(CombinationBallSet::fullTicket(), numberRange(1, 16), numberRange(1, 16));
    auto table = std::make_shared<CombinationTable>(CombinationBallSet::fullTicket());
    table->allocateRows(Rows);
    std::copy(generated.table->packedData(), generated.table->packedData() + Rows, table->ballsForWrite());
    table->setIdxRunning();
    CombinationLease lease = writer.replace(QStringLiteral("zuheMoban"), table);
    lease.release();
    return writer.flush().join(QLatin1Char(' '));
}

} // namespace

int templateWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("template");
    Figures figures;
    const int measured = measureWorkloadInReopenedWindow(
        out, workload, arguments,
        [&](WorkbenchWindow &window, const QElapsedTimer &) {
            measureInWindow(window, figures);
            return figures.failure;
        },
        storeGroupTemplate);
    if (measured != 0)
        return measured;
    QStringList codes;
    for (int code : figures.codes)
        codes << QString::number(code);
    out << "template_codes: " << codes.join(QLatin1Char(' ')) << '\n';
    out << "template_rows: " << figures.rows << '\n';
    out << "template_replay_s: " << benchSeconds(figures.replayNs) << '\n';
    out << "template_step_overhead_ms: "
        << QString::number((figures.warmReplayNs - figures.manualNs) / 1e6 / std::max<qsizetype>(1, figures.codes.size()), 'f', 2)
        << '\n';
    out << "template_200_inverts_s: " << benchSeconds(figures.invertsNs) << '\n';
    out << "template_persist_s: " << benchSeconds(figures.persistNs) << '\n';
    out << "template_matches_manual: " << (figures.matches ? 1 : 0) << '\n';
    out << "peak_rss_mb: " << QString::number(figures.replayPeakMb, 'f', 1) << '\n';
    out << "peak_rss_whole_bench_mb: " << QString::number(benchPeakRssMegabytes(), 'f', 1) << '\n';
    return 0;
}
