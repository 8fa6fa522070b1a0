/*
 * Takes a filter step on a small table, stores the table, reads it back through a second store on
 * the same folder and compares the reasons of the rows. The renderers are registered once at start
 * and the second store takes no step, so a reason that relied on something a filter run had set up
 * would read differently after the reload. Each data row names a renderer key, and takeStep turns
 * that key into the filter call that writes such a step.
 */
#include "support/FilterTestTickets.h"
#include "support/TestHome.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/NumberFilters.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/filters/ReasonRenderers.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QTest>

#include <algorithm>

namespace {

// The first position's filter in the range mode with the odd numbers ticked:
// its parity test before the bounds writes a step of its own.
FilterInputs positionWithParity()
{
    // The panel is filled by control name and then builds the inputs itself. The parameter row
    // handed to it has to be that of the filter run later, Position1 in both places.
    PanelValues panel;
    panel.setText(QStringLiteral("Text12(0)"), QStringLiteral("1"));
    panel.setText(QStringLiteral("Text12(1)"), QStringLiteral("3"));
    panel.setCheck(QStringLiteral("Check2(4)"), 1);
    panel.setCheck(QStringLiteral("Check2(5)"), 0);
    panel.setOption(QStringLiteral("Option1(0)"), true);
    panel.setOption(QStringLiteral("Option1(1)"), false);
    panel.setOption(QStringLiteral("Option36"), false);
    for (int p = 1; p <= 7; ++p)
        panel.setCheck(QStringLiteral("ChkBt(%1)").arg(p), 1);
    return panel.filterInputs(*ParameterRegistry::fullTicket().row(Parameter::Position1), sampleContext(true));
}

// Takes one step of the named kind on the table.
void takeStep(const QString &renderer, CombinationTable &table)
{
    // A key that matches no branch takes no step; the caller finds that out by searching the log
    // for the key.
    if (renderer == SingleParameterFilter::RendererKey) {
        FilterInputs inputs;
        inputs.caption = QStringLiteral("12~22区间");
        inputs.lowText = QStringLiteral("1");
        inputs.highText = QStringLiteral("2");
        inputs.context = sampleContext(true);
        SingleParameterFilter::run(table, *FilterRegistry::instance().entry(Parameter::Zone2Count), inputs);
    } else if (renderer == SingleParameterFilter::PreTestRendererKey) {
        SingleParameterFilter::run(table, *FilterRegistry::instance().entry(Parameter::Position1),
                                   positionWithParity());
    } else if (renderer == QLatin1String("number-relation")) {
        NumberFilters::relation(table, 1, NumberFilters::NumberEntry::of(QStringLiteral("2"), {3, 5}),
                                QStringLiteral("相生号过滤"));
    } else if (renderer == QLatin1String("history-match")) {
        // The history holds a single draw, number 101, so the expected reason names that one
        // alone.
        NumberFilters::historyMatch(table, {{101, {1, 2, 3, 4, 5, 6}, 1}},
                                    {QStringLiteral("1"), 5, QStringLiteral("历史同5过滤")});
    }
}

} // namespace

// The reasons of every kind of filter step read the same once the table was
// stored and read back by a store that never took a step itself, as after a
// start of the program: the renderers come from the one registration at start.
class TestReasonRenderers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReasonRenderers::registerAll(); }

    void reasonsOfEveryStepKindAfterAReload_data()
    {
        // reasonStart is the beginning of a text, because what follows it can differ from row to
        // row.
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("fullTicket");
        QTest::addColumn<QString>("reasonStart");
        QTest::newRow("single parameter") << SingleParameterFilter::RendererKey << true
                                          << QStringLiteral("12~22区间大小:");
        QTest::newRow("test before the bounds") << SingleParameterFilter::PreTestRendererKey << true
                                                << QStringLiteral("红球1位奇偶性");
        // Full tickets get the relation's reason as a fixed text; red-only
        // tables through the renderer.
        QTest::newRow("number relation") << QStringLiteral("number-relation") << false
                                         << QStringLiteral("相生号过滤*03**05*");
        QTest::newRow("history match") << QStringLiteral("history-match") << true
                                       << QStringLiteral("历史同5过滤 检索前 1 期101期 有");
    }

    void reasonsOfEveryStepKindAfterAReload()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, fullTicket);
        QFETCH(QString, reasonStart);
        const QString name = fullTicket ? QStringLiteral("zuhe") : QStringLiteral("zuheR");
        TestHome home;
        QStringList before;
        {
            // The inner block destroys the first store before the second one opens the folder, so
            // the reload has to rely on what was written to disk.
            CombinationStore store(home.path());
            // Nine reds give 84 tickets; with two blues a full table has 168 rows.
            CombinationGeneration generated = MultiPickGenerator::generate(
                fullTicket ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly(),
                {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2});
            CombinationLease lease = store.replace(name, generated.table);
            QVERIFY(!lease.isNull());
            takeStep(renderer, lease.table());
            const ReasonLog &log = lease.table().reasons();
            bool taken = false;
            // Ids run from 1, as 0 means no step. The search makes sure the step went through the
            // renderer under test, since a fixed text could look the same.
            for (int id = 1; id <= log.stepCount(); ++id)
                taken = taken || log.step(ReasonLog::StepId(id)).renderer == renderer;
            QVERIFY(taken);
            // The texts are collected while the lease is still held. Commit, release and flush
            // then follow in this order, and flush has to return an empty list before the store
            // goes away.
            before = reasonsOf(lease.table());
            QVERIFY(lease.commitStep());
            lease.release();
            QCOMPARE(store.flush(), QStringList());
        }
        const auto marked = std::count_if(before.cbegin(), before.cend(),
                                          [&](const QString &reason) { return reason.startsWith(reasonStart); });
        // Without a row that carries the expected reason, two equal lists of blank texts would
        // pass the comparison below.
        QVERIFY(marked > 0);

        CombinationStore fresh(home.path());
        const std::shared_ptr<const CombinationTable> read = fresh.read(name);
        QVERIFY2(read, qPrintable(fresh.errorString()));
        QCOMPARE(reasonsOf(*read), before);
    }
};

QTEST_GUILESS_MAIN(TestReasonRenderers)
#include "TestReasonRenderers.moc"
