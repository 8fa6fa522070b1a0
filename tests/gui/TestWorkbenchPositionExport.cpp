/*
 * Drives the position filters and the spreadsheet export in real windows, then looks at the table,
 * the recorded dialogs and desktop opens, and the written file. filterFirstPosition leaves the
 * rows that begin with 7, and exportFiles builds on that set. The tests share one fixture, so its
 * records have to be cleared before a click whose effects are checked. exportFiles goes through a
 * good export, a failed save, a missing viewer and an empty set in that order, on one window and
 * one path.
 */
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SpreadsheetSink.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ProgressWatch.h"
#include "support/Screenshots.h"
#include "support/SheetCells.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/GenerationRequest.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/export/ExportCombinations.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

namespace {

using WorkbenchTestWindows::typeInto;

// The reds 6..14 give 84 sixes; 21 of them begin with 7 and 28 with 6.
constexpr int Sixes = 84;
// The first red limits the other five: after 7 they come from 8..14, C(7,5) = 21. In the same way
// C(8,5) = 56 sixes begin with 6, C(6,5) = 6 with 8 and one with 9, together 84.
constexpr int FirstSeven = 21;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks only if the state differs, so asking for the present state does nothing. The click goes
// near the left edge, since the widget may be wider than its caption, and the last check shows
// that it took effect.
void setTick(WorkbenchWindow &workbench, const QString &name, bool ticked)
{
    auto *box = qobject_cast<QCheckBox *>(workbench.control(name));
    QVERIFY2(box && box->isEnabled(), qPrintable(name));
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), ticked);
}

void press(WorkbenchWindow &workbench, const QString &name)
{
    auto *option = qobject_cast<QRadioButton *>(workbench.control(name));
    // An option that carries a status tip fails here just like a disabled one.
    QVERIFY2(option && option->isEnabled() && option->statusTip().isEmpty(), qPrintable(name));
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Takes what stands between the three characters of 合计： and the last character of the caption;
// text that is no number gives 0.
qint64 shownCount(const WorkbenchWindow &workbench)
{
    const QString caption = workbench.windowTitle();
    return caption.mid(caption.lastIndexOf(QStringLiteral("合计：")) + 3).chopped(1).toLongLong();
}

} // namespace

