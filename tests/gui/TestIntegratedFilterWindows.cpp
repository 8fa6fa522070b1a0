/*
 * Runs the integrated filter by mouse and keyboard in real workbench windows and compares the
 * outcome with ticket counts worked out by hand. One main window fixture, made before the first
 * test and dropped after the last, serves all tests; each test opens its own workbench windows on
 * it, closes them with accept() and then flushes the store. Results are read from the window
 * title, from the marks and texts in the combination table, and from the template table in the
 * database. One test wraps the filter hooks to observe the worker thread from inside a run.
 */
#include "app/AppSession.h"
#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <memory>
#include <stdexcept>

namespace {

using WorkbenchTestWindows::numberRange;

// The tail of the window title after a run. The tests compare it with endsWith, so the front part
// of the title may differ between windows.
QString countCaption(qint64 survivors)
{
    return QStringLiteral("合计：%1注").arg(survivors);
}

// What a run left on a table: the marks and the counts of every row.
struct Marks
{
    // A set bit means that the row has been filtered out; a clear bit means that the ticket
    // survives.
    CombinationBits unslt;
    QList<int> errnum;
    QString caption;

    // The caption takes part in the comparison, so two windows count as equal only if their whole
    // titles match as well as their rows.
    bool operator==(const Marks &other) const
    {
        return unslt == other.unslt && errnum == other.errnum && caption == other.caption;
    }
};

} // namespace

