/*
 * Opens the trend grid windows of the analysis hub by triggering the hub's menu actions, then
 * checks what each one shows and what its export writes. One main window and one hub serve the
 * whole run, so the dialog log, the list of desktop openings and Print.xlsx carry over from test
 * to test, and a test clears what it depends on. openFromMenu is the way into a window: it
 * registers a callback, triggers the action, and the callback works on the grid while the window
 * is open. Results leave the callback through captured locals and are compared afterwards.
 */
#include "analysis/FlexGrid.h"
#include "analysis/GridExport.h"
#include "analysis/TrendGridWindow.h"
#include "analysis/AnalysisHubWindow.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SpreadsheetSink.h"
#include "support/AnalysisTestWindows.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/SheetCells.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What the callback reads from an open window, copied by value so that the comparisons don't touch
// the window later. With the defaults the first comparison fails, so a callback that never ran
// can't pass.
struct Seen
{
    QString formName;
    QString caption;
    int rows = 0;
    int columns = 0;
    // True when the vertical scroll bar stands at its maximum, so the window has opened on its
    // last rows.
    bool atEnd = false;
    // Text of column 0 in the row expected to hold the newest draw.
    QString lastIssue;
};

} // namespace

class TestAnalysisTrendGrids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachGridOpensFromTheHub_data();
    void eachGridOpensFromTheHub();
    void exportWritesTheWholeGridWithColours();
    void exportThatCannotBeShownSaysWhereTheFileIs();
    void exportThatFailsKeepsTheOldFile();
    void onlyTheRightButtonOffersTheExport();

private:
    // Opens the window of a hub menu entry, runs `inspect` on it, closes it.
    void openFromMenu(const QString &entry, const std::function<void(TrendGridWindow *)> &inspect);

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Borrowed, never deleted here. It is set once in initTestCase and used by the tests without a
    // null check.
    AnalysisHubWindow *m_hub = nullptr;
};

// When a check fails here, Qt Test skips the test functions, which is why they may rely on the
// fixture and the hub being there.
void TestAnalysisTrendGrids::initTestCase()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->openWithHistory());
    // Has to come before the first export, because the export tests read the recorded openings
    // back from desktopOpens().
    m_fixture->recordDesktopOpens();
    m_hub = AnalysisTestWindows::openHub(*m_fixture);
    QVERIFY(m_hub);
}

void TestAnalysisTrendGrids::cleanupTestCase()
{
    m_fixture.reset();
}

void TestAnalysisTrendGrids::openFromMenu(const QString &entry, const std::function<void(TrendGridWindow *)> &inspect)
{
    // The callback must be in place before the trigger opens the window. `inspect` is copied in,
    // but the locals it captured by reference belong to the calling test.
    AnalysisTestWindows::whenHubWindowOpens(m_hub, [inspect](QDialog *window) {
        // A window of another class is passed over without running `inspect`. The export tests
        // therefore start `outcome` at a value they don't expect.
        if (auto *grid = qobject_cast<TrendGridWindow *>(window))
            inspect(grid);
    });
    QAction *action = m_hub->findChild<QAction *>(entry);
    // A failed check returns from this helper only. The calling test is marked as failed but runs
    // on with its starting values.
    QVERIFY2(action, qPrintable(entry));
    action->trigger();
}

void TestAnalysisTrendGrids::eachGridOpensFromTheHub_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("columns");
    // Rows beyond one per draw, for headings and closing rows: "zones" has 4, so 2054 + 4 = 2058
    // rows are expected.
    QTest::addColumn<int>("extraRows");
    QTest::addColumn<QString>("title");   // row 0 from column 1, as read across
    // The title is the heading cells joined without a separator, so "1~11", "12~22" and "23~33"
    // read as one string.
    QTest::newRow("zones") << "mnu3qu" << "frmPicQj3" << "3区间参数" << 22 << 4 << "1~1112~2223~33";
    QTest::newRow("edges") << "mnuBianBz" << "frmPicBianhao" << "边号参数" << 9 << 2 << "上期边号个数";
    QTest::newRow("repeats") << "mnuChongBz" << "frmPicChonghao" << "重上期号参数" << 9 << 2 << "重上期号个数";
    QTest::newRow("consecutive") << "mnuLianBz" << "frmPicLianhao" << "连号参数" << 8 << 2 << "连号个数";
    QTest::newRow("step two") << "mnuJoLianBz" << "frmPicJOLianhao" << "奇偶连号参数" << 8 << 2 << "连号个数";
    QTest::newRow("tails") << "mnuWeiBz" << "frmPicWei" << "尾数参数" << 69 << 4
                           << "0尾1尾2尾3尾4尾5尾6尾7尾8尾9尾尾数个数";
    // The four mnuJodx entries share form name, caption and size. Only the title tells them apart
    // here, and the digit in brackets is the mode the hub must hold afterwards.
    QTest::newRow("odd") << "mnuJodx(0)" << "frmPicJODS" << "参数列表" << 8 << 2 << "奇数个数";
    QTest::newRow("even") << "mnuJodx(1)" << "frmPicJODS" << "参数列表" << 8 << 2 << "偶数个数";
    QTest::newRow("big") << "mnuJodx(2)" << "frmPicJODS" << "参数列表" << 8 << 2 << "大数个数";
    QTest::newRow("small") << "mnuJodx(3)" << "frmPicJODS" << "参数列表" << 8 << 2 << "小数个数";
    QTest::newRow("omissions") << "mnuYlbg" << "frmPicYL" << "遗漏分布" << 41 << 4 << "0次1次2次3次4次以上";
    QTest::newRow("ten draws") << "mnu10Bg" << "frmPic10Apper" << "前10期出现次数分布" << 41 << 3
                               << "0次1次2次3次4次以上";
}

