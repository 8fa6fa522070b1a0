/*
 * Drives the filter template through real windows: steps are recorded with right clicks, browsed
 * with the scroll bar and replayed with a button. The checks rest on snapshots of the table:
 * recording and browsing must leave the snapshot unchanged, and a replay must end with the same
 * marks and reasons as the same filters clicked by hand. Popup and input answers are queued before
 * the click that opens the dialogs. The tests share one fixture and its stored template, so each
 * one that records first empties the template. Results are flushed before anything is read back
 * from the store.
 */
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationStore.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/templates/TemplateCommands.h"
#include "workbench/templates/TemplateStore.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

using WorkbenchTestWindows::numberRange;

// What a table holds after steps: marks, undo point, misses and reasons.
struct Marks
{
    CombinationBits unslt, preunslt;
    QStringList reasons;
    QList<int> errnum;

    // Copies the state out, so a snapshot stays as it was while the table it came from goes on
    // changing.
    static Marks of(const CombinationTable &table)
    {
        Marks marks{table.unslt(), table.preunslt(), {}, {}};
        for (qint64 row = 0; row < table.rowCount(); ++row) {
            marks.reasons << table.fliter(row);
            marks.errnum << table.errnum().raw(row);
        }
        return marks;
    }
    // Compares the undo point as well, which suits the checks that nothing ran. Comparisons with a
    // run by hand go field by field instead.
    bool operator==(const Marks &other) const
    {
        return unslt == other.unslt && preunslt == other.preunslt && reasons == other.reasons
            && errnum == other.errnum;
    }
};

} // namespace

