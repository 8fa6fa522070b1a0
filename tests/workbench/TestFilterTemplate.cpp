#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "support/FilterTestTickets.h"
#include "support/TestHome.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateReplay.h"
#include "workbench/templates/TemplateSentences.h"
#include "workbench/templates/TemplateStepCodes.h"
#include "workbench/templates/TemplateStore.h"

#include <QDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TemplateStep)

namespace {

const WorkbenchForm &form(const char *name)
{
    return *WorkbenchForm::find(QString::fromLatin1(name));
}

// A step with its values: {column, value} pairs after the code.
TemplateStep step(int idx, int code, std::initializer_list<std::pair<const char *, QVariant>> values = {})
{
    TemplateStep s = TemplateStep::ofCode(code);
    s.idx = idx;
    for (const auto &[column, value] : values)
        s.set(QString::fromLatin1(column), value);
    return s;
}

TemplateStep numbersStep(int idx, int code, const QVariant &count, const QList<int> &numbers,
                         const QVariant &groupSize = {})
{
    TemplateStep s = step(idx, code, {{"sknum", count}});
    for (int slot = 0; slot < 10; ++slot)
        s.set(QStringLiteral("sk%1").arg(slot), slot < numbers.size() ? numbers.at(slot) : 0);
    if (groupSize.isValid())
        s.set(QStringLiteral("skzu"), groupSize);
    return s;
}

// The multi-pick table of the reds 1..15 (and the blues 1 and 2).
std::shared_ptr<CombinationTable> multiPickTable(bool withBlue)
{
    return MultiPickGenerator::generate(ballSetOf(withBlue), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {1, 2}).table;
}

// The panel of a zone filter "12~22区间" at 0..1, "保留" and "逻辑和".
PanelValues zonePanel()
{
    PanelValues panel;
    panel.setOption(QStringLiteral("Option1(0)"), true);
    panel.setOption(QStringLiteral("Option37(0)"), true);
    panel.setOption(QStringLiteral("Option36"), false);
    panel.setText(QStringLiteral("Text9(0)"), QStringLiteral("0"));
    panel.setText(QStringLiteral("Text9(1)"), QStringLiteral("1"));
    panel.setText(QStringLiteral("TxtRc(1)"), QStringLiteral("10"));
    panel.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("0"));
    panel.setCheck(QStringLiteral("Check3"), 1);
    panel.setCheck(QStringLiteral("Check1(7)"), 1);
    for (int k = 1; k <= 7; ++k) {
        panel.setCheck(QStringLiteral("Check2(%1)").arg(2 * k + 2), 1);
        panel.setCheck(QStringLiteral("Check2(%1)").arg(2 * k + 3), 1);
        panel.setCheck(QStringLiteral("ChkBt(%1)").arg(k), 1);
    }
    return panel;
}

} // namespace

// The filter template as tables: the store of `moban`, the step codes of the
// two ball sets, the browser's sentences, the integrated step's restore and
// the replay as one unit.
class TestFilterTemplate : public QObject
{
    Q_OBJECT

private slots:
    // ---- the store ---------------------------------------------------------------------