void TestAnalysisTrendGrids::eachGridOpensFromTheHub()
{
    QFETCH(QString, entry);
    QFETCH(QString, formName);
    QFETCH(QString, caption);
    QFETCH(int, columns);
    QFETCH(int, extraRows);
    QFETCH(QString, title);
    Seen seen;
    QString shownTitle;
    openFromMenu(entry, [&](TrendGridWindow *window) {
        FlexGrid *grid = window->grid();
        // Row 2055 is used whatever extraRows is. With 2 extra rows it is the last row; with 4 the
        // grid ends at row 2057, so two rows follow the newest draw.
        seen = {window->objectName(), window->windowTitle(), grid->table().rowCount(), grid->table().columnCount(),
                grid->verticalScrollBar()->value() == grid->verticalScrollBar()->maximum(),
                grid->text(2054 + 1, 0)};
        for (int column = 1; column < grid->table().columnCount(); ++column)
            shownTitle += grid->text(0, column);
        // Four entries open a window of the same form name, so the mode digit is added to keep
        // their pictures from overwriting each other: position 8 of "mnuJodx(2)" is 2, giving
        // frmPicJODS-2.png.
        QString name = formName;
        if (formName == QLatin1String("frmPicJODS"))
            name += QLatin1Char('-') + QString::number(entry.mid(8, 1).toInt());
        Screenshots::save(*window, name + QStringLiteral(".png"));
    });
    QCOMPARE(seen.formName, formName);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.columns, columns);
    // Ties the test to a history of 2054 draws. A history of another length fails here and also
    // moves the newest draw away from row 2055.
    QCOMPARE(seen.rows, 2054 + extraRows);
    QVERIFY(seen.atEnd);
    QCOMPARE(seen.lastIssue, QString::number(MainWindowFixture::realHistory().last().issue));
    QCOMPARE(shownTitle, title);
    if (entry.startsWith(QLatin1String("mnuJodx")))
        QCOMPARE(m_hub->modes().OddEvenTrendMode, entry.mid(8, 1).toInt());
}

void TestAnalysisTrendGrids::exportWritesTheWholeGridWithColours()
{
    const QString path = ProgramFolder::path(QStringLiteral("Print.xlsx"));
    // With the old file gone, the later exists() check can only be met by this export.
    QFile::remove(path);
    m_fixture->desktopOpens().clear();
    m_fixture->setDesktopStarts(true);
    GridExport::Outcome outcome = GridExport::Outcome::WriteFailed;
    int rows = 0;
    openFromMenu(QStringLiteral("mnuBianBz"), [&](TrendGridWindow *window) {
        rows = window->grid()->table().rowCount();
        // Queued before the mouse events, because the popup asks for its answer while they are
        // being handled. Index 0 is the first entry, and the check below shows it is the only one.
        m_fixture->dialogs().answerPopup(0);
        const QPoint inside = window->grid()->cellRect(1000, 3).center();
        QTest::mousePress(window->grid()->viewport(), Qt::RightButton, {}, inside);
        QTest::mouseRelease(window->grid()->viewport(), Qt::RightButton, {}, inside);
        outcome = GridExport::Outcome::Shown;
    });
    QCOMPARE(m_fixture->dialogs().shown().last().items, QStringList{TrendGridWindow::PrintEntry});
    QCOMPARE(outcome, GridExport::Outcome::Shown);
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_fixture->desktopOpens(), QList<QUrl>{QUrl::fromLocalFile(path)});
    QProcess list;
    // Needs the unzip tool on the search path. Exit code 0 shows that the archive's directory can
    // be read.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
    QVERIFY(list.waitForFinished(120000));
    QCOMPARE(list.exitCode(), 0);
    QVERIFY(list.readAllStandardOutput().contains("xl/worksheets/sheet1.xml"));
    const QByteArray sheet = SheetCells::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Row 1 holds the title, the last row the newest draw's issue.
    QVERIFY(sheet.contains(QStringLiteral("<row r=\"%1\"").arg(rows).toLatin1()));
    // Sheet rows count from 1, so a grid of 2056 rows ends at row 2056 and 2057 must be absent.
    // The closing quote in the pattern keeps a number from matching as the start of a longer one.
    QVERIFY(!sheet.contains(QStringLiteral("<row r=\"%1\"").arg(rows + 1).toLatin1()));
    QVERIFY(sheet.contains(QStringLiteral("<v>%1</v>").arg(MainWindowFixture::realHistory().last().issue).toLatin1()));
    // An .xlsx file keeps cell colours in the styles part and shared texts in a part of their own,
    // so neither can be checked in the sheet itself.
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/styles.xml")).contains("FF00CCFF"));
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/sharedStrings.xml")).contains("个数"));
}

