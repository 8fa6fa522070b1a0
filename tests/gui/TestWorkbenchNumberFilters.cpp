/*
 * Checks the number filters by queuing scripted dialog answers, clicking an option, and comparing
 * the caption total, exclusion marks, reasons and recorded steps with counts worked out by plain
 * loops over the same table. Answers have to be queued before the click, because the dialogs
 * consume them while it is handled. The tests share one main-window fixture but open their own
 * workbench windows. The scripted dialogs are cleared before each test, and again between steps so
 * that indexes into the shown dialogs start at 0. A filter works on what earlier steps left, so a
 * test clicks undo where its next expected count starts from the full table.
 */
#include "app/AppSession.h"
#include "data/Database.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModelContents.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/NumberFilterCommands.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/NumberFilters.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <bit>
#include <memory>

using namespace WorkbenchTestWindows;

namespace {

// Reads the total a user sees rather than asking the table, so a filter that marks rows without
// refreshing the caption fails the comparison.
qint64 shownCount(const WorkbenchWindow &workbench)
{
    const QString caption = workbench.windowTitle();
    const qsizetype at = caption.lastIndexOf(QStringLiteral("合计："));
    // Skips the three characters of the label and drops the closing 注: "合计：168注" gives "168注",
    // then "168", then 168.
    return caption.mid(at + 3).chopped(1).toLongLong();
}


// How many rows hold at least `least` of the numbers among their reds.
qint64 rowsHolding(const CombinationTable &table, const QList<int> &numbers, int least)
{
    // Goes over the whole table whatever rows are marked out, so the result can be compared with a
    // filter's effect only when that filter started from all rows, or when the marks are allowed
    // for. For {6, 7, 8} with `least` 2, a row with 6 and 8 counts and a row with 7 alone does
    // not. The blue ball is not looked at.
    qint64 count = 0;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        int held = 0;
        for (int number : numbers)
            for (int fig = 1; fig <= table.ballSet().redCount; ++fig)
                if (table.fig(row, fig) == number) {
                    ++held;
                    // A number counts once per row, so `held` cannot exceed the size of the list.
                    break;
                }
        count += held >= least ? 1 : 0;
    }
    return count;
}

// The best share of every row with the newest `searched` draws, row by draw.
QList<int> plainShares(const CombinationTable &table, const std::vector<NumberFilters::Draw> &draws, int searched)
{
    // Recomputes by brute force what the history filters store per row, giving one entry per table
    // row in table order. `searched` must not exceed the number of draws, or the index would fall
    // below 0.
    QList<int> shares;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        int best = 0;
        // The newest draws stand at the end of the vector, so the walk goes backwards: with 100
        // draws and 10 searched, d runs from 99 down to 90.
        for (int d = int(draws.size()) - 1; d >= int(draws.size()) - searched; --d) {
            int share = 0;
            for (int fig = 1; fig <= 6; ++fig)
                for (int red : draws[size_t(d)].reds)
                    share += table.fig(row, fig) == red ? 1 : 0;
            // A matching blue adds one to the share, so three common reds and the blue make 4, the
            // same as four common reds. Red-only tables have no seventh figure and skip this.
            if (table.ballSet().hasBlue && table.fig(row, 7) == draws[size_t(d)].blue)
                ++share;
            best = std::max(best, share);
        }
        shares << best;
    }
    return shares;
}

} // namespace