// The integrated filter "多选(勾选)参数整合过滤" in the real windows: the run
// from a press on Option29, its template step from a right press, and the
// same result in all fourteen windows. The pool 6..14 holds three numbers of
// 12..22: of its 84 six-number tickets one counts 0, 18 count 1, 45 count 2
// and 20 count 3.
class TestIntegratedFilterWindows : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests. It exists from initTestCase() to cleanupTestCase(), and the helpers
    // below dereference it without a check.
    std::unique_ptr<MainWindowFixture> m_fixture;

    WorkbenchLauncher &launcher() const { return WorkbenchTestWindows::launcher(*m_fixture); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }

    std::unique_ptr<WorkbenchWindow> openOnStoredRows(const WorkbenchForm &form)
    {
        return WorkbenchTestWindows::openOnStoredRows(*m_fixture, form);
    }

    static void type(QWidget *box, const QString &text) { WorkbenchTestWindows::typeInto(box, text); }

    // A click toggles the box, so it is sent only when the present state differs from the wanted
    // one. Calling this twice with the same value therefore changes nothing.
    static void tick(WorkbenchWindow &workbench, const QString &name, bool ticked = true)
    {
        auto *box = qobject_cast<QCheckBox *>(workbench.control(name));
        // The click lands near the left edge, on the tick mark. The middle of a wide check box can
        // lie outside the area that reacts to the mouse.
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    static void choose(WorkbenchWindow &workbench, const QString &name)
    {
        qobject_cast<QRadioButton *>(workbench.control(name))->click();
    }

    // Gives null when the name belongs to no radio button, because the cast then fails; callers
    // use the result unchecked.
    static QRadioButton *option(WorkbenchWindow &workbench, const QString &name)
    {
        return qobject_cast<QRadioButton *>(workbench.control(name));
    }

    // Walks over every row, including the ones filtered out, so that a difference in the error
    // count of a removed ticket is noticed too.
    static Marks marksOf(WorkbenchWindow &workbench)
    {
        const CombinationTable &table = workbench.lease().table();
        Marks marks{table.unslt(), {}, workbench.windowTitle()};
        for (qint64 row = 0; row < table.rowCount(); ++row)
            marks.errnum << table.errnum().raw(row);
        return marks;
    }

    // Reads the table itself rather than the template browser, so that runAndRecord() can check
    // the two against each other.
    static int templateSteps(WorkbenchWindow &workbench)
    {
        return workbench.database().connection().scalar("SELECT COUNT(*) FROM [moban]").toInt();
    }

    // The highest Idx is the newest step. The column name stands in brackets because several
    // names, such as 11to20_1 and 1j, begin with a digit and would not parse as plain SQL names.
    static QVariant lastStep(WorkbenchWindow &workbench, const QString &column)
    {
        return workbench.database().connection().scalar(
            QStringLiteral("SELECT [%1] FROM [moban] ORDER BY [Idx] DESC LIMIT 1").arg(column));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("整合测试"), 33, 16);
        // A failure here makes Qt Test skip the test functions, so they can rely on an open window
        // with a history.
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // The second column is the number of tickets that each six-number combination yields in that
    // window. It multiplies every expected count: 19 surviving combinations are 38 tickets in
    // GAgan and 19 in GAganR.
    void runAndRecord_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("blues");
        QTest::newRow("GAgan") << "GAgan" << 2;
        QTest::newRow("GAganR") << "GAganR" << 1;
    }

    // Plays one long session in which each part builds on the state left by the one before: a left
    // press runs the filter, one undo restores all tickets, a middle press runs it the other way,
    // a single filter narrows the result, and a right press records the panel as a template step.
    // Moving a part changes the counts that the later ones expect.
    void runAndRecord()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(workbench);
        // Held as a reference, so the checks below read the table as it stands after each run.
        const CombinationTable &table = workbench->lease().table();

        // The run, its command, every box (each box's filter is registered)
        // and the template browser take input.
        QRadioButton *run = option(*workbench, "Option29");
        // An empty status tip shows that the control does not carry the note of a feature still to
        // come.
        QVERIFY(run->isEnabled() && run->statusTip().isEmpty());
        QVERIFY(workbench->findChild<QAction *>("mnuAdf")->isEnabled());
        for (const IntegratedChoice &choice : workbench->panel()->registry().integratedChoices()) {
            QWidget *box = workbench->control(QStringLiteral("Check1(%1)").arg(choice.index));
            QVERIFY2(box->isEnabled() && box->statusTip().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(workbench->control("HScroll1")->isEnabled() && workbench->control("HScroll1")->statusTip().isEmpty());

        tick(*workbench, "Check1(7)");
        // The two Text9 boxes are the lower and upper bound of the ticked condition. With 0 to 1
        // numbers of 12..22 allowed, 1 + 18 = 19 of the 84 combinations stay.
        type(workbench->control("Text9(0)"), "0");
        type(workbench->control("Text9(1)"), "1");
        tick(*workbench, "Check3");
        type(workbench->control("TxtRc(0)"), "0");
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY2(workbench->windowTitle().endsWith(countCaption(19 * blues)), qPrintable(workbench->windowTitle()));
        QCOMPARE(workbench->gridModel()->shownCount(), qint64(19 * blues));
        // The grid shows the numbers only, no value column.
        QCOMPARE(workbench->gridModel()->columnCount(), workbench->form().ballSet.figCount() + 1);
        // The run colours its own caption and that of Option10, the single filter for the same
        // condition, which is pressed further down.
        QCOMPARE(run->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(option(*workbench, "Option10")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The first row that was filtered out. One condition was ticked, so its error count must
        // be exactly 1, and its text names the range that was kept.
        const qint64 out = table.unslt().nextSet(0);
        QCOMPARE(table.errnum().raw(out), 1);
        QVERIFY(table.fliter(out).endsWith(QStringLiteral(" 保留0~1")));
        Screenshots::save(*workbench, QStringLiteral("integrated-%1.png").arg(form));

        // One undo takes the whole run back.
        QTest::mouseClick(qobject_cast<QPushButton *>(workbench->control("cmdRetn")), Qt::LeftButton);
        // Back to 84 combinations for each blue, from a single press.
        QVERIFY(workbench->windowTitle().endsWith(countCaption(84 * blues)));

        // "保留" with "逻辑或", pressed with the middle button: the rows that
        // meet the one condition stay, counted in exclude mode.
        choose(*workbench, "Option37(1)");
        // The bounds are still 0 and 1, so the same 19 combinations per blue must stay, although
        // they are now found by the opposite way of counting.
        QTest::mouseClick(run, Qt::MiddleButton);
        QVERIFY(workbench->windowTitle().endsWith(countCaption(19 * blues)));
        // Finds the first row whose bit is clear, a ticket that survived. In this mode the text of
        // the condition lands on the rows that stay, so a surviving row is needed for the next
        // check.
        const qint64 in = [&] {
            for (qint64 row = 0; row < table.rowCount(); ++row)
                if (!table.unslt().test(row))
                    return row;
            return qint64(-1);
        }();
        QVERIFY(table.fliter(in).endsWith(QStringLiteral(" 排除0~1")));
        // A single filter afterwards keeps, as "保留" shows.
        QVERIFY(workbench->keepMode());
        // The marks before the single filter, kept to tell its removals from those of the run.
        const CombinationBits afterRun = table.unslt();
        // Narrowing the range to 0..0 leaves the one combination without a number of 12..22, so
        // one ticket per blue survives.
        type(workbench->control("Text9(1)"), "0");
        QTest::mouseClick(option(*workbench, "Option10"), Qt::LeftButton);
        QVERIFY2(workbench->windowTitle().endsWith(countCaption(1 * blues)), qPrintable(workbench->windowTitle()));
        // Rows out now but not out before are those the single filter removed: 19 - 1 = 18 per
        // blue. The first of them must carry the text of the new range.
        const qint64 went = CombinationBits::andNot(table.unslt(), afterRun).nextSet(0);
        QVERIFY(went >= 0);
        QVERIFY(table.fliter(went).endsWith(QStringLiteral(" 保留0~0")));

        // The right press records the panel as a step, the run does not run.
        const QString caption = workbench->windowTitle();
        const int before = templateSteps(*workbench);
        // Queued before the press, since the popup asks for its answer while the mouse event is
        // handled; 0 picks the first item.
        dialogs().answerPopup(0);
        QTest::mousePress(run, Qt::RightButton);
        QTest::mouseRelease(run, Qt::RightButton);
        QCOMPARE(dialogs().shown().last().kind, ScriptedDialogs::Kind::Popup);
        QCOMPARE(dialogs().shown().last().items, QStringList{QStringLiteral("添加到过滤模板(&A)")});
        QCOMPARE(templateSteps(*workbench), before + 1);
        // Steps are numbered from 1 without gaps, so the new Idx equals the new row count.
        QCOMPARE(lastStep(*workbench, "Idx").toInt(), before + 1);
        QCOMPARE(lastStep(*workbench, "intCmdnb").toInt(), 0);
        QCOMPARE(lastStep(*workbench, "opt36").toInt(), 0);
        // Both bounds are 0 because the upper one was changed from 1 to 0 for the single filter
        // above.
        QCOMPARE(lastStep(*workbench, "11to20_1").toString(), QStringLiteral("0"));
        QCOMPARE(lastStep(*workbench, "11to20_2").toString(), QStringLiteral("0"));
        QCOMPARE(lastStep(*workbench, "chk7").toInt(), 1);
        QCOMPARE(lastStep(*workbench, "chk0").toInt(), 0);
        QCOMPARE(lastStep(*workbench, "RCcount").toString(), QStringLiteral("0"));
        // Compared with the box itself, because the test never types into TxtRc(1) and so must not
        // assume its content.
        QCOMPARE(lastStep(*workbench, "RCperct").toString(),
                 qobject_cast<QLineEdit *>(workbench->control("TxtRc(1)"))->text());
        QCOMPARE(lastStep(*workbench, "ljh").toInt(), 0);
        QCOMPARE(lastStep(*workbench, "baoliu").toInt(), 1);
        // The odd/even boxes open ticked and are stored negated.
        QCOMPARE(lastStep(*workbench, "1j").toInt(), -1);
        QCOMPARE(workbench->panel()->templateBrowser()->maximum(), before + 1);
        // An unchanged survivor count in the title shows that recording a step did not run the
        // filter.
        QCOMPARE(workbench->windowTitle(), caption);

        // A popup closed without its command changes nothing.
        dialogs().answerPopup(-1);
        QTest::mousePress(run, Qt::RightButton);
        QTest::mousePress(run, Qt::RightButton);
        QCOMPARE(templateSteps(*workbench), before + 1);
        QCOMPARE(workbench->panel()->templateBrowser()->maximum(), before + 1);
        QCOMPARE(workbench->windowTitle(), caption);
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    // The passes over the rows run on a worker thread while the window is
    // busy and its grid waits; a failure in them reaches the caller and
    // leaves the window taking commands again.
    void runsOnAWorkerWhileTheWindowIsBusy()
    {
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, "GAgan");
        QVERIFY(workbench);
        tick(*workbench, "Check1(7)");
        type(workbench->control("Text9(0)"), "0");
        type(workbench->control("Text9(1)"), "1");
        tick(*workbench, "Check3");
        type(workbench->control("TxtRc(0)"), "0");

        // Written by the hook on the worker thread and read after runIntegrated() has returned.
        // The starting values are the opposite of what is expected, so a hook that never runs
        // makes the checks fail.
        struct Seen
        {
            QThread *thread = nullptr;
            bool busy = false;
            bool gridPainted = true;
            bool fail = false;
        };
        // Shared ownership lets the hooks in the registry and the test use the same object;
        // setting fail later changes what the hooks do without building a new registry.
        auto seen = std::make_shared<Seen>();
        WorkbenchWindow *window = workbench.get();
        // The hooks are changed in a local list, so the common registry keeps its own and other
        // tests are not affected.
        QList<FilterEntry> entries = FilterRegistry::instance().entries();
        for (FilterEntry &entry : entries) {
            // The former hook has to be saved before it is replaced. It may be empty, hence the
            // check before it is called.
            const auto prepare = entry.hooks.prepareContext;
            entry.hooks.prepareContext = [prepare, seen, window](FilterContext &context) {
                seen->thread = QThread::currentThread();
                seen->busy = window->isBusy();
                seen->gridPainted = window->grid()->updatesEnabled();
                // Thrown before the former hook runs, so the failure starts on the worker thread.
                if (seen->fail)
                    throw std::runtime_error("no memory for the counts");
                if (prepare)
                    prepare(context);
            };
        }
        const FilterRegistry watched(entries);
        auto *commands = &workbench->commands();
        const std::optional<IntegratedOutcome> outcome = commands->runIntegrated(watched);
        QVERIFY(outcome);
        // The pointers are only compared. A different thread proves that the passes did not run on
        // the thread of the window.
        QVERIFY(seen->thread && seen->thread != QThread::currentThread());
        QVERIFY(seen->busy);
        QVERIFY(!seen->gridPainted);
        QVERIFY(!workbench->isBusy());
        QVERIFY(workbench->grid()->updatesEnabled());
        // The wrapped hooks must not change the result: 19 combinations times two blues are 38
        // tickets.
        QVERIFY2(workbench->windowTitle().endsWith(countCaption(19 * 2)), qPrintable(workbench->windowTitle()));

        seen->fail = true;
        // The exception has to cross from the worker to the calling thread with its type intact.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, commands->runIntegrated(watched));
        // Busy state and grid painting must be restored on the way out through an exception as
        // well, or the window would stay blocked.
        QVERIFY(!workbench->isBusy());
        QVERIFY(workbench->grid()->updatesEnabled());
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    // Repeats the same input in every window and compares all marks, not just the counts.
    void everyFormGivesTheSameMarks()
    {
        // One reference for windows with a blue ball and one for those without: their tables hold
        // 168 and 84 tickets, so marks can be compared only within the same kind.
        QHash<bool, Marks> first;
        for (const WorkbenchForm &form : WorkbenchForm::all()) {
            std::unique_ptr<WorkbenchWindow> workbench = openOnStoredRows(form);
            QVERIFY2(workbench, qPrintable(form.name));
            tick(*workbench, "Check1(7)");
            // The range 1..2 covers 18 + 45 = 63 combinations. Excluding them leaves 1 + 20 = 21,
            // which makes 42 tickets with a blue ball and 21 without.
            type(workbench->control("Text9(0)"), "1");
            type(workbench->control("Text9(1)"), "2");
            choose(*workbench, "Option1(1)");
            tick(*workbench, "Check3");
            type(workbench->control("TxtRc(0)"), "0");
            QTest::mouseClick(option(*workbench, "Option29"), Qt::LeftButton);
            const Marks marks = marksOf(*workbench);
            // "排除" with "逻辑和": the rows with one or two numbers of 12..22 go.
            const qint64 tickets = form.ballSet.hasBlue ? 2 : 1;
            QVERIFY2(marks.caption.endsWith(countCaption(21 * tickets)), qPrintable(form.name + marks.caption));
            // The first window of each kind supplies the reference, and later ones of that kind
            // are measured against it. The count check above keeps a wrong first result from
            // becoming the standard.
            if (!first.contains(form.ballSet.hasBlue))
                first.insert(form.ballSet.hasBlue, marks);
            QVERIFY2(marks == first.value(form.ballSet.hasBlue), qPrintable(form.name));
            workbench->accept();
        }
        QVERIFY(launcher().store().flush().isEmpty());
    }
};

QTEST_MAIN(TestIntegratedFilterWindows)
#include "TestIntegratedFilterWindows.moc"