    void storeKeepsIdxOneToN_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::newRow("full") << false;
        QTest::newRow("red") << true;
    }

    void storeKeepsIdxOneToN()
    {
        QFETCH(bool, redOnly);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        const QString profile = QStringLiteral("模板库");
        QDir().mkpath(ProgramFolder::profileFolder(profile));
        WorkbenchDatabase database(profile, redOnly ? DatabaseKind::WorkbenchRedOnly : DatabaseKind::Workbench);
        QVERIFY(database.open().ready());
        TemplateStore store(database.connection());

        QCOMPARE(store.count(), 0);
        QVERIFY(!store.deleteLast());
        QVERIFY(!store.step(1));
        // Appended whole: the code and every value in one row.
        QCOMPARE(store.append(numbersStep(0, 10, QStringLiteral("3"), {12, 5, 30})), 1);
        QCOMPARE(store.append(TemplateStep::ofCode(2)), 2);
        // A value is a value, whatever its text.
        const QString odd = QStringLiteral("1'); DELETE FROM [moban]; --");
        QCOMPARE(store.append(step(0, 4, {{"sknum", odd}})), 3);
        QCOMPARE(store.count(), 3);
        const QList<TemplateStep> steps = store.steps();
        QCOMPARE(steps.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(steps.at(i).idx, i + 1);
        QCOMPARE(steps.at(0).code(), std::optional<int>(10));
        QCOMPARE(steps.at(0).value("sknum").toString(), QStringLiteral("3"));
        QCOMPARE(steps.at(0).enteredNumber(0), 12);
        QCOMPARE(steps.at(0).enteredNumber(1), 5);
        QCOMPARE(steps.at(0).enteredNumber(2), 30);
        QCOMPARE(steps.at(0).enteredNumber(3), 0);
        QVERIFY(steps.at(1).value("sknum").isNull());
        QCOMPARE(steps.at(2).value("sknum").toString(), odd);
        QVERIFY(!steps.at(2).number("sknum"));

        // Deleting the last and appending again: Idx 3 once more.
        QVERIFY(store.deleteLast());
        QCOMPARE(store.count(), 2);
        QVERIFY(!store.step(3));
        QCOMPARE(store.append(TemplateStep::ofCode(1)), 3);
        QCOMPARE(store.step(3)->code(), std::optional<int>(1));
        // A column the table lacks is left out; the rest arrives.
        QCOMPARE(store.append(step(0, 15, {{"noSuchColumn", 1}, {"skdan", QStringLiteral("3 7")}})), 4);
        QCOMPARE(store.step(4)->bankers(), (QList<int>{3, 7}));

        store.clear();
        QCOMPARE(store.count(), 0);
        QCOMPARE(store.append(TemplateStep::ofCode(0)), 1);
    }

    // ---- codes and sentences -----------------------------------------------------------

    void codesPerBallSet()
    {
        QList<int> full, red;
        for (const TemplateStepCode &c : TemplateStepCodes::of(false))
            full << c.code;
        for (const TemplateStepCode &c : TemplateStepCodes::of(true))
            red << c.code;
        QCOMPARE(full, (QList<int>{0, 1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}));
        QCOMPARE(red, (QList<int>{0, 1, 2, 4, 5, 6, 10, 11, 12, 13, 14, 15}));
        // Code 15 is not in the two number-group template windows.
        for (const WorkbenchForm &f : WorkbenchForm::all())
            QCOMPARE(TemplateStepCodes::find(f, 15) != nullptr, f.source != WorkbenchSource::GroupTemplate);
        for (int code : {3, 8, 9, -1, 16, 32767})
            QVERIFY(!TemplateStepCodes::find(form("GAgan"), code));
        QVERIFY(TemplateStepCodes::find(form("GAgan"), 7));
        QVERIFY(!TemplateStepCodes::find(form("GAganR"), 7));
        QCOMPARE(TemplateStepCodes::find(form("GAgan"), 13)->control, QStringLiteral("Option35"));
        QCOMPARE(TemplateStepCodes::find(form("GAganR"), 13)->control, QStringLiteral("Option31"));
        QCOMPARE(TemplateStepCodes::find(form("GAganR"), 14)->control, QStringLiteral("Option30"));
    }

    void sentences_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<TemplateStep>("step");
        QTest::addColumn<QString>("sentence");
        const QString code0 = QStringLiteral("使用“多参数整合过滤”功能，参数设置详见参数设置列表");
        for (const char *name : {"GAgan", "GAganR", "GAganZhMb", "GAganRMb"})
            QTest::addRow("%s 0", name) << name << step(3, 0) << QStringLiteral("模板过滤第3步，") + code0;
        QTest::newRow("full 1") << "GAgan" << step(1, 1) << "模板过滤第1步，使用“上一步过滤反选”按钮功能";
        QTest::newRow("red 1") << "GAganR" << step(1, 1) << "模板过滤第1步，使用“上次过滤反选”按钮功能";
        QTest::newRow("full 2") << "GAgan" << step(2, 2) << "模板过滤第2步，使用“全部组号反选”按钮功能";
        QTest::newRow("red 2") << "GAganR" << step(2, 2) << "模板过滤第2步，使用“全部反选”按钮功能";
        const QList<std::tuple<int, const char *, const char *>> history = {
            {4, "历史同7过滤", "历史同6号过滤"}, {5, "历史同6过滤", "历史同5号过滤"}, {6, "历史同5过滤", "历史同4号过滤"}};
        for (const auto &[code, full, red] : history) {
            QTest::addRow("full %d", code) << "GAgan" << step(1, code, {{"sknum", QStringLiteral("30")}})
                                           << QStringLiteral("模板过滤第1步，使用“%1”单选按钮功能，检索期数为：30").arg(QString::fromUtf8(full));
            QTest::addRow("red %d", code) << "GAganR" << step(2, code, {{"sknum", QStringLiteral("30")}})
                                          << QStringLiteral("模板过滤第2步，使用“%1”单选按钮功能，检索期数为：30").arg(QString::fromUtf8(red));
        }
        QTest::newRow("full 7") << "GAgan" << step(1, 7, {{"sknum", QStringLiteral("8")}})
                                << "模板过滤第1步，使用“历史同4过滤”单选按钮功能，检索期数为：8";
        const QList<std::pair<int, const char *>> relation = {{10, "相克号过滤"}, {11, "相生号过滤"}, {12, "保留号过滤"}};
        for (const char *name : {"GAgan", "GAganR"})
            for (const auto &[code, caption] : relation)
                QTest::addRow("%s %d", name, code)
                    << name << numbersStep(4, code, QStringLiteral("3"), {12, 5, 30})
                    << QStringLiteral("模板过滤第4步，使用“%1”单选按钮功能，总个数为：3，分别为：12，5，30。").arg(QString::fromUtf8(caption));
        QTest::newRow("one number") << "GAgan" << numbersStep(1, 12, QStringLiteral("1"), {7})
                                    << "模板过滤第1步，使用“保留号过滤”单选按钮功能，总个数为：1，分别为：7。";
        QTest::newRow("full 13") << "GAgan" << numbersStep(3, 13, QStringLiteral("3"), {5, 12, 20}, 2)
                                 << "模板过滤第3步，使用“相克分组过滤”单选按钮功能，总个数为：3，分别为：5，12，20。分为：2个一组";
        QTest::newRow("red 13") << "GAganR" << numbersStep(3, 13, QStringLiteral("3"), {5, 12, 20}, 2)
                                << "模板过滤第3步，使用“相克号分组过滤”单选按钮功能，总个数为：3，分别为：5，12，20。分为：2个一组";
        QTest::newRow("full 14") << "GAgan" << numbersStep(5, 14, QStringLiteral("2"), {1, 33}, 1)
                                 << "模板过滤第5步，使用“保留分组过滤”单选按钮功能，总个数为：2，分别为：1，33。分为：1个一组";
        QTest::newRow("red 14") << "GAganR" << numbersStep(5, 14, QStringLiteral("2"), {1, 33}, 1)
                                << "模板过滤第5步，使用“保留号分组过滤”单选按钮功能，总个数为：2，分别为：1，33。分为：1个一组";
        // K = 0 lists nothing and closes nothing; K > 10 lists the ten slots.
        QTest::newRow("K 0") << "GAgan" << numbersStep(1, 13, QStringLiteral("0"), {}, 2)
                             << "模板过滤第1步，使用“相克分组过滤”单选按钮功能，总个数为：0，分别为：";
        QTest::newRow("K 12") << "GAgan" << numbersStep(1, 14, QStringLiteral("12"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2)
                              << "模板过滤第1步，使用“保留分组过滤”单选按钮功能，总个数为：12，分别为：1，2，3，4，5，6，7，8，9，10，";
        for (const char *name : {"GAgan", "GAganR", "GAganRead"})
            QTest::addRow("%s 15", name) << name << step(6, 15)
                                         << QStringLiteral("模板过滤第6步，使用“组合模版同号滤”单选按钮功能");
        // Codes without a command here read neutrally.
        QTest::newRow("ZhMb 15") << "GAganZhMb" << step(6, 15) << "模板过滤第6步，代码15不是本窗口的过滤功能";
        QTest::newRow("red 7") << "GAganR" << step(2, 7) << "模板过滤第2步，代码7不是本窗口的过滤功能";
        for (int code : {3, 8, 9, -1, 16})
            QTest::addRow("code %d", code) << "GAgan" << step(1, code)
                                           << QStringLiteral("模板过滤第1步，代码%1不是本窗口的过滤功能").arg(code);
        QTest::newRow("no code") << "GAgan" << step(1, 0, {{"intCmdnb", QVariant()}})
                                 << "模板过滤第1步，代码不是本窗口的过滤功能";
    }

    void sentences()
    {
        QFETCH(QString, form);
        QFETCH(TemplateStep, step);
        QFETCH(QString, sentence);
        QCOMPARE(TemplateSentences::of(step, *WorkbenchForm::find(form)), sentence);
    }

    void sentenceReadsTheControlsCaption()
    {
        const auto captions = [](const QString &control) {
            if (control == QLatin1String("Command3"))
                return QStringLiteral("反选(&R)");
            return control == QLatin1String("Command2") ? QStringLiteral("A && B反&选") : QString();
        };
        // The caption is quoted without its Alt letter; a written ampersand stays.
        QCOMPARE(TemplateSentences::of(step(1, 1), form("GAgan"), captions),
                 QStringLiteral("模板过滤第1步，使用“反选”按钮功能"));
        QCOMPARE(TemplateSentences::of(step(1, 2), form("GAgan"), captions),
                 QStringLiteral("模板过滤第1步，使用“A & B反选”按钮功能"));
    }

    // ---- the integrated step's restore ---------------------------------------------------

    void integratedStepRestores()
    {
        for (bool redOnly : {false, true}) {
            PanelValues recorded = zonePanel();
            recorded.setOption(QStringLiteral("Option1(0)"), false);
            recorded.setOption(QStringLiteral("Option1(1)"), true);
            recorded.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("7"));
            recorded.setCheck(QStringLiteral("Check2(5)"), 0);
            recorded.setCheck(QStringLiteral("Check1(2)"), 2);
            TemplateStep s = IntegratedStep::record(recorded, redOnly);

            PanelValues other;
            other.setOption(QStringLiteral("Option1(0)"), true);
            other.setOption(QStringLiteral("Option37(0)"), false);
            other.setOption(QStringLiteral("Option37(1)"), true);
            other.setCheck(QStringLiteral("Check1(2)"), 1);
            other.setCheck(QStringLiteral("Check1(5)"), 1);
            other.setText(QStringLiteral("Text9(0)"), QStringLiteral("9"));
            const PanelValues back = IntegratedStep::restored(other, s, redOnly);
            QVERIFY(!back.keep());
            QVERIFY(back.option(QStringLiteral("Option1(1)")));
            QVERIFY(back.logicalAnd());
            QVERIFY(!back.option(QStringLiteral("Option37(1)")));
            QCOMPARE(back.text(QStringLiteral("Text9(0)")), QStringLiteral("0"));
            // The recorded count of misses, not a recount.
            QCOMPARE(back.text(QStringLiteral("TxtRc(0)")), QStringLiteral("7"));
            QCOMPARE(back.check(QStringLiteral("Check1(7)")), 1);
            QCOMPARE(back.check(QStringLiteral("Check1(5)")), 0);
            // A greyed tick (2) restores cleared; odd/even flags: 0 clears, any other ticks.
            QCOMPARE(back.check(QStringLiteral("Check1(2)")), 0);
            QCOMPARE(back.check(QStringLiteral("Check2(4)")), 1);
            QCOMPARE(back.check(QStringLiteral("Check2(5)")), 0);

            // A column without a value leaves its control.
            s.set(QStringLiteral("chk7"), QVariant());
            s.set(QStringLiteral("RCcount"), QVariant());
            const PanelValues kept = IntegratedStep::restored(other, s, redOnly);
            QCOMPARE(kept.check(QStringLiteral("Check1(7)")), 0);
            QVERIFY(!kept.contains(QStringLiteral("TxtRc(0)")));
        }
        // Full-ticket steps keep "自定区间" and the value list of "奇数之和".
        PanelValues lists = zonePanel();
        lists.setOption(QStringLiteral("Option36"), true);
        lists.setText(QStringLiteral("Text27(3)"), QStringLiteral("60 61"));
        lists.setCheck(QStringLiteral("Check1(31)"), 1);
        const TemplateStep s = IntegratedStep::record(lists, false);
        QCOMPARE(s.value("tx27").toString(), QStringLiteral("60 61"));
        QCOMPARE(s.value("chk31").toInt(), 1);
        const PanelValues back = IntegratedStep::restored(PanelValues(), s, false);
        QVERIFY(back.listMode());
        QCOMPARE(back.text(QStringLiteral("Text27(3)")), QStringLiteral("60 61"));
        QCOMPARE(back.check(QStringLiteral("Check1(31)")), 1);
    }

    // ---- replay ------------------------------------------------------------------------

    void refusedStepsChangeNothing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<TemplateStep>("bad");
        QTest::addColumn<QString>("code");
        for (int code : {3, 8, 9, -1, 16})
            QTest::addRow("code %d", code) << "GAgan" << step(0, code) << QString::number(code);
        QTest::newRow("red 7") << "GAganR" << step(0, 7, {{"sknum", 5}}) << "7";
        QTest::newRow("15 in GAganZhMb") << "GAganZhMb" << step(0, 15) << "15";
        QTest::newRow("15 in GAganZhMbR") << "GAganZhMbR" << step(0, 15) << "15";
        QTest::newRow("no code") << "GAgan" << step(0, 0, {{"intCmdnb", QVariant()}}) << "";
        QTest::newRow("code no number") << "GAgan" << step(0, 0, {{"intCmdnb", QStringLiteral("x")}}) << "x";
        QTest::newRow("code stored as bytes") << "GAgan" << step(0, 0, {{"intCmdnb", QByteArray("\0\xFF", 2)}})
                                              << TemplateStep::UnreadableCode;
        QTest::newRow("code with a control character")
            << "GAgan" << step(0, 0, {{"intCmdnb", QStringLiteral("1\u0000")}}) << TemplateStep::UnreadableCode;
        // Runners registered for 10 and 13 here; their counts must be numbers.
        QTest::newRow("10 without a count") << "GAgan" << numbersStep(0, 10, QVariant(), {1, 2}) << "10";
        QTest::newRow("10 count no number") << "GAgan" << numbersStep(0, 10, QStringLiteral("三"), {1, 2}) << "10";
        QTest::newRow("13 without a group size") << "GAgan" << numbersStep(0, 13, QStringLiteral("2"), {1, 2}) << "13";
        QTest::newRow("13 group size no number")
            << "GAgan" << numbersStep(0, 13, QStringLiteral("2"), {1, 2}, QStringLiteral("a")) << "13";
        // No runner: a filter this window does not run.
        QTest::newRow("11 not here") << "GAgan" << numbersStep(0, 11, QStringLiteral("2"), {1, 2}) << "11";
        // A tick of a filter the ball set does not run.
        QTest::newRow("tick without filter") << "GAganR" << step(0, 0, {{"chk7", 1}, {"chk31", 1}}) << "0";
    }

    void refusedStepsChangeNothing()
    {
        QFETCH(QString, form);
        QFETCH(TemplateStep, bad);
        QFETCH(QString, code);
        const WorkbenchForm &f = *WorkbenchForm::find(form);
        std::shared_ptr<CombinationTable> table = multiPickTable(f.ballSet.hasBlue);
        CombinationCommands::invertAll(*table);
        const CombinationTable before = *table;

        int ran = 0;
        TemplateReplay::Runners runners = TemplateReplay::basicRunners();
        const auto counting = [&ran](CombinationTable &, const TemplateStep &) { ++ran; };
        runners.insert(0, {counting, TemplateReplay::integratedTicksKnown(ParameterRegistry::of(f.ballSet),
                                                                         FilterRegistry::instance())});
        runners.insert(10, {counting, {}});
        runners.insert(13, {counting, {}});
        const QList<TemplateStep> steps = {step(1, 2), step(2, 0, {{"chk7", 1}}), bad, step(4, 1)};
        const TemplateReplay::Outcome outcome = TemplateReplay::run(*table, steps, f, runners);
        QVERIFY(outcome.refused);
        QCOMPARE(outcome.stepsRun, 0);
        QCOMPARE(ran, 0);
        QCOMPARE(outcome.message, QStringLiteral("模板第3步（代码%1）无法在本窗口执行，模板未运行。").arg(code));
        QVERIFY(table->sameContent(before));
    }

    void failingStepPutsTheTableBack()
    {
        std::shared_ptr<CombinationTable> table = multiPickTable(true);
        const FilterContext context = sampleContext(true);
        IntegratedFilter::run(*table, zonePanel(), context);
        const CombinationTable before = *table;

        TemplateReplay::Runners runners = TemplateReplay::basicRunners();
        runners.insert(0, {[&](CombinationTable &t, const TemplateStep &s) {
                               IntegratedFilter::run(t, IntegratedStep::restored(zonePanel(), s, false), context);
                           },
                           {}});
        // The third step fails after it marked rows.
        runners.insert(1, {[](CombinationTable &t, const TemplateStep &) {
                               CombinationCommands::invertLastStep(t);
                               throw TemplateStepError("磁盘已满");
                           },
                           {}});
        const QList<TemplateStep> steps = {step(1, 2), IntegratedStep::record(zonePanel(), false), step(3, 1), step(4, 2)};
        const TemplateReplay::Outcome outcome = TemplateReplay::run(*table, steps, form("GAgan"), runners);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.stepsRun, 2);
        QVERIFY(outcome.message.startsWith(QStringLiteral("模板第3步（代码1）执行失败")));
        QVERIFY(outcome.message.contains(QStringLiteral("磁盘已满")));
        QVERIFY(table->sameContent(before));
    }

    void replayEqualsTheStepsByHand()
    {
        for (bool withBlue : {true, false}) {
            const WorkbenchForm &f = form(withBlue ? "GAgan" : "GAganR");
            const FilterContext context = sampleContext(withBlue);
            std::shared_ptr<CombinationTable> replayed = multiPickTable(withBlue);
            std::shared_ptr<CombinationTable> byHand = multiPickTable(withBlue);
            PanelValues panel = zonePanel();
            // A recorded tolerance count the recount would not give.
            panel.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("1"));
            const TemplateStep integrated = IntegratedStep::record(panel, !withBlue);

            // The panel at replay time: other bounds and another count of
            // misses; what the step holds is what runs.
            PanelValues shown = zonePanel();
            shown.setText(QStringLiteral("TxtRc(0)"), QStringLiteral("5"));
            shown.setText(QStringLiteral("Text9(1)"), QStringLiteral("4"));
            TemplateReplay::Runners runners = TemplateReplay::basicRunners();
            runners.insert(0, {[&](CombinationTable &t, const TemplateStep &s) {
                                   IntegratedFilter::run(t, IntegratedStep::restored(shown, s, !withBlue), context);
                               },
                               {}});
            // Twice applies twice: no reset before.
            const QList<TemplateStep> steps = {integrated, step(2, 2), step(3, 1), step(4, 2)};
            for (int run = 0; run < 2; ++run) {
                const TemplateReplay::Outcome outcome = TemplateReplay::run(*replayed, steps, f, runners);
                QVERIFY(outcome.ranWhole());
                QCOMPARE(outcome.stepsRun, 4);
                QVERIFY(outcome.message.isEmpty());

                IntegratedFilter::run(*byHand, panel, context);
                CombinationCommands::invertAll(*byHand);
                CombinationCommands::invertLastStep(*byHand);
                CombinationCommands::invertAll(*byHand);
                QVERIFY(replayed->sameContent(*byHand));
                // The steps did something.
                QVERIFY(replayed->unslt().count() > 0);
            }
        }
        // An empty template changes nothing and says nothing.
        std::shared_ptr<CombinationTable> table = multiPickTable(true);
        const CombinationTable before = *table;
        const TemplateReplay::Outcome outcome = TemplateReplay::run(*table, {}, form("GAgan"), TemplateReplay::basicRunners());
        QVERIFY(outcome.ranWhole() && outcome.message.isEmpty());
        QVERIFY(table->sameContent(before));
    }
};

QTEST_MAIN(TestFilterTemplate)
#include "TestFilterTemplate.moc"