// The options of "红球超级过滤" / "超级过滤" driven through the real windows:
// their dialogs, template steps, grids, captions and reasons.
class TestWorkbenchNumberFilters : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in cleanupTestCase; the helpers below dereference it
    // without a check, so they may be called only between those two.
    std::unique_ptr<MainWindowFixture> m_fixture;

    ScriptedDialogs &dialogs() { return m_fixture->dialogs(); }
    CombinationStore &store() { return launcher(*m_fixture).services().store; }

    // Clicks the option with real mouse events. A failed QVERIFY2 here leaves only this helper:
    // the calling test runs on with the failure recorded.
    void press(WorkbenchWindow &workbench, const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        auto *option = qobject_cast<QRadioButton *>(workbench.control(name));
        QVERIFY2(option && option->isEnabled(), qPrintable(name));
        // The click lands 8 pixels from the left edge, on the circle, because the middle of a wide
        // option can lie beyond its caption and would not be taken.
        QTest::mouseClick(option, button, {}, QPoint(8, option->height() / 2));
    }

    // Queues the texts in the order in which the dialogs will ask for them. Message and popup
    // answers are queued separately by the tests.
    void answers(const QStringList &texts)
    {
        for (const QString &text : texts)
            dialogs().answerInput(text);
    }

    static void undo(WorkbenchWindow &workbench)
    {
        qobject_cast<QPushButton *>(workbench.control(QStringLiteral("cmdRetn")))->click();
    }

    // Returns the recorded step with the highest Idx as a map from column name to value, or an
    // empty map when no step is recorded.
    static QVariantMap lastStep(WorkbenchWindow &workbench)
    {
        Statement query = workbench.database().connection().prepare(
            QStringLiteral("SELECT * FROM [moban] ORDER BY [Idx] DESC LIMIT 1"));
        QVariantMap row;
        if (query.step())
            for (int c = 0; c < query.columnCount(); ++c)
                row.insert(query.columnName(c), query.valueAt(c));
        return row;
    }

    // Taken before and after a right press to tell whether a step was recorded.
    static int stepCount(WorkbenchWindow &workbench)
    {
        return workbench.database().connection().scalar(QStringLiteral("SELECT COUNT(*) FROM [moban]")).toInt();
    }