void TestAnalysisTrendGrids::exportThatCannotBeShownSaysWhereTheFileIs()
{
    m_fixture->setDesktopStarts(false);
    m_fixture->dialogs().clear();
    GridExport::Outcome outcome = GridExport::Outcome::Shown;
    openFromMenu(QStringLiteral("mnuYlbg"), [&](TrendGridWindow *window) { outcome = window->exportGrid(); });
    // Restored before the first check: a failing check returns at once and would leave the later
    // tests with a desktop that starts nothing.
    m_fixture->setDesktopStarts(true);
    QCOMPARE(outcome, GridExport::Outcome::NotShown);
    // The new file is there all the same, and the message says where.
    const QString path = ProgramFolder::path(QStringLiteral("Print.xlsx"));
    QVERIFY(SheetCells::member(path, QStringLiteral("xl/workbook.xml")).contains("Sheet1"));
    QCOMPARE(m_fixture->dialogs().lastMessage(), SpreadsheetSink::savedNotShownText(path));
    QVERIFY(m_fixture->dialogs().lastMessage().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(m_fixture->dialogs().shown().last().title, SpreadsheetSink::SavedNotShownTitle);
}

void TestAnalysisTrendGrids::exportThatFailsKeepsTheOldFile()
{
    // A folder in the export's place cannot be replaced by a file.
    const QString path = ProgramFolder::path(QStringLiteral("Print.xlsx"));
    QFile::remove(path);
    // Needs the earlier file removed, since a folder can't be made where a file stands. The
    // subfolder lets the test see that the content survived.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/kept")));
    m_fixture->dialogs().clear();
    m_fixture->desktopOpens().clear();
    GridExport::Outcome outcome = GridExport::Outcome::Shown;
    openFromMenu(QStringLiteral("mnuWeiBz"), [&](TrendGridWindow *window) { outcome = window->exportGrid(); });
    QCOMPARE(outcome, GridExport::Outcome::WriteFailed);
    QVERIFY(m_fixture->desktopOpens().isEmpty());
    QVERIFY(QDir(path + QStringLiteral("/kept")).exists());
    const QString message = m_fixture->dialogs().lastMessage();
    QVERIFY(message.contains(QStringLiteral("原有的文件保持不变")));
    // This wording belongs to a file that was written but not opened, so it must not appear when
    // the writing itself failed.
    QVERIFY(!message.contains(QStringLiteral("没有找到能打开")));
    // No temporary file is left behind.
    const QStringList left = QDir(ProgramFolder::root()).entryList({QStringLiteral(".Print.xlsx*")},
                                                                  QDir::Files | QDir::Hidden);
    // The leading dot makes such a name hidden on Unix, hence QDir::Hidden in the filter above.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    // Frees the path again, as a folder left here would block a later export to it.
    QDir(path).removeRecursively();
}

void TestAnalysisTrendGrids::onlyTheRightButtonOffersTheExport()
{
    // The log must start empty, because the test's proof is that nothing was added to it.
    m_fixture->dialogs().clear();
    openFromMenu(QStringLiteral("mnuChongBz"), [&](TrendGridWindow *window) {
        const QPoint inside = window->grid()->cellRect(500, 2).center();
        QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, inside);
        QTest::mouseClick(window->grid()->viewport(), Qt::MiddleButton, {}, inside);
    });
    QVERIFY(m_fixture->dialogs().shown().isEmpty());
}

QTEST_MAIN(TestAnalysisTrendGrids)
#include "TestAnalysisTrendGrids.moc"