// The filter template in the real windows, on the real `moban` of the
// profile: recording by a right click, browsing, trimming and replaying, in
// one full-ticket and one red-only window, and a template recorded in GAgan
// replayed in GAganRead.
class TestFilterTemplateWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    WorkbenchLauncher &launcher() const { return WorkbenchTestWindows::launcher(*m_fixture); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }

    static void type(WorkbenchWindow &workbench, const char *name, const QString &text)
    {
        WorkbenchTestWindows::typeInto(workbench.control(QString::fromLatin1(name)), text);
    }
    static QCheckBox *check(WorkbenchWindow &workbench, const char *name)
    {
        return qobject_cast<QCheckBox *>(workbench.control(QString::fromLatin1(name)));
    }
    // Clicks only when the state differs, so repeating a call does no harm. The click lands near
    // the left edge, on the indicator, because the middle of a wide check box may lie outside the
    // area that reacts.
    static void tick(WorkbenchWindow &workbench, const char *name, bool ticked = true)
    {
        QCheckBox *box = check(workbench, name);
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static QRadioButton *option(WorkbenchWindow &workbench, const char *name)
    {
        return qobject_cast<QRadioButton *>(workbench.control(QString::fromLatin1(name)));
    }
    static QPushButton *button(WorkbenchWindow &workbench, const char *name)
    {
        return qobject_cast<QPushButton *>(workbench.control(QString::fromLatin1(name)));
    }
    static QString boxText(WorkbenchWindow &workbench, const char *name)
    {
        return qobject_cast<QLineEdit *>(workbench.control(QString::fromLatin1(name)))->text();
    }
    static QString sentence(WorkbenchWindow &workbench)
    {
        return qobject_cast<QLabel *>(workbench.control("Label3"))->text();
    }
    static QScrollBar *browser(WorkbenchWindow &workbench) { return workbench.panel()->templateBrowser(); }
    // A new store over the window's own connection, so the steps are read from the database and
    // not from what the window shows.
    static TemplateStore store(WorkbenchWindow &workbench) { return TemplateStore(workbench.database().connection()); }

    // The zone filter "12~22" at 0..1 with no misses allowed.
    static void setZonePanel(WorkbenchWindow &workbench)
    {
        tick(workbench, "Check1(7)");
        type(workbench, "Text9(0)", "0");
        type(workbench, "Text9(1)", "1");
        tick(workbench, "Check3");
        type(workbench, "TxtRc(0)", "0");
    }

    // A right click on an invert button, the popup answered with `choice`.
    void recordInvert(WorkbenchWindow &workbench, const char *name, int choice)
    {
        // The answer has to be queued first, because the popup opens and is answered while the
        // mouse event is being delivered. Choice 0 takes the first entry and -1 closes the popup
        // without one.
        dialogs().answerPopup(choice);
        QTest::mouseRelease(button(workbench, name), Qt::RightButton);
    }
    void recordIntegrated(WorkbenchWindow &workbench, int choice)
    {
        dialogs().answerPopup(choice);
        // Sends only a press, where the invert buttons get only a release.
        QTest::mousePress(option(workbench, "Option29"), Qt::RightButton);
    }

    // Opens the window on rows already in the store, without generating any. The name must be that
    // of a known form, since the result of the lookup is dereferenced unchecked.
    std::unique_ptr<WorkbenchWindow> openOnStoredRows(const QString &name)
    {
        return WorkbenchTestWindows::openOnStoredRows(*m_fixture, *WorkbenchForm::find(name));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("模板测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void recordBrowseTrimReplay_data()
    {
        // The frame around the sentence and the caption of the invert button differ between the
        // two windows, so both come with the row.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("sentenceFrame");
        QTest::addColumn<QString>("invertAll");
        QTest::newRow("GAgan") << "GAgan" << "Frame9" << "全部组号反选";
        QTest::newRow("GAganR") << "GAganR" << "Frame5" << "全部反选";
    }

    void recordBrowseTrimReplay()
    {
        QFETCH(QString, form);
        QFETCH(QString, sentenceFrame);
        QFETCH(QString, invertAll);
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(workbench);
        // A reference into the window's lease, so it shows the current state after each click; the
        // snapshots below are the fixed points.
        const CombinationTable &table = workbench->lease().table();
        // Steps left by an earlier row or test would shift every step number checked below.
        QTest::mouseClick(button(*workbench, "Command4"), Qt::LeftButton);
        QCOMPARE(store(*workbench).count(), 0);

        // The panel: every template control takes input; the green buttons.
        for (const char *name : {"HScroll1", "Command9", "Command5", "Command4", "Command2", "Command3"}) {
            QWidget *control = workbench->control(QString::fromLatin1(name));
            QVERIFY2(control->isEnabled() && control->statusTip() != LaterFeature::Tip, name);
        }
        for (const char *name : {"Command2", "Command3"})
            QCOMPARE(button(*workbench, name)->palette().color(QPalette::Button), QColor(192, 255, 192));
        QCOMPARE(workbench->control("Label3")->parentWidget()->objectName(), sentenceFrame);
        QCOMPARE(qobject_cast<QGroupBox *>(workbench->control(sentenceFrame))->title(),
                 QStringLiteral("模板过滤浏览（绿色按钮和超级过滤选项都可以右键添加入模板）"));
        // Without tracking, dragging the slider reports a value only on release. The setValue
        // calls below still report at once, provided the value differs from the current one.
        QVERIFY(!browser(*workbench)->hasTracking());

        // Recording: nothing runs, the browser's maximum follows; a popup
        // closed without its command adds nothing.
        setZonePanel(*workbench);
        // Caption and marks are taken before the first recording, so any filter that ran by
        // mistake would show in one of them.
        const QString caption = workbench->windowTitle();
        const Marks start = Marks::of(table);
        recordIntegrated(*workbench, 0);
        recordInvert(*workbench, "Command2", -1);
        recordInvert(*workbench, "Command2", 0);
        recordInvert(*workbench, "Command3", 0);
        QCOMPARE(dialogs().shown().last().items, QStringList{QStringLiteral("添加到过滤模板(&A)")});
        QList<int> codes;
        for (const TemplateStep &step : store(*workbench).steps())
            codes << *step.code();
        // Four right clicks give three steps, as the one answered with -1 is dropped: Option29
        // records code 0, Command2 code 2 and Command3 code 1.
        QCOMPARE(codes, (QList<int>{0, 2, 1}));
        QCOMPARE(browser(*workbench)->maximum(), 3);
        // The line under the grid says which step the last one recorded became.
        QCOMPARE(workbench->notice(), QStringLiteral("已添加为第3步"));
        QCOMPARE(workbench->windowTitle(), caption);
        QVERIFY(Marks::of(table) == start);

        // Browsing: the sentence, and the integrated step's panel back, with
        // its recorded count of misses; nothing runs.
        browser(*workbench)->setValue(2);
        QCOMPARE(sentence(*workbench), QStringLiteral("模板过滤第2步，使用“%1”按钮功能").arg(invertAll));
        // The panel is moved away from the recorded values first, so that going back to step 1 has
        // something to restore. Box 0 is ticked on purpose: restoring must also clear ticks the
        // step does not have.
        type(*workbench, "Text9(0)", "5");
        type(*workbench, "TxtRc(1)", "50");
        tick(*workbench, "Check1(7)", false);
        tick(*workbench, "Check1(0)", true);
        option(*workbench, "Option1(1)")->click();
        QVERIFY(!workbench->keepMode());
        // Moving from 2 to 1 changes the value, which is what makes the browser load the step.
        browser(*workbench)->setValue(1);
        QCOMPARE(sentence(*workbench),
                 QStringLiteral("模板过滤第1步，使用“多参数整合过滤”功能，参数设置详见参数设置列表"));
        QCOMPARE(boxText(*workbench, "Text9(0)"), QStringLiteral("0"));
        QVERIFY(check(*workbench, "Check1(7)")->isChecked());
        QVERIFY(!check(*workbench, "Check1(0)")->isChecked());
        QCOMPARE(boxText(*workbench, "TxtRc(0)"), QStringLiteral("0"));
        QVERIFY(option(*workbench, "Option1(0)")->isChecked());
        QVERIFY(workbench->keepMode());
        QVERIFY(Marks::of(table) == start);
        QCOMPARE(workbench->windowTitle(), caption);
        Screenshots::save(*workbench, QStringLiteral("template-%1.png").arg(form));
        Screenshots::save(*workbench->control("Frame8")->parentWidget(), QStringLiteral("template-frame-%1.png").arg(form));

        // Trimming: the last step goes, the browser shows the new last step.
        browser(*workbench)->setValue(3);
        // Removing step 3 while it is shown leaves the browser on a step that is gone, so value,
        // maximum and sentence must all move to 2.
        QTest::mouseClick(button(*workbench, "Command5"), Qt::LeftButton);
        QCOMPARE(store(*workbench).count(), 2);
        QCOMPARE(browser(*workbench)->maximum(), 2);
        QCOMPARE(browser(*workbench)->value(), 2);
        QCOMPARE(sentence(*workbench), QStringLiteral("模板过滤第2步，使用“%1”按钮功能").arg(invertAll));
        // The template is now 0, 2, 2. The run by hand and the injected failure below both depend
        // on this sequence.
        recordInvert(*workbench, "Command2", 0);
        QCOMPARE(store(*workbench).step(3)->code(), std::optional<int>(2));

        // Replay: the same as the steps by hand, one write.
        const Marks before = Marks::of(table);
        QTest::mouseClick(button(*workbench, "Command9"), Qt::LeftButton);
        const Marks replayed = Marks::of(table);
        const QString replayedCaption = workbench->windowTitle();
        // If the replay changed nothing, the comparison with the run by hand would prove nothing.
        QVERIFY(!(replayed == before));
        QVERIFY(replayedCaption != caption);
        QCOMPARE(workbench->gridModel()->shownCount(), table.survivorCount());
        // Resets the table, then repeats the template in its order: the integrated filter once and
        // the invert button twice. The panel must still hold the recorded zone values, because
        // Option29 works from what is entered there.
        QTest::mouseClick(button(*workbench, "Command1"), Qt::LeftButton);
        QTest::mouseClick(option(*workbench, "Option29"), Qt::LeftButton);
        QTest::mouseClick(button(*workbench, "Command2"), Qt::LeftButton);
        QTest::mouseClick(button(*workbench, "Command2"), Qt::LeftButton);
        Marks byHand = Marks::of(table);
        // The reset leaves the undo point; the steps' own points are equal.
        QCOMPARE(byHand.unslt, replayed.unslt);
        QCOMPARE(byHand.reasons, replayed.reasons);
        QCOMPARE(byHand.errnum, replayed.errnum);
        QCOMPARE(workbench->windowTitle(), replayedCaption);

        // A step this window cannot run: nothing runs, the player is told.
        store(*workbench).append(TemplateStep::ofCode(9));
        // Steps 1 to 3 could run here, so unchanged marks show that the whole template is checked
        // before the first step starts.
        const Marks beforeRefusal = Marks::of(table);
        QTest::mouseClick(button(*workbench, "Command9"), Qt::LeftButton);
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("模板第4步（代码9）无法在本窗口执行，模板未运行。"));
        QVERIFY(Marks::of(table) == beforeRefusal);
        // Without this the next replay would be refused because of step 4 and never reach the
        // failure injected at step 3.
        QVERIFY(store(*workbench).deleteLast());

        // A failure at step 3 leaves the table as it was, on disk too.
        TemplateCommands *templates = &workbench->templates();
        // Kept so that the real runner can be put back for code 2 once the failing one has done
        // its work.
        const TemplateReplay::Runner realInvert = templates->runners().value(2);
        int calls = 0;
        // The real inversion runs before the exception is thrown, so the table has been changed
        // when the failure comes and there is work to undo. The counter is 1 at step 2 and 2 at
        // step 3, where it throws.
        templates->addRunner(2, {[&calls, realInvert](CombinationTable &t, const TemplateStep &s) {
                                     // The second step of code 2 is the template's third.
                                     realInvert.run(t, s);
                                     if (++calls == 2)
                                         throw TemplateStepError("注入的故障");
                                 },
                                 {}});
        // Pending writes go out first, so that disk and memory agree when the copy is taken.
        QVERIFY(launcher().store().flush().isEmpty());
        const CombinationTable copy = table;
        QTest::mouseClick(button(*workbench, "Command9"), Qt::LeftButton);
        QVERIFY(dialogs().lastMessage().startsWith(QStringLiteral("模板第3步（代码2）执行失败")));
        QVERIFY(table.sameContent(copy));
        // Flushing again before the read would bring any write queued by the failed replay to
        // disk, where the comparison below would see it.
        QVERIFY(launcher().store().flush().isEmpty());
        QVERIFY(launcher().store().read(workbench->form().table)->sameContent(copy));
        // Later replays must not meet the throwing runner, which also refers to the local counter.
        templates->addRunner(2, realInvert);

        // Clearing: empty, maximum 1, the sentence goes.
        QTest::mouseClick(button(*workbench, "Command4"), Qt::LeftButton);
        QCOMPARE(store(*workbench).count(), 0);
        // The maximum stays at 1 for an empty template and does not drop to 0, so the empty
        // sentence is what tells it apart from a template of one step.
        QCOMPARE(browser(*workbench)->maximum(), 1);
        QCOMPARE(sentence(*workbench), QString());

        // The browser reaches every step, beyond 16 bits too.
        workbench->database().connection().run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33001) "
            "INSERT INTO [moban]([Idx], [intCmdnb]) SELECT i, 2 FROM n");
        // The rows were inserted by SQL without the browser being told. Deleting the last one,
        // 33001, makes it take up the new length of 33000, which is above 32767.
        QTest::mouseClick(button(*workbench, "Command5"), Qt::LeftButton);
        QCOMPARE(browser(*workbench)->maximum(), 33000);
        browser(*workbench)->setValue(33000);
        QCOMPARE(sentence(*workbench), QStringLiteral("模板过滤第33000步，使用“%1”按钮功能").arg(invertAll));
        // Clearing from far down the template must also bring the browser back to 1.
        QTest::mouseClick(button(*workbench, "Command4"), Qt::LeftButton);
        QCOMPARE(browser(*workbench)->value(), 1);
        QCOMPARE(sentence(*workbench), QString());
        // Closing and flushing here keeps writes of this window from reaching into the next row or
        // test.
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void numberFilterStepsReplay_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("exclusiveGroup");
        QTest::addColumn<int>("sixShared");   // the history code of six shared numbers
        QTest::newRow("GAgan") << "GAgan" << "Option35" << 5;
        QTest::newRow("GAganR") << "GAganR" << "Option31" << 4;
    }

    // The number filters' steps: recorded by a right click with their dialogs'
    // values (the bankers too), replayed as those filters run by hand.
    void numberFilterStepsReplay()
    {
        QFETCH(QString, form);
        QFETCH(QString, exclusiveGroup);
        QFETCH(int, sixShared);
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(workbench);
        const CombinationTable &table = workbench->lease().table();
        QTest::mouseClick(button(*workbench, "Command4"), Qt::LeftButton);
        // The option for the history match goes with the expected code: 5 belongs to Option28 and
        // 4 to Option27.
        const QString history = sixShared == 5 ? QStringLiteral("Option28") : QStringLiteral("Option27");
        const QString caption = workbench->windowTitle();
        const Marks start = Marks::of(table);

        // 相克号过滤 on 12, 5, 30: the count as typed, the numbers in typing order.
        const auto pressOption = [&](const QString &name, Qt::MouseButton mouse) {
            // A failed check leaves only this lambda: the click is skipped and the test goes on,
            // with its queued answers still waiting.
            auto *o = qobject_cast<QRadioButton *>(workbench->control(name));
            QVERIFY2(o && o->isEnabled(), qPrintable(name));
            QTest::mouseClick(o, mouse, {}, QPoint(8, o->height() / 2));
        };
        // Answers are used up in the order they are queued, so each list must follow the order in
        // which the filter asks its questions.
        const auto answers = [&](const QStringList &texts) {
            for (const QString &text : texts)
                dialogs().answerInput(text);
        };
        answers({"3", "12", "5", "30"});
        dialogs().answerPopup(0);
        pressOption("Option25(0)", Qt::RightButton);
        std::optional<TemplateStep> step = store(*workbench).step(1);
        QVERIFY(step);
        QCOMPARE(step->code(), std::optional<int>(10));
        // The count is stored as typed text. The numbers keep their typing order 12, 5, 30 without
        // being sorted, and the place after the last one reads 0.
        QCOMPARE(step->value("sknum").toString(), QStringLiteral("3"));
        QCOMPARE(step->enteredNumber(0), 12);
        QCOMPARE(step->enteredNumber(1), 5);
        QCOMPARE(step->enteredNumber(2), 30);
        QCOMPARE(step->enteredNumber(3), 0);
        // 相克分组过滤 on 6 7 8, two to a group, with the banker 6.
        const QStringList group = {"3", "2", "6", "7", "8", "1", "6"};
        answers(group);
        dialogs().answerPopup(0);
        pressOption(exclusiveGroup, Qt::RightButton);
        QCOMPARE(store(*workbench).step(2)->value("skdan").toString(), QStringLiteral("6"));
        // The history match over the 100 newest draws, then invert all.
        dialogs().answerInput(QStringLiteral("100"));
        dialogs().answerPopup(0);
        pressOption(history, Qt::RightButton);
        QCOMPARE(store(*workbench).step(3)->code(), std::optional<int>(sixShared));
        recordInvert(*workbench, "Command2", 0);
        // 相生号过滤 on 9 and 10.
        answers({"2", "9", "10"});
        dialogs().answerPopup(0);
        pressOption("Option25(1)", Qt::RightButton);
        QCOMPARE(store(*workbench).count(), 5);
        // Five steps were recorded and their dialogs answered, yet no filter may have touched the
        // table.
        QVERIFY(Marks::of(table) == start);
        QCOMPARE(workbench->windowTitle(), caption);
        browser(*workbench)->setValue(2);
        // The sentence gives the count, the numbers and the group size but not the banker, which
        // is why that was checked on the stored step above.
        QCOMPARE(sentence(*workbench),
                 QStringLiteral("模板过滤第2步，使用“%1”单选按钮功能，总个数为：3，分别为：6，7，8。分为：2个一组")
                     .arg(qobject_cast<QRadioButton *>(workbench->control(exclusiveGroup))->text()));

        // No input is queued for the replay, so the numbers have to come from the recorded steps.
        QTest::mouseClick(button(*workbench, "Command9"), Qt::LeftButton);
        const Marks replayed = Marks::of(table);
        const QString replayedCaption = workbench->windowTitle();
        QVERIFY(!(replayed == start));

        // After the reset, the same five filters run in recorded order with the same answers. Left
        // clicks open no popup, so only input answers are queued.
        QTest::mouseClick(button(*workbench, "Command1"), Qt::LeftButton);
        answers({"3", "12", "5", "30"});
        pressOption("Option25(0)", Qt::LeftButton);
        answers(group);
        pressOption(exclusiveGroup, Qt::LeftButton);
        dialogs().answerInput(QStringLiteral("100"));
        pressOption(history, Qt::LeftButton);
        QTest::mouseClick(button(*workbench, "Command2"), Qt::LeftButton);
        answers({"2", "9", "10"});
        pressOption("Option25(1)", Qt::LeftButton);
        const Marks byHand = Marks::of(table);
        // The undo point is left out, because the reset before the run by hand does not restore
        // it.
        QCOMPARE(byHand.unslt, replayed.unslt);
        QCOMPARE(byHand.reasons, replayed.reasons);
        QCOMPARE(workbench->windowTitle(), replayedCaption);
        // An answer left over would mean that a filter asked fewer questions than expected, and it
        // would then be taken by the next dialog.
        QCOMPARE(dialogs().pendingAnswers(), 0);
        QTest::mouseClick(button(*workbench, "Command4"), Qt::LeftButton);
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void recordedInGAganReplaysInGAganRead()
    {
        {
            // The block closes and destroys this window before the second one opens on the rows it
            // leaves behind.
            std::unique_ptr<WorkbenchWindow> gagan = WorkbenchTestWindows::openGenerated(*m_fixture, "GAgan");
            QVERIFY(gagan);
            QTest::mouseClick(button(*gagan, "Command4"), Qt::LeftButton);
            setZonePanel(*gagan);
            recordIntegrated(*gagan, 0);
            recordInvert(*gagan, "Command2", 0);
            QCOMPARE(store(*gagan).count(), 2);
            gagan->accept();
        }
        // The rows must be in the store before they are read as the baseline and opened by the
        // second window.
        QVERIFY(launcher().store().flush().isEmpty());
        const Marks zuhe = Marks::of(*launcher().store().read("zuhe"));

        std::unique_ptr<WorkbenchWindow> read = openOnStoredRows("GAganRead");
        QVERIFY(read);
        // Nothing was recorded in this window: the two steps come from the template that both
        // windows share.
        QCOMPARE(browser(*read)->maximum(), 2);
        browser(*read)->setValue(2);
        QCOMPARE(sentence(*read), QStringLiteral("模板过滤第2步，使用“全部组号反选”按钮功能"));
        // The expected count is 84 - 19 = 65, times 2 = 130. The 19 fits nine reds with three of
        // them in 12..22: one ticket has none of the three, and 3 times 6 have exactly one.
        QTest::mouseClick(button(*read, "Command9"), Qt::LeftButton);
        // 19 of 84 tickets hold at most one of 12..22; inverted, the others stay.
        QVERIFY2(read->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(65 * 2)), qPrintable(read->windowTitle()));
        read->accept();
        QVERIFY(launcher().store().flush().isEmpty());
        // The replay may write only to this window's own table; the rows it was opened on must
        // keep their marks, undo point and reasons.
        QVERIFY(Marks::of(*launcher().store().read("zuhe")) == zuhe);
        QCOMPARE(launcher().store().read("zuheRead")->survivorCount(), 65 * 2);
    }
};

// Creates the QApplication that the windows need before the test object runs.
QTEST_MAIN(TestFilterTemplateWindows)
#include "TestFilterTemplateWindows.moc"