// The position filters and "多选参数导出" through the real windows.
class TestWorkbenchPositionExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    ScriptedDialogs &dialogs() { return m_fixture->dialogs(); }

    // Position 1 keeps 6~8 with "奇" alone ticked: only the rows beginning
    // with 7 stay; 6 and 8 go for their parity, 9 and above for their value.
    void filterFirstPosition(WorkbenchWindow &workbench, int blues)
    {
        const bool full = workbench.form().ballSet.hasBlue;
        setTick(workbench, QStringLiteral("Check2(4)"), true);
        setTick(workbench, QStringLiteral("Check2(5)"), false);
        typeInto(workbench.control(QStringLiteral("Text12(0)")), QStringLiteral("6"));
        typeInto(workbench.control(QStringLiteral("Text12(1)")), QStringLiteral("8"));
        press(workbench, QStringLiteral("Option13"));
        QCOMPARE(shownCount(workbench), qint64(FirstSeven * blues));
        // The refresh has no parameter column.
        QCOMPARE(workbench.gridModel()->columnCount(), workbench.form().ballSet.figCount() + 1);
        const CombinationTable &table = workbench.lease().table();
        bool parity = false, value = false;
        for (qint64 row = 0; row < table.rowCount(); ++row) {
            const int first = table.fig(row, 1);
            // canshu holds the parity of the first red for each row, also for those that are out:
            // 1 for 7 and 9, 0 for 6 and 8.
            QCOMPARE(table.canshu().raw(row), first % 2);
            // Parity comes before the value: 8 lies within 6~8 and still goes for its parity. In
            // the pool 6..14 a six begins with 6 to 9, so 9 is the one that goes for its value,
            // with 红1位大小:9 保留6~8 as the full-ticket reason.
            if (first % 2 == 0) {
                QCOMPARE(table.fliter(row), QStringLiteral("红球1位奇偶性"));
                parity = true;
            } else if (first > 8) {
                QCOMPARE(table.fliter(row), (full ? QStringLiteral("红1位大小:%1 保留6~8")
                                                  : QStringLiteral("第1位大小:%1 保留6~8"))
                                                .arg(first));
                value = true;
            } else {
                QVERIFY(!table.unslt().test(row));
            }
        }
        // Both kinds of reason must have turned up, or the loop could pass without comparing one
        // of them.
        QVERIFY(parity && value);
    }

    void undo(WorkbenchWindow &workbench)
    {
        qobject_cast<QPushButton *>(workbench.control(QStringLiteral("cmdRetn")))->click();
    }

    QString exportPath(const WorkbenchWindow &workbench) const
    {
        return ProgramFolder::path(ExportCombinations::fileName(workbench.form()));
    }

    void clickExport(WorkbenchWindow &workbench)
    {
        auto *button = qobject_cast<QPushButton *>(workbench.control(workbench.form().texts().exportOption));
        QVERIFY(button && button->isEnabled() && button->statusTip().isEmpty());
        QCOMPARE(button->text(), QStringLiteral("多选参数导出"));
        // The callers look at dialogs and files right after this click, without a wait, so they
        // count on the export being over when click returns.
        button->click();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("位置导出"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
        // The export tests compare this record with the URL of the exported file, or expect it to
        // be empty.
        m_fixture->recordDesktopOpens();
    }

    void cleanupTestCase()
    {
        m_fixture.reset();
    }

    void positionFilters_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("blues");
        QTest::newRow("GAgan") << "GAgan" << 2;
        QTest::newRow("GAganR") << "GAganR" << 1;
    }

    void positionFilters()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(workbench);
        QCOMPARE(shownCount(*workbench), qint64(Sixes * blues));
        filterFirstPosition(*workbench, blues);
        Screenshots::save(*workbench, QStringLiteral("%1-position.png").arg(form));
        // One undo point for both steps.
        undo(*workbench);
        QCOMPARE(shownCount(*workbench), qint64(Sixes * blues));

        // The list mode has no parity step and leaves canshu alone.
        qobject_cast<QRadioButton *>(workbench->control(QStringLiteral("Option36")))->click();
        // "奇" alone is still ticked from the range run, yet the even 6 and 8 stay: 56 + 6 = 62
        // sixes.
        typeInto(workbench->control(QStringLiteral("Text12(3)")), QStringLiteral("6 8"));
        press(*workbench, QStringLiteral("Option13"));
        // 56 sixes begin with 6 and 6 with 8.
        QCOMPARE(shownCount(*workbench), qint64(62 * blues));
        // These values come from the earlier range run and must have outlasted its undo and the
        // list run.
        const CombinationTable &table = workbench->lease().table();
        for (qint64 row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.canshu().raw(row), table.fig(row, 1) % 2);
        undo(*workbench);
        qobject_cast<QRadioButton *>(workbench->control(QStringLiteral("Option22")))->click();

        if (blues == 2) {
            // The blue member: "偶" alone keeps the blue 2.
            setTick(*workbench, QStringLiteral("Check2(16)"), false);
            setTick(*workbench, QStringLiteral("Check2(17)"), true);
            // 1~16 admits both blues, so parity alone decides: the tickets with the blue 1 go and
            // one per six stays.
            typeInto(workbench->control(QStringLiteral("Text18(0)")), QStringLiteral("1"));
            typeInto(workbench->control(QStringLiteral("Text18(1)")), QStringLiteral("16"));
            press(*workbench, QStringLiteral("Option19"));
            QCOMPARE(shownCount(*workbench), qint64(Sixes));
            const CombinationTable &blue = workbench->lease().table();
            for (qint64 row = 0; row < blue.rowCount(); ++row) {
                QCOMPARE(blue.unslt().test(row), blue.fig(row, 7) == 1);
                if (blue.fig(row, 7) == 1)
                    QCOMPARE(blue.fliter(row), QStringLiteral("蓝球奇偶性"));
            }
        }
    }

    void positionFilterInAReopenedTable()
    {
        {
            // The braces end the first window's life before the second one opens the table.
            std::unique_ptr<WorkbenchWindow> generated = WorkbenchTestWindows::openGenerated(*m_fixture, "GAgan");
            QVERIFY(generated);
        }
        WorkbenchWindow reopened(*WorkbenchForm::find(QStringLiteral("GAganMb")),
                                 WorkbenchTestWindows::launcher(*m_fixture).services(), m_fixture->window());
        QVERIFY(reopened.initialize());
        reopened.show();
        reopened.reopen();
        // The table may come some time after reopen returns, so wait up to 60 seconds for an idle
        // window that has one.
        QVERIFY(QTest::qWaitFor([&] { return !reopened.isBusy() && reopened.table(); }, 60000));
        QCOMPARE(shownCount(reopened), qint64(Sixes * 2));
        filterFirstPosition(reopened, 2);
    }

    void tooManySurvivorsAreRefused()
    {
        // 22 reds and 16 blues: 1,193,808 tickets, more than a sheet holds.
        WorkbenchWindow workbench(*WorkbenchForm::find(QStringLiteral("GAgan")),
                                  WorkbenchTestWindows::launcher(*m_fixture).services(), m_fixture->window());
        QVERIFY(workbench.initialize());
        workbench.show();
        // C(22,6) = 74,613 sixes times 16 blues. An xlsx sheet ends at 1,048,576 rows, so the
        // export has to be refused as a whole.
        GenerationRequest request;
        request.ballSet = workbench.form().ballSet;
        request.source = WorkbenchSource::MultiPick;
        request.pool = WorkbenchTestWindows::numberRange(1, 22);
        request.blues = WorkbenchTestWindows::numberRange(1, 16);
        workbench.load(request);
        QVERIFY(workbench.waitUntilLoaded());
        QCOMPARE(shownCount(workbench), qint64(1193808));
        const QString path = exportPath(workbench);
        // With the file and the records of earlier exports gone, the checks below see only what
        // this click does. clickExport requires an enabled button, so the refusal comes from the
        // click itself.
        QFile::remove(path);
        dialogs().clear();
        m_fixture->desktopOpens().clear();
        clickExport(workbench);
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().first().title, ExportCombinations::ErrorTitle);
        QCOMPARE(dialogs().lastMessage(), ExportCombinations::refusalText(1193808));
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_fixture->desktopOpens().isEmpty());
    }

    void exportFiles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("blues");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("GAgan") << "GAgan" << 2 << "Zuhe.xlsx"
                               << QStringList{"序号", "红1位", "红2位", "红3位", "红4位", "红5位", "红6位", "蓝球位",
                                              "偶数个数", "最大差值", "遗漏极差"};
        QTest::newRow("GAganR") << "GAganR" << 1 << "zuheR.xlsx"
                                << QStringList{"序号", "第1位", "第2位", "第3位", "第4位", "第5位", "第6位",
                                               "偶数个数", "最大差值", "遗漏极差"};
    }

    void exportFiles()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        QFETCH(QString, file);
        QFETCH(QStringList, header);
        std::unique_ptr<WorkbenchWindow> workbench = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(workbench);
        filterFirstPosition(*workbench, blues);
        // A copy of the values, because a pointer into the table would show any change the export
        // made to them.
        const std::vector<int32_t> canshuBefore(workbench->lease().table().canshu().constData(),
                                                workbench->lease().table().canshu().constData()
                                                    + workbench->lease().table().rowCount());
        // Ticked out of order, and a position box that adds no column.
        const QString omissionRange = form == QStringLiteral("GAgan") ? QStringLiteral("Check1(30)")
                                                                     : QStringLiteral("Check1(26)");
        // The omission box is ticked first but its column 遗漏极差 is expected last: the column order
        // doesn't follow the ticking. That box has a different number on each panel.
        for (const QString &box : {omissionRange, QStringLiteral("Check1(14)"), QStringLiteral("Check1(3)"),
                                   QStringLiteral("Check1(9)")})
            setTick(*workbench, box, true);
        const QString path = exportPath(*workbench);
        QCOMPARE(QFileInfo(path).fileName(), file);
        m_fixture->desktopOpens().clear();
        dialogs().clear();
        QStringList progressTexts;
        {
            // The watch covers just this click, and its texts are copied out before it goes.
            ProgressWatch progress;
            clickExport(*workbench);
            progressTexts = progress.texts;
        }
        QCOMPARE(dialogs().shown().size(), 0);
        QCOMPARE(m_fixture->desktopOpens(), QList<QUrl>{QUrl::fromLocalFile(path)});

        const QMap<QString, QString> cells = SheetCells::read(path);
        QCOMPARE(SheetCells::header(cells), header);
        const qint64 rows = FirstSeven * blues;
        // A progress window counted the rows as they were written.
        QCOMPARE(progressTexts.size(), 1);
        QVERIFY2(progressTexts.first().contains(QStringLiteral("已完成%1行，共%1行").arg(rows)),
                 qPrintable(progressTexts.first()));
        // Row 1 is the header, so ticket n is in row n + 1: with 42 tickets the last number stands
        // in A43 and A44 is missing. The numbers count the exported rows, not the rows of the
        // table.
        QCOMPARE(cells.value(QStringLiteral("A%1").arg(rows + 1)), QString::number(rows));
        QVERIFY(!cells.contains(QStringLiteral("A%1").arg(rows + 2)));
        // The first survivor by idx: 7 8 9 10 11 12.
        QCOMPARE(cells.value("A2"), QStringLiteral("1"));
        QCOMPARE(cells.value("B2"), QStringLiteral("7"));
        QCOMPARE(cells.value("G2"), QStringLiteral("12"));
        const int first = blues == 2 ? 8 : 7;   // the first parameter column
        QCOMPARE(cells.value(SheetCells::columnName(first) + "2"), QStringLiteral("3"));       // 8 10 12
        // The largest gap is taken between neighbours, so 7 to 12 in a row give 1 although the two
        // ends differ by 5.
        QCOMPARE(cells.value(SheetCells::columnName(first + 1) + "2"), QStringLiteral("1"));   // neighbours
        // The marks and canshu stay as they were.
        QCOMPARE(shownCount(*workbench), rows);
        const CombinationTable &table = workbench->lease().table();
        for (qint64 row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.canshu().raw(row), canshuBefore[size_t(row)]);

        // A save that fails leaves the old file as it was and says why.
        const QByteArray old = readAll(path);
        dialogs().clear();
        m_fixture->desktopOpens().clear();
        {
            // The limit holds only inside the braces, so the later reads and exports run without
            // it. isSet is checked because the save would succeed if no limit were in force.
            FileSizeLimit limit(1024);
            QVERIFY(limit.isSet());
            clickExport(*workbench);
        }
        QCOMPARE(readAll(path), old);
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().first().title, ExportCombinations::ErrorTitle);
        QVERIFY2(dialogs().lastMessage().contains(QStringLiteral("原有的文件保持不变")),
                 qPrintable(dialogs().lastMessage()));
        QVERIFY(m_fixture->desktopOpens().isEmpty());
        // A broken save must not leave a partial file behind either. The pattern finds names with
        // a leading dot, which entryList skips on Unix unless QDir::Hidden is given.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral(".*.xlsx.*")}, QDir::Files | QDir::Hidden),
                 QStringList());

        // No viewer: the file was saved, and the message says where rather than that it failed.
        m_fixture->setDesktopStarts(false);
        dialogs().clear();
        clickExport(*workbench);
        // Switched back before the checks: a failed check leaves the test at once, and the shared
        // fixture would stay without a viewer.
        m_fixture->setDesktopStarts(true);
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().first().title, SpreadsheetSink::SavedNotShownTitle);
        QVERIFY2(dialogs().lastMessage().contains(QDir::toNativeSeparators(path)), qPrintable(dialogs().lastMessage()));
        QVERIFY(dialogs().lastMessage().contains(QStringLiteral("没有找到能打开")));
        QVERIFY(!dialogs().lastMessage().contains(QStringLiteral("无法显示")));
        QVERIFY(SheetCells::member(path, QStringLiteral("xl/workbook.xml")).contains("Sheet1"));

        // An empty set gives the header row alone.
        typeInto(workbench->control(QStringLiteral("Text12(0)")), QStringLiteral("40"));
        // No six of this pool begins above 9, so 40~50 leaves no row.
        typeInto(workbench->control(QStringLiteral("Text12(1)")), QStringLiteral("50"));
        press(*workbench, QStringLiteral("Option13"));
        QCOMPARE(shownCount(*workbench), qint64(0));
        dialogs().clear();
        clickExport(*workbench);
        // Zero rows are not refused: the export replaces the earlier file and shows no dialog.
        QCOMPARE(dialogs().shown().size(), 0);
        const QMap<QString, QString> empty = SheetCells::read(path);
        QCOMPARE(SheetCells::header(empty), header);
        QVERIFY(!empty.contains("A2"));
    }
};

// Generates main with the QApplication that the windows need.
QTEST_MAIN(TestWorkbenchPositionExport)
#include "TestWorkbenchPositionExport.moc"
