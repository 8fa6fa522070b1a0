/*
 * Runs GUI tests that open a workbench window on a generated set of tickets, set its boxes and
 * buttons by control name, and compare the title, grid, notice line and stored table with counts
 * worked out by hand. One main window fixture is built before the first test and shared by them,
 * and it supplies the launcher, its store and the scripted dialog answers. Each test opens its own
 * workbench, ends with accept, and where stored data matters flushes the store afterwards.
 */
#include "app/AppSession.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// The 12~22 filter and the mark commands, driven through the real window.
// The pool 6..14 holds three numbers of the zone: of its 84 six-number
// tickets one counts 0, 18 count 1, 45 count 2 and 20 count 3.
class TestWorkbenchFilter : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    // Dereferences the fixture, so it may be called only between initTestCase and cleanupTestCase.
    WorkbenchLauncher &launcher() const { return WorkbenchTestWindows::launcher(*m_fixture); }

    // The caller owns the window. QVERIFY returns only from the function it stands in, so each
    // test checks the pointer itself before using it.
    std::unique_ptr<WorkbenchWindow> openLoaded(const QString &form)
    {
        return WorkbenchTestWindows::openGenerated(*m_fixture, form);
    }

    static void type(QWidget *box, const QString &text) { WorkbenchTestWindows::typeInto(box, text); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("过滤测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    // Frees the main window while the QApplication made by QTEST_MAIN still exists.
    void cleanupTestCase() { m_fixture.reset(); }

    void filterUndoInvert_data()
    {
        // Values are streamed in the order the columns are added, and each type must match its
        // QFETCH. Every expected total is a ticket count times blues, because the filter looks
        // only at the six numbers: 19 tickets make 38 rows for GAgan and 19 for GAganR.
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("blues");
        QTest::addColumn<int>("parameterColumn");
        QTest::newRow("GAgan") << "GAgan" << 2 << 8;
        QTest::newRow("GAganR") << "GAganR" << 1 << 7;
    }

    void filterUndoInvert()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        QFETCH(int, parameterColumn);
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(form);
        QVERIFY(workbench);
        QCOMPARE(workbench->gridModel()->shownCount(), qint64(84 * blues));

        // Keeping 0~1 leaves the 1 ticket without a zone number and the 18 with one, 19 in all.
        type(workbench->control("Text9(0)"), QStringLiteral("0"));
        type(workbench->control("Text9(1)"), QStringLiteral("1"));
        auto *option = qobject_cast<QRadioButton *>(workbench->control("Option10"));
        QVERIFY(option->isEnabled());
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(19 * blues)));
        QCOMPARE(workbench->gridModel()->headerData(parameterColumn, Qt::Horizontal).toString(),
                 QStringLiteral("12~22区间"));
        QCOMPARE(option->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        Screenshots::save(*workbench, QStringLiteral("filter-%1.png").arg(form));
        // A row that went out carries its reason.
        const CombinationTable &table = workbench->lease().table();
        // The same row is followed through the later steps, to show how its reason text changes
        // when it comes back in.
        const qint64 out = table.unslt().nextSet(0);
        QVERIFY(table.fliter(out).startsWith(QStringLiteral("12~22区间大小:")));
        QVERIFY(table.fliter(out).endsWith(QStringLiteral(" 保留0~1")));

        // Exclude 1~1 next, then undo brings back only those 18.
        qobject_cast<QRadioButton *>(workbench->control("Option1(1)"))->click();
        QVERIFY(!workbench->keepMode());
        // Only the lower box changes; the upper one still holds 1 from the first step, which makes
        // the range 1~1. Excluding it takes 18 from the 19 and leaves 1.
        type(workbench->control("Text9(0)"), QStringLiteral("1"));
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(1 * blues)));
        qobject_cast<QPushButton *>(workbench->control("cmdRetn"))->click();
        QVERIFY2(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(19 * blues)), qPrintable(workbench->windowTitle()));

        // Inverting all swaps survivors and removed rows: 84 - 19 = 65. The followed row survives
        // again, yet keeps its old reason behind a new prefix.
        qobject_cast<QPushButton *>(workbench->control("Command2"))->click();
        QVERIFY(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(65 * blues)));
        QVERIFY(table.fliter(out).startsWith(QStringLiteral("全部反选-12~22区间大小:")));
        // Inverting the last step brings back the 19 that invert all took out.
        qobject_cast<QPushButton *>(workbench->control("Command3"))->click();
        QVERIFY(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(84 * blues)));
        QVERIFY(table.fliter(out).startsWith(QStringLiteral("全部反选-12~22区间大小:")));
        // With all 84 tickets in, another invert all leaves none, so Command1 has to bring back
        // the full set from an empty grid.
        qobject_cast<QPushButton *>(workbench->control("Command2"))->click();
        qobject_cast<QPushButton *>(workbench->control("Command1"))->click();
        QVERIFY(workbench->windowTitle().endsWith(QStringLiteral("合计：%1注").arg(84 * blues)));
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void boundsThatLeaveNothingSaySo_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("notice");
        QTest::newRow("reversed") << "2" << "1" << "下限2大于上限1";
        // The blank upper bound counts as 0, so the range is 1~0 and no ticket can fit it.
        QTest::newRow("blank high") << "1" << " " << "上限没有填写数字（按0计）";
        QTest::newRow("blank both") << "" << "" << "";   // 0~0 keeps the 19 without a number of 12..22
        // No ticket has more than three zone numbers, so 5~6 fits none either. The bounds are
        // filled in and in order, though, and the notice speaks only about faulty bounds.
        QTest::newRow("in order") << "5" << "6" << "";
    }

    void boundsThatLeaveNothingSaySo()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, notice);
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(QStringLiteral("GAganR"));
        QVERIFY(workbench);
        qobject_cast<QLineEdit *>(workbench->control("Text9(0)"))->setText(low);
        qobject_cast<QLineEdit *>(workbench->control("Text9(1)"))->setText(high);
        QTest::mouseClick(qobject_cast<QRadioButton *>(workbench->control("Option10")), Qt::LeftButton);
        // The filter runs as asked; the line under the grid says why nothing is left.
        const qint64 left = workbench->lease().table().survivorCount();
        if (notice.isEmpty()) {
            QVERIFY(workbench->notice().isEmpty());
        } else {
            QCOMPARE(left, qint64(0));
            QVERIFY2(workbench->notice().startsWith(notice), qPrintable(workbench->notice()));
            QVERIFY(workbench->notice().contains(QStringLiteral("没有剩余号码")));
            QVERIFY(Screenshots::save(*workbench, QStringLiteral("filter-bounds-%1.png").arg(QTest::currentDataTag())));
        }
        // One undo must restore all 84 tickets and clear the notice, whichever bounds were used.
        qobject_cast<QPushButton *>(workbench->control("cmdRetn"))->click();
        QCOMPARE(workbench->lease().table().survivorCount(), qint64(84));
        QVERIFY(workbench->notice().isEmpty());
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void toleranceRecount()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(QStringLiteral("GAgan"));
        QVERIFY(workbench);
        auto *commands = &workbench->commands();
        QVERIFY(commands);
        auto *misses = qobject_cast<QLineEdit *>(workbench->control("TxtRc(0)"));
        auto *percent = qobject_cast<QLineEdit *>(workbench->control("TxtRc(1)"));
        // The uncounted "自定区间" box of a full-ticket panel.
        qobject_cast<QCheckBox *>(workbench->control("Check1(31)"))->setChecked(true);
        QCOMPARE(commands->tickedParameterCount(), 0);
        // Leaving the misses box with no counted box keeps the percentage.
        commands->leaveMissesBox();
        QCOMPARE(percent->text(), QStringLiteral("10"));
        // These fifteen boxes do count, and they become the base for converting between misses and
        // percentage.
        for (int k = 0; k < 15; ++k)
            qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("Check1(%1)").arg(k)))->setChecked(true);
        QCOMPARE(commands->tickedParameterCount(), 15);
        // Ten percent of 15 is 1.5, and the box is expected to show 2.
        QCOMPARE(misses->text(), QStringLiteral("2"));
        misses->setText(QStringLiteral("3"));
        // 3 misses out of 15 make 20 percent.
        commands->leaveMissesBox();
        QCOMPARE(percent->text(), QStringLiteral("20"));
        percent->setText(QStringLiteral("25"));
        commands->leavePercentBox();
        // 25 percent of 15 is 3.75 and 3 is expected, so this direction must not round up to 4.
        QCOMPARE(misses->text(), QStringLiteral("3"));
        workbench->accept();
    }

    void templateAddIsDistinct()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(QStringLiteral("GAganR"));
        QVERIFY(workbench);
        auto *commands = &workbench->commands();
        // The answer has to be set before the command runs, since the command asks its question
        // during the call. Cancel must make it return false.
        m_fixture->dialogs().answerMessage(Dialogs::Cancel);
        QVERIFY(!commands->addToNumberGroupTemplate());
        // Adding the same 84 tickets twice succeeds both times, but the second pass must store no
        // duplicates: 84 rows, not 168.
        for (int i = 0; i < 2; ++i) {
            m_fixture->dialogs().answerMessage(Dialogs::Ok);
            QVERIFY(commands->addToNumberGroupTemplate());
        }
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
        const auto stored = launcher().store().read(QStringLiteral("zuheMobanR"));
        QVERIFY(stored);
        QCOMPARE(stored->rowCount(), qint64(84));
        // Row positions start at 0 and idx at 1, so the last of 84 rows carries 84; a gap left by
        // skipped duplicates would show here.
        QCOMPARE(stored->idx(83), 84);
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included at the end, or its meta-object
// code is missing when linking.
QTEST_MAIN(TestWorkbenchFilter)
#include "TestWorkbenchFilter.moc"