private slots:
    // Runs once before the tests; if the history cannot be opened, Qt Test runs none of them.
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("号码过滤"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs before each test function, so answers left over from a failed test cannot be consumed
    // by the next one.
    void init() { dialogs().clear(); }

    void frameOfEachBallSet()
    {
        std::unique_ptr<WorkbenchWindow> full = openGenerated(*m_fixture, QStringLiteral("GAgan"));
        QVERIFY(full);
        QCOMPARE(full->control(QStringLiteral("Frame3"))->property("title").toString(), QStringLiteral("红球超级过滤"));
        for (const char *name : {"Option25(0)", "Option25(1)", "Option25(2)", "Option43", "Option35", "Option44",
                                 "Option27", "Option28", "Option26", "Optio37"})
        {
            // The names stand for these filters alone: no parameter row of the panel shares them.
            QVERIFY2(full->control(QString::fromLatin1(name))->isEnabled(), name);
            QCOMPARE(full->control(QString::fromLatin1(name))->parentWidget(), full->control(QStringLiteral("Frame3")));
            // Exactly one widget may carry the name; with two, a lookup by name could return the
            // wrong one and a click would reach another filter.
            QCOMPARE(full->findChildren<QWidget *>(QString::fromLatin1(name)).size(), 1);
        }
        full->resize(1400, 900);
        // The picture is for looking at; its result takes no part in the verdict.
        Screenshots::save(*full, QStringLiteral("GAgan-Frame3.png"));
        std::unique_ptr<WorkbenchWindow> red = openGenerated(*m_fixture, QStringLiteral("GAganR"));
        QVERIFY(red);
        QCOMPARE(red->control(QStringLiteral("Frame3"))->property("title").toString(), QStringLiteral("超级过滤"));
        for (const char *name : {"Option30", "Option31", "Option27", "Option28", "Option26", "Option43"})
        {
            QVERIFY2(red->control(QString::fromLatin1(name))->isEnabled(), name);
            QCOMPARE(red->findChildren<QWidget *>(QString::fromLatin1(name)).size(), 1);
        }
        QVERIFY(!red->control(QStringLiteral("Optio37")));
        // In the group-template windows Option43 is not this filter.
        WorkbenchWindow zhmb(*WorkbenchForm::find(QStringLiteral("GAganZhMbR")), launcher(*m_fixture).services(),
                             m_fixture->window());
        // The search starts at Frame3, so an Option43 elsewhere in the window does not matter. The
        // window is only constructed, neither initialized nor shown, which is enough for its frame
        // to exist.
        QVERIFY(!zhmb.control(QStringLiteral("Frame3"))->findChild<QWidget *>(QStringLiteral("Option43")));
        red->resize(1400, 900);
        Screenshots::save(*red, QStringLiteral("GAganR-Frame3.png"));
    }

    void fullTicketRelationGroupAndHistory()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openGenerated(*m_fixture, QStringLiteral("GAgan"));
        QVERIFY(workbench);
        const CombinationTable &table = workbench->lease().table();
        // Two rows for each of the 84 red choices.
        QCOMPARE(shownCount(*workbench), qint64(168));

        // 相克号过滤 with 7 then 6: the rows holding both go.
        answers({"2", "7", "6"});
        // The first answer is the count 2, the others are the numbers. They are given as 7, 6,
        // while the reason checked below lists them as 06, 07.
        press(*workbench, QStringLiteral("Option25(0)"));
        QCOMPARE(shownCount(*workbench), 168 - rowsHolding(table, {6, 7}, 2));
        // The first row marked out; it must exist here, since its reason is read next.
        const qint64 out = table.unslt().nextSet(0);
        QCOMPARE(table.fliter(out), QStringLiteral("相克号过滤*06**07*"));
        // The option of the filter just applied is shown in blue.
        QCOMPARE(qobject_cast<QRadioButton *>(workbench->control("Option25(0)"))->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
        QCOMPARE(dialogs().shown().at(0).title, QStringLiteral("相生/相克个数"));
        QCOMPARE(dialogs().shown().at(0).proposal, QStringLiteral("2"));
        QCOMPARE(dialogs().shown().at(1).text, QStringLiteral("请输入红1个相克数"));
        // Without this the next expected count, again taken from 168, would be wrong.
        undo(*workbench);
        QCOMPARE(shownCount(*workbench), qint64(168));

        // 相克分组过滤: 6 7 8, two to a group, no banker.
        dialogs().clear();
        // Total 3, group size 2, the numbers 6, 7 and 8, then 0 bankers.
        answers({"3", "2", "6", "7", "8", "0"});
        press(*workbench, QStringLiteral("Option35"));
        // A group is any two of the three numbers, so a row goes as soon as it holds two of them:
        // 6 and 8 are enough.
        QCOMPARE(shownCount(*workbench), 168 - rowsHolding(table, {6, 7, 8}, 2));
        QCOMPARE(table.fliter(table.unslt().nextSet(0)), QStringLiteral("相克分组过滤 6 7 8  2个一组"));

        // Every row with its reasons.
        QTest::mouseClick(workbench->control("optZzuhe(1)"), Qt::LeftButton);
        const SurvivorGridModel &model = *workbench->gridModel();
        QCOMPARE(model.rowCount(), 168);
        // With every row on view the grid row equals the table row, so the first marked-out table
        // row can index the model directly. The reason is in the last column.
        QCOMPARE(model.data(model.index(int(table.unslt().nextSet(0)), model.columnCount() - 1)).toString(),
                 QStringLiteral("相克分组过滤 6 7 8  2个一组"));
        undo(*workbench);

        // 历史同4过滤 over every draw: the best share in an untitled ninth column.
        dialogs().clear();
        // A dismissed dialog must leave all rows in, although it proposes the full draw count.
        dialogs().answerInput(std::nullopt);
        press(*workbench, QStringLiteral("Optio37"));
        QCOMPARE(dialogs().shown().at(0).title, QStringLiteral("历史过滤"));
        QCOMPARE(dialogs().shown().at(0).proposal, QString::number(m_fixture->session().history().drawCount()));
        QCOMPARE(shownCount(*workbench), qint64(168));
        dialogs().clear();
        dialogs().answerInput(QString::number(m_fixture->session().history().drawCount()));
        press(*workbench, QStringLiteral("Optio37"));
        const std::vector<NumberFilters::Draw> draws = NumberFilters::drawsOf(m_fixture->session().history());
        const QList<int> shares = plainShares(table, draws, int(draws.size()));
        // Rows whose best share is 3 or less stay; a share of 4 or more puts them out.
        QCOMPARE(shownCount(*workbench), qint64(std::count_if(shares.begin(), shares.end(), [](int s) { return s < 4; })));
        // The share is stored for every row, including the rows this filter puts out.
        for (qint64 row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.canshu().raw(row), shares.at(int(row)));
        QCOMPARE(workbench->gridModel()->columnCount(), 9);
        // Whether a row goes depends on the history, so the reason is checked only if there is
        // one; nextSet gives a negative number when no row is marked.
        if (const qint64 first = table.unslt().nextSet(0); first >= 0)
            QVERIFY(table.fliter(first).startsWith(QStringLiteral("历史同4过滤 检索前 %1 期").arg(draws.size())));
        workbench->resize(1400, 900);
        Screenshots::save(*workbench, QStringLiteral("GAgan-history.png"));
        undo(*workbench);
        QCOMPARE(shownCount(*workbench), qint64(168));
    }

    void templateExclusionAndRecordedSteps()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openGenerated(*m_fixture, QStringLiteral("GAgan"));
        QVERIFY(workbench);
        // The survivors of 保留号过滤 6 go into the number-group template.
        answers({"1", "6"});
        press(*workbench, QStringLiteral("Option25(2)"));
        const qint64 kept = shownCount(*workbench);
        // Adding the survivors to the template brings up a message, so its answer has to be ready
        // before the button is clicked.
        dialogs().answerMessage(Dialogs::Ok);
        qobject_cast<QPushButton *>(workbench->control("cmdAdmb"))->click();
        // Undo brings the rows back but leaves the template filled. The exclusion below therefore
        // starts from 168 rows and removes exactly the `kept` tickets stored there.
        undo(*workbench);
        QCOMPARE(shownCount(*workbench), qint64(168));
        press(*workbench, QStringLiteral("Option43"));
        QCOMPARE(shownCount(*workbench), 168 - kept);
        QCOMPARE(workbench->windowTitle(),
                 QStringLiteral("复选组合情况排列总表（每页至多显示10000注）   合计：%1注").arg(168 - kept));
        QCOMPARE(headers(*workbench->gridModel()),
                 (QStringList{"号码索引", "红1", "红2", "红3", "红4", "红5", "红6", "蓝球", "选择"}));
        // "选择" shows each survivor's own mark.
        QCOMPARE(workbench->gridModel()->index(0, 8).data().toString(), QStringLiteral("False"));
        QVERIFY(workbench->grid()->columnWidth(8) > 0);

        // A right press records the step with its values; a dismissed popup records nothing.
        const int before = stepCount(*workbench);
        // Three numbers, deliberately out of order: the step keeps them as entered in sk0 to sk2
        // (12, 5, 30), and the unused sk3 reads 0.
        answers({"3", "12", "5", "30"});
        dialogs().answerPopup(0);
        press(*workbench, QStringLiteral("Option25(1)"), Qt::RightButton);
        QCOMPARE(stepCount(*workbench), before + 1);
        QVariantMap step = lastStep(*workbench);
        QCOMPARE(step.value("intCmdnb").toInt(), 11);
        QCOMPARE(step.value("sknum").toString(), QStringLiteral("3"));
        QCOMPARE(step.value("sk0").toInt(), 12);
        QCOMPARE(step.value("sk1").toInt(), 5);
        QCOMPARE(step.value("sk2").toInt(), 30);
        QCOMPARE(step.value("sk3").toInt(), 0);
        // Recording a step does not apply it: the total is still that of the template exclusion.
        QCOMPARE(shownCount(*workbench), 168 - kept);

        // Total 3, group size 2, the numbers 6 7 8, then 2 bankers, 6 and 9. The group size goes
        // to skzu, and the bankers to skdan as one text joined by a space. A banker need not be
        // among the numbers, as 9 shows.
        answers({"3", "2", "6", "7", "8", "2", "6", "9"});
        dialogs().answerPopup(0);
        press(*workbench, QStringLiteral("Option44"), Qt::RightButton);
        step = lastStep(*workbench);
        QCOMPARE(step.value("intCmdnb").toInt(), 14);
        QCOMPARE(step.value("skzu").toInt(), 2);
        QCOMPARE(step.value("sk2").toInt(), 8);
        QCOMPARE(step.value("skdan").toString(), QStringLiteral("6 9"));

        // A fractional draw count is accepted and recorded as typed, without rounding.
        dialogs().answerInput(QStringLiteral("2.5"));
        dialogs().answerPopup(0);
        press(*workbench, QStringLiteral("Option28"), Qt::RightButton);
        step = lastStep(*workbench);
        QCOMPARE(step.value("intCmdnb").toInt(), 5);
        QCOMPARE(step.value("sknum").toString(), QStringLiteral("2.5"));

        // The template exclusion asks nothing; its step carries the last count.
        dialogs().answerPopup(0);
        press(*workbench, QStringLiteral("Option43"), Qt::RightButton);
        step = lastStep(*workbench);
        QCOMPARE(step.value("intCmdnb").toInt(), 15);
        QCOMPARE(step.value("sknum").toString(), QStringLiteral("2.5"));

        // Counted again after the steps recorded above, so that the dismissed popup is judged
        // alone; the last step must also still be the template exclusion, 15.
        const int recorded = stepCount(*workbench);
        dialogs().answerInput(QStringLiteral("10"));
        dialogs().answerPopup(-1);
        press(*workbench, QStringLiteral("Option26"), Qt::RightButton);
        QCOMPARE(stepCount(*workbench), recorded);
        QCOMPARE(lastStep(*workbench).value("intCmdnb").toInt(), 15);

        // The next step that refreshes the grid rewrites its header: no "选择".
        undo(*workbench);
        // Eight headers are the index, six reds and the blue.
        QCOMPARE(headers(*workbench->gridModel()).size(), 8);
        QVERIFY(!headers(*workbench->gridModel()).contains(QStringLiteral("选择")));
    }

    void dialogMessagesAndWaysOut()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openGenerated(*m_fixture, QStringLiteral("GAgan"));
        QVERIFY(workbench);
        // Count: letters (OK: again), 8 (Cancel: end).
        dialogs().answerInput(QStringLiteral("abc"));
        dialogs().answerMessage(Dialogs::Ok);
        dialogs().answerInput(QStringLiteral("8"));
        dialogs().answerMessage(Dialogs::Cancel);
        press(*workbench, QStringLiteral("Option25(0)"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入数字", "请输入1~7的数字"}));
        // No answer left over means the dialog asked exactly as often as the script expects.
        QCOMPARE(dialogs().pendingAnswers(), 0);
        QCOMPARE(shownCount(*workbench), qint64(168));
        // Leaving through Cancel must not leave an override cursor on the application.
        QVERIFY(!QApplication::overrideCursor());

        // A number above RedMax: Cancel asks the same number again; 0 ends.
        dialogs().clear();
        answers({"2", "34"});
        dialogs().answerMessage(Dialogs::Cancel);
        answers({"0"});
        press(*workbench, QStringLiteral("Option25(1)"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入1~33之间的数字"}));
        // Messages and inputs are recorded in one list: 0 is the count, 1 the number answered with
        // 34, 2 the message, 3 the same number asked again. Its text still names the first number,
        // so the dialog did not move on.
        QCOMPARE(dialogs().shown().at(3).text, QStringLiteral("请输入红1个相克数"));
        QCOMPARE(shownCount(*workbench), qint64(168));

        // Group: total 0, group size beyond the total, and Cancel at the group size.
        dialogs().clear();
        answers({"0"});
        dialogs().answerMessage(Dialogs::Ok);
        // After the message about 0 the total is asked again and gets 3; group size 4 is then
        // beyond it, which gives the range 1~3 in the second message.
        answers({"3", "4"});
        dialogs().answerMessage(Dialogs::Ok);
        dialogs().answerInput(std::nullopt);
        press(*workbench, QStringLiteral("Option35"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入一个正数", "请输入1~3之间的数字"}));
        QCOMPARE(dialogs().pendingAnswers(), 0);
        QCOMPARE(shownCount(*workbench), qint64(168));

        // A wrong banker count starts the dialog again at the total.
        dialogs().clear();
        answers({"1", "1", "6", "10"});
        dialogs().answerMessage(Dialogs::Ok);
        // The whole sequence is needed again, total included, since OK does not return to the
        // banker count alone.
        answers({"1", "1", "6", "0"});
        press(*workbench, QStringLiteral("Option44"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入1~9之间的数字"}));
        // This option keeps the rows that hold a group, where Option35 removes them. The dialogs
        // before it were all cancelled, so the filter starts from the full table.
        QCOMPARE(shownCount(*workbench), rowsHolding(workbench->lease().table(), {6}, 1));

        // History: letters, then a negative count, then Cancel.
        dialogs().clear();
        dialogs().answerInput(QStringLiteral("x"));
        dialogs().answerMessage(Dialogs::Ok);
        dialogs().answerInput(QStringLiteral("-1"));
        dialogs().answerMessage(Dialogs::Cancel);
        press(*workbench, QStringLiteral("Option27"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入数字", "请输入一个正数"}));
        QCOMPARE(dialogs().shown().at(0).text, QStringLiteral(
            "请输入过滤检索历史号码的期数，所填数字表示最近前若干期，缺省将检索所有期，所检索到的历史开出号码将被滤除。"));
        QCOMPARE(dialogs().pendingAnswers(), 0);
    }

    void redOnlyFilters()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openGenerated(*m_fixture, QStringLiteral("GAganR"));
        QVERIFY(workbench);
        const CombinationTable &table = workbench->lease().table();
        // One row for each red choice, as there is no blue to vary.
        QCOMPARE(shownCount(*workbench), qint64(84));
        // Count messages offer OK alone.
        dialogs().answerInput(QStringLiteral("7"));
        // The 7 queued above is beyond the six reds. Its message needs no queued answer because OK
        // is its sole button, and the count is then asked again and gets 2.
        answers({"2", "6", "7"});
        press(*workbench, QStringLiteral("Option25(2)"));
        QCOMPARE(dialogs().shown().at(1).buttons, Dialogs::Buttons(Dialogs::Ok));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入1~6之间的数字"}));
        // Index 3 is the first number: before it come the rejected count, the message and the
        // accepted count.
        QCOMPARE(dialogs().shown().at(3).text, QStringLiteral("请输入第1个相克数"));
        QCOMPARE(shownCount(*workbench), rowsHolding(table, {6, 7}, 2));
        QCOMPARE(table.fliter(table.unslt().nextSet(0)), QStringLiteral("保留号过滤*06**07*"));

        // The red-only group total: -1 is no positive number, 0 lies outside 1~9.
        dialogs().clear();
        answers({"-1"});
        dialogs().answerMessage(Dialogs::Ok);
        answers({"0"});
        dialogs().answerMessage(Dialogs::Cancel);
        press(*workbench, QStringLiteral("Option31"));
        QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入一个正数", "请输入1~9之间的数字"}));
        QCOMPARE(dialogs().shown().at(0).title, QStringLiteral("相克号码总个数"));
        QCOMPARE(dialogs().pendingAnswers(), 0);

        // 保留号分组过滤 on what is left: rows already out keep their reason.
        dialogs().clear();
        answers({"2", "2", "8", "9", "0"});
        press(*workbench, QStringLiteral("Option30"));
        QCOMPARE(dialogs().shown().at(0).title, QStringLiteral("保留号码总个数"));
        // The rows left by the keep of 6 and 7 must now hold 8 and 9 as well, so a survivor has
        // all four numbers.
        qint64 expected = 0;
        for (qint64 row = 0; row < table.rowCount(); ++row) {
            QList<int> reds;
            for (int fig = 1; fig <= 6; ++fig)
                reds << table.fig(row, fig);
            expected += reds.contains(6) && reds.contains(7) && reds.contains(8) && reds.contains(9) ? 1 : 0;
        }
        QCOMPARE(shownCount(*workbench), expected);
        undo(*workbench);

        // 历史同4号过滤 over the newest 10 draws.
        dialogs().clear();
        dialogs().answerInput(QStringLiteral("10"));
        press(*workbench, QStringLiteral("Option26"));
        const std::vector<NumberFilters::Draw> draws = NumberFilters::drawsOf(m_fixture->session().history());
        // Needs a history of at least 10 draws.
        const QList<int> shares = plainShares(table, draws, 10);
        // Taken from the table's own marks, so this ties the caption to the marks; the shares are
        // checked separately below.
        qint64 left = 0;
        for (qint64 row = 0; row < table.rowCount(); ++row)
            left += !table.unslt().test(row) ? 1 : 0;
        QCOMPARE(shownCount(*workbench), left);
        // Rows already marked in preunslt are passed over, as their stored value need not come
        // from this filter.
        for (qint64 row = 0; row < table.rowCount(); ++row)
            if (!table.preunslt().test(row))
                QCOMPARE(table.canshu().raw(row), shares.at(int(row)));
        // The index and six reds: unlike the full-ticket grid, this one gets no column for the
        // share, although the table holds the values.
        QCOMPARE(workbench->gridModel()->columnCount(), 7);
        workbench->resize(1400, 900);
        Screenshots::save(*workbench, QStringLiteral("GAganR-history.png"));
    }

    void readWindowGroupFilter()
    {
        // A ticket list in zuheRead, shown by GAganRead.
        auto listed = std::make_shared<CombinationTable>(CombinationBallSet::fullTicket());
        // Six reds, then the blue. The first line has 12 before 3, so the reds of a listed ticket
        // need not ascend.
        const QList<QList<int>> tickets = {{12, 3, 20, 25, 28, 33, 7}, {1, 2, 4, 5, 6, 8, 3}, {9, 10, 11, 13, 14, 15, 16}};
        int idx = 1;
        for (const QList<int> &ticket : tickets) {
            std::vector<int> figs(ticket.begin(), ticket.end());
            listed->appendRow(PackedTicket::pack(figs.data(), 7), idx++);
        }
        // The list has to be in the store before the window below loads it.
        store().replace(QStringLiteral("zuheRead"), listed).release();
        WorkbenchWindow workbench(*WorkbenchForm::find(QStringLiteral("GAganRead")), launcher(*m_fixture).services(),
                                  m_fixture->window());
        QVERIFY(workbench.initialize());
        workbench.show();
        workbench.reopen();
        // The total is read only after loading has finished.
        QVERIFY(workbench.waitUntilLoaded());
        QCOMPARE(shownCount(workbench), qint64(3));
        // 保留分组过滤: at least one of the reds 3 12; the second line's blue 3 is no red.
        answers({"2", "1", "3", "12", "0"});
        // Total 2, group size 1, the numbers 3 and 12, no banker. Row 0 holds both reds and stays;
        // row 1 has 3 only as its blue and goes, as does row 2, which has neither.
        press(workbench, QStringLiteral("Option44"));
        QCOMPARE(shownCount(workbench), qint64(1));
        QCOMPARE(workbench.lease().table().fliter(1), QStringLiteral("保留分组过滤1个一组"));
        QCOMPARE(workbench.lease().table().fliter(2), QStringLiteral("保留分组过滤1个一组"));
        // 保留号过滤 12 then 3 keeps the ticket-list line that holds both.
        dialogs().clear();
        answers({"2", "12", "3"});
        // Runs on the single row left, without an undo. Both numbers are found although the ticket
        // and the answers give them in descending order.
        press(workbench, QStringLiteral("Option25(2)"));
        QCOMPARE(shownCount(workbench), qint64(1));
        QVERIFY(!workbench.lease().table().unslt().test(0));
    }
};

QTEST_MAIN(TestWorkbenchNumberFilters)
#include "TestWorkbenchNumberFilters.moc"
