/*
 * Drives the main window's menu entries and the launcher through scripted dialogs and synthetic
 * mouse input, then checks what the workbench windows, the stored combination tables and the
 * printed file hold. One fixture serves the whole run, and Qt Test runs the slots in declaration
 * order, so tables stored by one test are input to later ones. The import tests leave two tickets
 * in zuheRead, on which later tests count, and the last test opens zuhe and zuheR as earlier tests
 * left them. A window lives only inside its callback, so results are copied to locals there and
 * compared after it closes.
 */
#include "app/AppSession.h"
#include "app/PrintFiles.h"
#include "board/BoardSelection.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "data/SuggestedRanges.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "platform/HugeTableView.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModelContents.h"
#include "support/Screenshots.h"
#include "support/TestHome.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/TicketListImport.h"
#include "workbench/TicketListScanner.h"
#include "workbench/WorkbenchGridCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Row = QList<int>;   // idx, fig1..fig7 (fig1..fig6 red-only)

// The expected title comes from the form's own function, so the tests check the count in the title
// and not its wording.
QString countCaption(qint64 count)
{
    return WorkbenchForm::countCaption(count);
}

} // namespace

// The reopen windows, the ticket-list import, and the page view, manual
// deletion, show-all view and print of every workbench window, driven
// through the main window's menus.
class TestWorkbenchReopen : public QObject
{
    Q_OBJECT

private:
    // Set in initTestCase and dropped in cleanupTestCase. The accessors below dereference it
    // unchecked, so they may be used only between those two.
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    AppSession &session() const { return m_fixture->session(); }
    BoardSelection &board() const { return session().board(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }
    WorkbenchLauncher &launcher() const
    {
        // Found by object name among the main window's descendants. Renaming the launcher object
        // breaks every helper that goes through launcher() or store().
        return *window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    }
    CombinationStore &store() const { return launcher().store(); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }

    // Runs a command that may open a workbench window; `look` sees the window
    // once it has loaded, then it closes. False when no window opened.
    bool whileOpen(const std::function<void()> &command, const std::function<void(WorkbenchWindow &)> &look)
    {
        // When no window opens, `look` does not run and the locals it would fill keep their
        // initial values. Tests therefore check the returned bool, or start from values such as -1
        // that no loaded grid can give.
        return WorkbenchTestWindows::whileOpen(launcher(), command, look);
    }

    // Picks the numbers on the board, lists their combinations in a window and waits until the
    // table is stored. With blues the table is zuhe, without any it is the red-only zuheR. The
    // checks here return from this helper only: a failure is recorded, but the calling test runs
    // on.
    void generate(const QList<int> &reds, const QList<int> &blues,
                  const std::function<void(WorkbenchWindow &)> &look = [](WorkbenchWindow &) {})
    {
        // The board outlives each test, so an earlier selection would otherwise mix with these
        // numbers.
        board().clearRed();
        board().clearBlue();
        for (int n : reds)
            board().redClick(n);
        for (int n : blues)
            board().blueClick(n);
        QVERIFY(whileOpen([this] { launcher().listMultiPick(); }, look));
        // Later steps read the stored file directly, so the pending write has to be finished, and
        // without an error, before the helper returns.
        QVERIFY(store().flush().isEmpty());
    }

    // Clicks a button by its control name. A missing control, one that is no button and a disabled
    // one all fail here with the name, since a disabled button would swallow the click and the
    // test would fail later for a less obvious reason.
    static void click(WorkbenchWindow &workbench, const QString &name)
    {
        auto *button = qobject_cast<QAbstractButton *>(workbench.control(name));
        QVERIFY2(button && button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types the page into the box and presses the button that applies it. The text goes in
    // unchecked, because tests also pass an empty string, a letter and pages that hold nothing.
    static void showPage(WorkbenchWindow &workbench, const QString &page)
    {
        qobject_cast<QLineEdit *>(workbench.control(QStringLiteral("Text1")))->setText(page);
        click(workbench, QStringLiteral("Command111"));
    }

    // `gridRow` counts rows of what the grid shows now, not of the table: on page 2, grid row 2 is
    // table row 10002 and ticket 10003.
    static void clickGridRow(WorkbenchWindow &workbench, int gridRow, bool doubleClick = false)
    {
        HugeTableView *grid = workbench.grid();
        // The row has to be scrolled into view and the events processed first. Only then does
        // visualRect give a position inside the viewport that a mouse click can reach.
        grid->scrollToSourceRow(gridRow);
        QCoreApplication::processEvents();
        const QModelIndex cell = grid->viewIndex(gridRow, 2);
        QVERIFY(cell.isValid());
        const QPoint at = grid->visualRect(cell).center();
        // This click is also the first half of a double click, so a double click always passes
        // through the single-click handling first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        if (doubleClick) {
            // The rest of a double click as the window system delivers it.
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // Print.txt as the last print wrote it: the ticket lines, without the
    // issue and time lines.
    QStringList printed(WorkbenchWindow &workbench)
    {
        // Opens from earlier prints are dropped, so the comparison below accepts exactly one open,
        // of exactly this file.
        m_fixture->desktopOpens().clear();
        click(workbench, QStringLiteral("CmdPrint"));
        const QString path = ProgramFolder::profileFolder(session().currentUser()) + QStringLiteral("/Print.txt");
        // QVERIFY cannot be used in a function that returns a value, as it expands to a bare
        // return. A failure is returned as a one-line marker instead, which then differs from the
        // expected lines or count and shows up in the caller's comparison.
        if (m_fixture->filesOpenedOnDesktop() != QStringList{path})
            return {QStringLiteral("not opened")};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("not written")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // Splitting at the line ends leaves an empty last element, because the file ends with one.
        // The smallest valid file therefore gives three elements: issue line, time line and the
        // empty rest.
        if (lines.size() < 3 || !lines.first().startsWith(QStringLiteral("购买期数:"))
            || !lines.at(lines.size() - 2).startsWith(QStringLiteral("打印时间:")) || !lines.last().isEmpty())
            return {QStringLiteral("not a print file")};
        // Leaves out the first element and the last two. Two tickets give five elements, and
        // mid(1, 2) returns just the tickets.
        return lines.mid(1, lines.size() - 3);
    }

    // Builds the print form of a grid row. The index in column 0 is skipped and each number padded
    // to two digits, so {1, 1, 2, 3, 4, 5, 6} becomes "01 02 03 04 05 06".
    static QString line(const Row &row)
    {
        QStringList numbers;
        for (int i = 1; i < row.size(); ++i)
            numbers << QString::number(row.at(i)).rightJustified(2, QLatin1Char('0'));
        return numbers.join(QLatin1Char(' '));
    }

    // Writes the bytes unchanged into the test home, replacing a file of the same name, and
    // returns the full path for the file dialog. The file is closed when the function returns, so
    // the import finds it complete.
    QString writeText(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_fixture->home().file(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    void shoot(WorkbenchWindow &workbench, const QString &name)
    {
        // Lets pending layout and paint events run, so that the picture shows the state the test
        // has just reached.
        QCoreApplication::processEvents();
        QVERIFY(Screenshots::save(workbench, name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("调用测试"), 33, 16);
        // The history has to be loaded before any test runs, as the suggested values in the filter
        // fields are compared with sums taken from it.
        QVERIFY(m_fixture->openWithHistory());
        // From here on files opened on the desktop are recorded, which is what printed() looks at.
        m_fixture->recordDesktopOpens();
    }

    void cleanupTestCase()
    {
        // Ends the window and the session while the test run is still active, instead of leaving
        // it to the destruction of the test object.
        m_fixture.reset();
    }

    void init()
    {
        // Runs before each test and each data row, so a count of shown dialogs covers the current
        // one only.
        dialogs().clear();
    }

    // ---- reopening -------------------------------------------------------------------

    void theMenuEntriesOpenTheirWindows()
    {
        for (const auto &[name, form] : WorkbenchLauncher::reopenEntries()) {
            QVERIFY2(entry(name)->isEnabled(), qPrintable(name));
            QString opened;
            bool hourglass = false;
            // The name is captured by an initializer because C++17 does not let a lambda capture a
            // structured binding directly.
            QVERIFY(whileOpen([&, name = name] { entry(name)->trigger(); }, [&](WorkbenchWindow &w) {
                opened = w.objectName();
                hourglass = window()->cursor().shape() == Qt::WaitCursor;
            }));
            // The match is case-sensitive: GAganMb and GAganRoteMb expect the wait cursor,
            // GAganRead does not.
            QCOMPARE(opened, form);
            // The main window waits while a last-table window is open.
            QCOMPARE(hourglass, form.contains(QLatin1String("Mb")) && !form.contains(QLatin1String("Zh")));
        }
        // The compound reopen window has a launcher of its own.
        QVERIFY(entry(QStringLiteral("mnuCallfdf"))->isEnabled());
    }

    void aFilteredTableReopensAsItWasLeft()
    {
        // 9 reds, 2 blues: 168 tickets. Exclude 0~1 of "12~22区间" in exclude mode.
        QList<Row> survivors;
        QString caption;
        // Nine reds give 84 sets of six, times two blues 168. Three of the reds, 12 to 14, lie in
        // the range that is filtered.
        generate({6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 2}, [&](WorkbenchWindow &w) {
            qobject_cast<QRadioButton *>(w.control("Option1(1)"))->click();
            qobject_cast<QLineEdit *>(w.control("Text9(0)"))->setText("0");
            qobject_cast<QLineEdit *>(w.control("Text9(1)"))->setText("1");
            QTest::mouseClick(w.control("Option10"), Qt::LeftButton);
            // Eight columns are index, six reds and blue, the same ones the reopened window shows,
            // so both lists can be compared as they are.
            survivors = shownRows(*w.gridModel(), 8);
            caption = w.windowTitle();
        });
        // Per blue, two of the three reds in the range leave 3 * 15 = 45 tickets and all three
        // leave 20. The 19 tickets with none or one of them are out.
        QCOMPARE(survivors.size(), 2 * (45 + 20));
        // Version and file time are taken after generate() has flushed, so they describe the
        // filtered table as it was closed.
        const quint64 version = store().version(QStringLiteral("zuhe"));
        const QDateTime written = QFileInfo(store().filePath(QStringLiteral("zuhe"))).lastModified();

        QList<Row> reopened, afterUndo;
        QStringList shownHeaders;
        QString reopenedCaption, sumLow, sumValues;
        bool keep = false, keepChecked = false, hourglass = false;
        QList<int> periodItems;
        int chosenPeriods = 0;
        // Everything about the reopened state is read before the undo at the end, which changes
        // the rows.
        QVERIFY(whileOpen([this] { entry("mnuCallfd")->trigger(); }, [&](WorkbenchWindow &w) {
            QCOMPARE(w.objectName(), QStringLiteral("GAganMb"));
            reopened = shownRows(*w.gridModel());
            shownHeaders = headers(*w.gridModel());
            reopenedCaption = w.windowTitle();
            keep = w.keepMode();
            keepChecked = qobject_cast<QRadioButton *>(w.control("Option1(0)"))->isChecked();
            hourglass = window()->cursor().shape() == Qt::WaitCursor;
            sumLow = qobject_cast<QLineEdit *>(w.control("Text2(0)"))->text();
            sumValues = qobject_cast<QLineEdit *>(w.control("Text2(5)"))->text();
            for (int k = 0; k < 32; ++k) {
                periodItems << w.panel()->periodList(k)->count();
                chosenPeriods += w.panel()->periodList(k)->currentIndex() >= 0 ? 1 : 0;
            }
            shoot(w, QStringLiteral("GAganMb"));
            // Undo takes back the step taken before the table was closed.
            click(w, QStringLiteral("cmdRetn"));
            afterUndo = shownRows(*w.gridModel());
        }));
        QCOMPARE(reopened, survivors);
        QCOMPARE(reopenedCaption, caption);
        QCOMPARE(shownHeaders, (QStringList{"号码索引", "1位", "2位", "3位", "4位", "5位", "6位", "蓝球"}));
        QVERIFY(keep && keepChecked);
        QVERIFY(hourglass);
        // The wait cursor has to go when the window closes, or the main window would look busy
        // from then on.
        QVERIFY(window()->cursor().shape() != Qt::WaitCursor);
        // The fields are filled from the history and not from the table, so the expected texts are
        // worked out here from the same column.
        const ParameterSummary sums =
            SuggestedRanges::summarize(session().history(), HistoryCache::columnIndex(QStringLiteral("Znum")), 0);
        QCOMPARE(sumLow, QString::number(sums.minimum));
        QCOMPARE(sumValues, SuggestedRanges::frequentValuesText(sums, 20));
        // Each of the 32 period lists is filled with 21 items, yet none has a choice: an index of
        // -1 means nothing is selected.
        QCOMPARE(periodItems, QList<int>(32, 21));
        QCOMPARE(chosenPeriods, 0);
        // All 168 tickets are back, so the undo point was stored with the table and survived
        // closing the window.
        QCOMPARE(afterUndo.size(), 168);
        QVERIFY(dialogs().shown().isEmpty());

        // Opening wrote nothing; the undo did, as a step of its own.
        QVERIFY(store().flush().isEmpty());
        QCOMPARE(store().version(QStringLiteral("zuhe")), version);
        // Equal times are allowed, as two writes can fall within the resolution of the file time.
        // The survivor count read back below is what proves that the undo was stored.
        QVERIFY(QFileInfo(store().filePath(QStringLiteral("zuhe"))).lastModified() >= written);
        QCOMPARE(store().read(QStringLiteral("zuhe"))->survivorCount(), qint64(168));
    }

    void openingAloneWritesNothing()
    {
        // Seven reds without a blue give seven red-only tickets in zuheR.
        generate({1, 2, 3, 4, 5, 6, 7}, {});
        const QString path = store().filePath(QStringLiteral("zuheR"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // The whole content is compared and not the file time, so even a rewrite that changed a
        // single byte would be noticed.
        const QByteArray bytes = before.readAll();
        before.close();
        QStringList shownHeaders;
        QVERIFY(whileOpen([this] { entry("mnuCallfdr")->trigger(); },
                          [&](WorkbenchWindow &w) { shownHeaders = headers(*w.gridModel()); }));
        // The red-only load writes its own header.
        QCOMPARE(shownHeaders, (QStringList{"号码索引", "1球", "2球", "3球", "4球", "5球", "6球"}));
        QVERIFY(store().flush().isEmpty());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    void aMissingTableOpensAnEmptyWindowSilently()
    {
        // The test rests on no earlier test having stored this table. One that creates zuheMobanR
        // has to run later or remove it again.
        QVERIFY(!store().exists(QStringLiteral("zuheMobanR")));
        // Starts at -1, so that the expected 0 can only come from a loaded but empty grid.
        int rows = -1;
        QString caption, sumLow;
        QVERIFY(whileOpen([this] { entry("mnuCallZhmbR")->trigger(); }, [&](WorkbenchWindow &w) {
            rows = w.gridModel()->rowCount();
            caption = w.windowTitle();
            sumLow = qobject_cast<QLineEdit *>(w.control("Text2(0)"))->text();
        }));
        QCOMPARE(rows, 0);
        QCOMPARE(caption, WorkbenchForm::DesignCaption);
        // The suggested values do not depend on the table, so the filter fields are filled even
        // when there is none.
        QVERIFY(!sumLow.isEmpty());
        QVERIFY(dialogs().shown().isEmpty());
        // Opening must not create the file either, or the next opening would find a table.
        QVERIFY(!QFileInfo::exists(store().filePath(QStringLiteral("zuheMobanR"))));
    }

    void anUnreadableTableIsReportedAndLeftAlone()
    {
        const QString path = store().filePath(QStringLiteral("zuheMoban"));
        const QByteArray garbage("this is no combination table");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        int columns = -1;
        QString caption;
        QVERIFY(whileOpen([this] { entry("mnuCallZhmb")->trigger(); }, [&](WorkbenchWindow &w) {
            columns = w.gridModel()->columnCount();
            caption = w.windowTitle();
            // Commands on no table do nothing.
            click(w, QStringLiteral("Command2"));
            click(w, QStringLiteral("Command111"));
        }));
        QCOMPARE(columns, 0);
        QCOMPARE(caption, WorkbenchForm::DesignCaption);
        // Exactly one dialog, counted after the two clicks: opening reports the file once and the
        // commands add nothing.
        QCOMPARE(dialogs().shown().size(), 1);
        QVERIFY2(dialogs().lastMessage().contains(QStringLiteral("zuheMoban")), qPrintable(dialogs().lastMessage()));
        QCOMPARE(dialogs().shown().first().title, QStringLiteral("数据库错误"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are unchanged, so a table that cannot be read is not replaced by an empty one.
        QCOMPARE(file.readAll(), garbage);
        file.close();
        // Removed so that no later opening of this table meets the broken file.
        QFile::remove(path);
    }

    void theLastWheelTableIsReopenedNotRegenerated()
    {
        board().clearRed();
        board().clearBlue();
        for (int n : {2, 5, 7, 11, 13, 18, 21, 25, 28, 31})
            board().redClick(n);
        for (int n : {9, 4})
            board().blueClick(n);
        WheelHandOver handOver;
        handOver.wheelChosen = true;
        // The entries are places in the sorted selection of ten reds, starting at 1. The second
        // row, 1 to 6, stands for 2 5 7 11 13 18; the first row holds place 1 and places 6 to 10,
        // so 2 18 21 25 28 31.
        handOver.chosenRows = {{6, 7, 8, 9, 10, 1, 0}, {1, 2, 3, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 7, 0}};
        QList<Row> generated;
        QVERIFY(whileOpen([&] { launcher().openWheel(handOver); },
                          [&](WorkbenchWindow &w) { generated = shownRows(*w.gridModel()); }));
        QVERIFY(store().flush().isEmpty());
        const quint64 version = store().version(QStringLiteral("zuheRote"));
        // Another selection on the board plays no part.
        board().clearRed();
        board().clearBlue();
        QList<Row> reopened, afterClick;
        QString form;
        QVERIFY(whileOpen([this] { entry("mnuCallRote")->trigger(); }, [&](WorkbenchWindow &w) {
            form = w.objectName();
            reopened = shownRows(*w.gridModel());
            // Grid rows 0 and 1 are the two blues of one wheel row: one idx, two tickets.
            QCOMPARE(reopened.at(0).first(), reopened.at(1).first());
            clickGridRow(w, 0, true);
            QCOMPARE(w.windowTitle(), countCaption(5));
            QCOMPARE(w.table()->survivorCount(), qint64(5));
            // Rows 0 and 1 share an index, so a deletion that went by index would take out both.
            // Only the row under the mouse may be marked.
            QVERIFY(w.table()->unslt().test(w.gridModel()->tableRow(0)));
            QVERIFY(!w.table()->unslt().test(w.gridModel()->tableRow(1)));
            clickGridRow(w, 0, true);
            QCOMPARE(w.windowTitle(), countCaption(6));
            afterClick = shownRows(*w.gridModel());
        }));
        QCOMPARE(afterClick, reopened);
        QCOMPARE(form, QStringLiteral("GAganRoteMb"));
        QCOMPARE(reopened, generated);
        // By the numbers, as the wheel windows list them.
        QCOMPARE(reopened.first(), (Row{2, 2, 5, 7, 11, 13, 18, 4}));
        QCOMPARE(reopened.size(), 6);
        QVERIFY(store().flush().isEmpty());
        // Taking a ticket out and putting it back are steps on the same table, so the version
        // stays as it was when the table was generated.
        QCOMPARE(store().version(QStringLiteral("zuheRote")), version);
        QCOMPARE(store().read(QStringLiteral("zuheRote"))->survivorCount(), qint64(6));
    }

    // ---- the ticket-list import ------------------------------------------------------

    void aTicketListOpensTheTextListWindow()
    {
        // The numbers start at the third character of a line, after a line number and a blank,
        // which is why the prompt is answered with 3. The title line holds no ticket and has to be
        // passed over.
        const QString path = writeText(QStringLiteral("tickets.txt"),
                                       QStringLiteral("1 01 02 03 04 05 06 07\r\n2 标题\r\n3 08 09 10 11 12 13 14\r\n")
                                           .toUtf8());
        dialogs().answerOpenFile(path);
        dialogs().answerInput(QStringLiteral("3"));
        QList<Row> rows;
        QString caption, form;
        QVERIFY(whileOpen([this] { entry("mnuRdtxt")->trigger(); }, [&](WorkbenchWindow &w) {
            form = w.objectName();
            rows = shownRows(*w.gridModel());
            caption = w.windowTitle();
        }));
        QCOMPARE(form, QStringLiteral("GAganRead"));
        QCOMPARE(rows, (QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 8, 9, 10, 11, 12, 13, 14}}));
        QCOMPARE(caption, countCaption(2));
        // The file dialog comes first and the prompt second, with no message after a good import.
        QCOMPARE(dialogs().shown().size(), 2);
        QCOMPARE(dialogs().shown().at(0).kind, ScriptedDialogs::Kind::OpenFile);
        QCOMPARE(dialogs().shown().at(0).text, ProgramFolder::root());
        QCOMPARE(dialogs().shown().at(1).title, QStringLiteral("读取设置"));
        QCOMPARE(dialogs().shown().at(1).text, TicketListImport::Prompt);
        QCOMPARE(dialogs().shown().at(1).proposal, QStringLiteral("1"));
        QVERIFY(store().flush().isEmpty());
        QCOMPARE(store().read(QStringLiteral("zuheRead"))->rowCount(), qint64(2));

        // The red-only import of the same file.
        dialogs().clear();
        dialogs().answerOpenFile(path);
        dialogs().answerInput(QStringLiteral("3"));
        QVERIFY(whileOpen([this] { entry("mnuRdtxtR")->trigger(); }, [&](WorkbenchWindow &w) {
            form = w.objectName();
            rows = shownRows(*w.gridModel());
        }));
        QCOMPARE(form, QStringLiteral("GAganReadR"));
        // The same lines give six numbers a ticket; the seventh is dropped.
        QCOMPARE(rows, (QList<Row>{{1, 1, 2, 3, 4, 5, 6}, {2, 8, 9, 10, 11, 12, 13}}));
    }

    // The rows cover a cancel at either dialog, answers that are no valid column, and files that
    // hold nothing usable. All but the last must leave the two stored tickets alone.
    void whatTheImportRefuses_data()
    {
        QTest::addColumn<QString>("file");          // empty: the dialog is cancelled
        QTest::addColumn<QVariant>("answer");       // an invalid variant cancels the prompt
        QTest::addColumn<QString>("message");       // empty: none
        QTest::addColumn<bool>("windowOpens");
        QTest::addColumn<int>("rowsAfter");         // of zuheRead, which holds 2 tickets before
        const QString good = QStringLiteral("good");
        QTest::newRow("the file dialog cancelled") << QString() << QVariant() << QString() << false << 2;
        QTest::newRow("the prompt cancelled") << good << QVariant() << QString() << false << 2;
        QTest::newRow("an empty answer") << good << QVariant(QString()) << QString() << false << 2;
        QTest::newRow("column 0") << good << QVariant(QStringLiteral("0")) << TicketListImport::ColumnMessage << false
                                  << 2;
        QTest::newRow("no number") << good << QVariant(QStringLiteral("第一")) << TicketListImport::ColumnMessage
                                   << false << 2;
        QTest::newRow("a file that cannot be opened")
            << QStringLiteral("missing") << QVariant(QStringLiteral("1"))
            << TicketListScanner::unreadableMessage(QStringLiteral("missing")) << false << 2;
        QTest::newRow("a blue of 19") << QStringLiteral("blue19") << QVariant(QStringLiteral("1"))
                                      << TicketListScanner::outOfRangeMessage(2, QStringLiteral("01 02 03 04 05 06 19"))
                                      << false << 2;
        // A file without a ticket is told, and leaves the old list (no window).
        const QString noTicket = QStringLiteral("<no ticket>");
        QTest::newRow("no ticket line") << QStringLiteral("none") << QVariant(QStringLiteral("1")) << noTicket << false
                                        << 2;
        QTest::newRow("an empty file") << QStringLiteral("empty") << QVariant(QStringLiteral("1")) << noTicket << false
                                       << 2;
        QTest::newRow("a binary file") << QStringLiteral("binary") << QVariant(QStringLiteral("1")) << noTicket
                                       << false << 2;
        // The lines of the good file are 20 characters long, so column 23 lies behind the end of
        // each.
        QTest::newRow("a start column past every line") << good << QVariant(QStringLiteral("23")) << noTicket << false
                                                        << 2;
        QTest::newRow("a good file replaces it") << good << QVariant(QStringLiteral("1")) << QString() << true << 3;
    }
    void whatTheImportRefuses()
    {
        QFETCH(QString, file);
        QFETCH(QVariant, answer);
        QFETCH(QString, message);
        QFETCH(bool, windowOpens);
        QFETCH(int, rowsAfter);
        // zuheRead holds the two tickets of the last import.
        QCOMPARE(store().read(QStringLiteral("zuheRead"))->rowCount(), qint64(2));
        // The good file holds three tickets and the stored list two, so the row count alone tells
        // whether the list was replaced. The binary content is given with its length because it
        // contains zero bytes, at which a plain C string would end.
        const QMap<QString, QByteArray> files = {
            {QStringLiteral("good"), "01 02 03 04 05 06 07\n11 12 13 14 15 16 08\n21 22 23 24 25 26 09\n"},
            {QStringLiteral("blue19"), "01 02 03 04 05 06 07\n01 02 03 04 05 06 19\n"},
            {QStringLiteral("none"), "1 2 3 4 5 6 7\n"},
            {QStringLiteral("empty"), QByteArray()},
            {QStringLiteral("binary"), QByteArray("\x00\x01\xFF\xFE 01\x00 02\r\x80\x81", 14).repeated(1000)}};
        // Stays empty for the row that cancels the file dialog. A name without content here, such
        // as "missing", becomes a path at which no file exists.
        QString path = file;
        if (files.contains(file))
            path = writeText(file + QStringLiteral(".txt"), files.value(file));
        else if (!file.isEmpty())
            path = m_fixture->home().file(file + QStringLiteral(".txt"));
        dialogs().answerOpenFile(path);
        // An answer is queued only when the prompt will be reached. An invalid variant becomes
        // nullopt, which cancels the prompt, while an empty string is an answer that was given.
        if (!file.isEmpty())
            dialogs().answerInput(answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt);
        int rows = -1;
        const bool opened = whileOpen([this] { entry("mnuRdtxt")->trigger(); },
                                      [&](WorkbenchWindow &w) { rows = w.gridModel()->rowCount(); });
        QCOMPARE(opened, windowOpens);
        if (opened)
            QCOMPARE(rows, rowsAfter);
        if (message.isEmpty()) {
            QVERIFY(dialogs().messageTexts().isEmpty());
        } else {
            // Like the marker below, this text needs the full path, which the data function could
            // not know.
            if (file == QLatin1String("missing"))
                message = TicketListScanner::unreadableMessage(path);
            if (message == QLatin1String("<no ticket>"))
                message = TicketListScanner::noTicketMessage(path, answer.toInt(), CombinationBallSet::fullTicket());
            QCOMPARE(dialogs().lastMessage(), message);
        }
        QVERIFY(store().flush().isEmpty());
        // Read back from the store and not from a window, since the refused imports open none.
        QCOMPARE(store().read(QStringLiteral("zuheRead"))->rowCount(), qint64(rowsAfter));
        // Only the row that replaces the list gets here. Without the two tickets put back, the
        // tests that follow would find three.
        if (rowsAfter == 3) {
            // Back to the two tickets for the next row.
            dialogs().clear();
            dialogs().answerOpenFile(writeText(QStringLiteral("two.txt"), "01 02 03 04 05 06 07\n08 09 10 11 12 13 14\n"));
            dialogs().answerInput(QStringLiteral("1"));
            QVERIFY(whileOpen([this] { entry("mnuRdtxt")->trigger(); }, [](WorkbenchWindow &) {}));
        }
    }

    void aLongReadShowsProgressWithCancel_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("read to the end") << false;
        QTest::newRow("取消") << true;
    }
    void aLongReadShowsProgressWithCancel()
    {
        QFETCH(bool, cancel);
        QCOMPARE(store().read(QStringLiteral("zuheRead"))->rowCount(), qint64(2));
        // A sparse file of zeros: long enough for the progress, and no ticket.
        const QString path = m_fixture->home().file(QStringLiteral("long.txt"));
        {
            // The inner block closes the file before the import opens it. Resizing alone gives it
            // the length from which progress is shown, so no content has to be written.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(TicketListImport::ProgressFromBytes));
        }
        dialogs().answerOpenFile(path);
        dialogs().answerInput(QStringLiteral("1"));
        QString label, title, button;
        bool modal = false;
        // The hook sees the dialog while the read is going on, the only time it exists. It
        // captures locals of this test by reference, so it has to be taken off again before the
        // test returns.
        TicketListImport::progressShown = [&](QProgressDialog &progress) {
            label = progress.labelText();
            title = progress.windowTitle();
            modal = progress.isModal() && progress.isVisible();
            QPushButton *cancelButton = progress.findChild<QPushButton *>();
            button = cancelButton ? cancelButton->text() : QString();
            Screenshots::save(progress, QStringLiteral("ticketListProgress.png"));
            // The click comes from inside the hook, thus during the read, as a user's click would.
            if (cancel && cancelButton)
                cancelButton->click();
        };
        const bool opened = whileOpen([this] { entry("mnuRdtxt")->trigger(); }, [](WorkbenchWindow &) {});
        TicketListImport::progressShown = nullptr;
        QVERIFY(!opened);
        QCOMPARE(label, TicketListImport::ProgressLabel);
        QCOMPARE(title, TicketListImport::MessageTitle);
        QCOMPARE(button, QStringLiteral("取消"));
        QVERIFY(modal);
        // A cancel is the user's own wish and is not reported, whereas a read to the end has to
        // say that no ticket was found.
        if (cancel)
            QVERIFY(dialogs().messageTexts().isEmpty());
        else
            QCOMPARE(dialogs().lastMessage(),
                     TicketListScanner::noTicketMessage(path, 1, CombinationBallSet::fullTicket()));
        QVERIFY(store().flush().isEmpty());
        // Neither way out touches the stored list.
        QCOMPARE(store().read(QStringLiteral("zuheRead"))->rowCount(), qint64(2));
    }

    // ---- page view, a click, show-all and print --------------------------------------

    void pageClickShowAllAndPrintInARedOnlyWindow()
    {
        // 19 reds: 27,132 red-only tickets, idx 1..27132.
        QList<int> reds;
        for (int n = 1; n <= 19; ++n)
            reds << n;
        // 19 reds give C(19, 6) = 27132 sets, enough for two full pages of 10000 and a third of
        // 7132.
        generate(reds, {});
        QVERIFY(whileOpen([this] { entry("mnuCallfdr")->trigger(); }, [&](WorkbenchWindow &w) {
            SurvivorGridModel &model = *w.gridModel();
            const QString caption = w.windowTitle();
            QCOMPARE(caption, countCaption(27132));
            // Print after the load: every survivor.
            const QStringList all = printed(w);
            QCOMPARE(all.size(), 27132);
            QCOMPARE(all.first(), QStringLiteral("01 02 03 04 05 06"));

            // Nothing for an empty or non-numeric page box.
            showPage(w, QString());
            QCOMPARE(model.rowCount(), 27132);
            showPage(w, QStringLiteral("x"));
            QCOMPARE(model.rowCount(), 27132);
            showPage(w, QStringLiteral("3"));
            QCOMPARE(model.rowCount(), 7132);
            // Page 3 starts after 2 * 10000 tickets, so its first index is 20001.
            QCOMPARE(model.data(model.index(0, 0)).toInt(), 20001);
            QCOMPARE(headers(model), (QStringList{"号码索引", "红1位", "红2位", "红3位", "红4位", "红5位", "红6位"}));
            // Paging changes the view only; the title goes on counting the survivors of the whole
            // table.
            QCOMPARE(w.windowTitle(), caption);
            const QList<Row> page3 = shownRows(model);
            QStringList page3Lines;
            for (const Row &row : page3)
                page3Lines << line(row);
            // After a page was chosen the print follows the view and lists that page alone.
            QCOMPARE(printed(w), page3Lines);
            showPage(w, QStringLiteral("4"));
            QCOMPARE(model.rowCount(), 0);
            // An empty page says so, and how many pages the survivors fill.
            QCOMPARE(w.notice(), WorkbenchGridCommands::emptyPageText(QStringLiteral("4"), 3));
            QVERIFY2(w.notice().contains(QStringLiteral("第4页没有号码")) && w.notice().contains(QStringLiteral("共3页")),
                     qPrintable(w.notice()));
            shoot(w, QStringLiteral("GAganRMb-page4"));
            // Pages count from 1, so page 0 is treated like one behind the end: an empty grid and
            // a notice.
            showPage(w, QStringLiteral("0"));
            QCOMPARE(model.rowCount(), 0);
            QVERIFY(w.notice().contains(QStringLiteral("第0页没有号码")));
            showPage(w, QStringLiteral("2"));
            QCOMPARE(model.rowCount(), 10000);
            // The notice of the empty page has to go once a page with tickets is shown.
            QVERIFY(w.notice().isEmpty());
            shoot(w, QStringLiteral("GAganRMb-page2"));

            // A single click on the third row of page 2 only selects it; a
            // double click takes ticket 10003 out; the row stays.
            const QList<Row> page2 = shownRows(model);
            clickGridRow(w, 2);
            QCOMPARE(w.windowTitle(), countCaption(27132));
            // Table rows count from 0, so row 10002 is ticket 10003. It must still have no reason
            // after the single click.
            QCOMPARE(w.table()->fliter(10002), QString());
            clickGridRow(w, 2, true);
            QCOMPARE(w.windowTitle(), countCaption(27131));
            QCOMPARE(w.notice(), QStringLiteral("已手工删除第10003注（再双击恢复）"));
            QCOMPARE(shownRows(model), page2);
            // The grid keeps its place on the clicked row, with the current cell in column 0
            // although the mouse hit column 2.
            QCOMPARE(w.grid()->sourceRow(w.grid()->currentIndex()), 2);
            QCOMPARE(w.grid()->currentIndex().column(), 0);
            QCOMPARE(model.data(model.index(2, 0), Qt::ForegroundRole).value<QBrush>().color(),
                     QColor(178, 178, 178));
            QCOMPARE(w.table()->fliter(10002), QStringLiteral("手工删除"));
            shoot(w, QStringLiteral("GAganRMb-click"));
            // The print now lists every survivor of the table, not the page.
            const QStringList afterClick = printed(w);
            QCOMPARE(afterClick.size(), 27131);
            QVERIFY(!afterClick.contains(line(page2.at(2))));
            // A double click on the next row takes it out once.
            clickGridRow(w, 3, true);
            QCOMPARE(w.windowTitle(), countCaption(27130));
            // A second double click on the first row puts it back.
            clickGridRow(w, 2, true);
            QCOMPARE(w.windowTitle(), countCaption(27131));
            QCOMPARE(w.table()->fliter(10002), QStringLiteral(""));
            QCOMPARE(w.notice(), QStringLiteral("已恢复第10003注"));

            // Every row with its reasons.
            auto *everyRow = qobject_cast<QRadioButton *>(w.control("optZzuhe(1)"));
            auto *survivors = qobject_cast<QRadioButton *>(w.control("optZzuhe(0)"));
            QTest::mouseClick(everyRow, Qt::LeftButton);
            QCOMPARE(model.rowCount(), 27132);
            QCOMPARE(headers(model), (QStringList{"号码索引", "红1位", "红2位", "红3位", "红4位", "红5位", "红6位",
                                                  "参数", "过滤缘故"}));
            // With every row on view the grid row equals the table row. Row 10003 is the one still
            // out; row 10002 was put back and its reason cleared.
            QCOMPARE(model.data(model.index(10003, 8)).toString(), QStringLiteral("手工删除"));
            QCOMPARE(model.data(model.index(10002, 8)).toString(), QStringLiteral(""));
            // Integer division gives a width of 853.
            QCOMPARE(w.grid()->columnWidth(8), 12800 / 15);
            QCOMPARE(w.windowTitle(), countCaption(27131));
            // This print lists what the view shows, including the ticket that is out, so it has
            // one line more than the title counts.
            QCOMPARE(printed(w).size(), 27132);
            shoot(w, QStringLiteral("GAganRMb-all"));
            // The option stays chosen while every row is on view, wherever the focus goes.
            w.control("Text1")->setFocus();
            // Makes sure the focus really moved, as the two checks that follow would prove nothing
            // otherwise.
            QCOMPARE(QApplication::focusWidget(), w.control("Text1"));
            QVERIFY(everyRow->isChecked());
            QVERIFY(!survivors->isChecked());
            QCOMPARE(model.rowCount(), 27132);
            // A double click there puts an out row back.
            clickGridRow(w, 10003, true);
            QCOMPARE(w.windowTitle(), countCaption(27132));
            QCOMPARE(w.table()->fliter(10003), QStringLiteral(""));
            QCOMPARE(model.rowCount(), 27132);
            // The next step shows the survivors again.
            click(w, QStringLiteral("Command1"));
            QCOMPARE(model.rowCount(), 27132);
            // No ticket is out now, so the row count is the same in both views. The seven columns
            // in place of nine show that the view has changed back.
            QCOMPARE(model.columnCount(), 7);
            QVERIFY(survivors->isChecked());
        }));
    }

    void clicksBesideTheRowsDoNothing()
    {
        QVERIFY(whileOpen([this] { entry("mnuCatxt")->trigger(); }, [&](WorkbenchWindow &w) {
            // These are the two tickets left in zuheRead by the import tests.
            QCOMPARE(w.gridModel()->rowCount(), 2);
            // The undo point shows whether a step ran.
            CombinationCommands::saveUndoPoint(w.lease().table());
            w.lease().table().writableUnslt().set(1);
            w.gridModel()->refresh();
            const QString caption = w.windowTitle();
            HugeTableView *grid = w.grid();
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(grid->columnViewportPosition(1) + 5, 5));
            // With only two rows in the grid, a point just above the lower edge of the viewport
            // lies below them.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 5));
            QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(grid->columnViewportPosition(1) + 5, 5));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 5));
            QCOMPARE(w.windowTitle(), caption);
            QVERIFY(!w.table()->preunslt().test(1));
            QCOMPARE(w.table()->survivorCount(), qint64(1));
            // Undoes the mark and commits, so that the stored list goes back to two surviving
            // tickets.
            w.lease().table().writableUnslt().set(1, false);
            w.lease().commitStep();
        }));
    }

    void showAllInBothBallSets_data()
    {
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<QStringList>("expected");
        // Opens zuhe as the filter and undo test left it; the red-only row opens the large table
        // of the paging test.
        QTest::newRow("full tickets") << "mnuCallfd"
                                      << QStringList{"号码索引", "1位", "2位", "3位", "4位", "5位", "6位", "蓝球",
                                                     "参数", "过滤缘故"};
        QTest::newRow("red-only") << "mnuCallfdr"
                                  << QStringList{"号码索引", "红1位", "红2位", "红3位", "红4位", "红5位", "红6位",
                                                 "参数", "过滤缘故"};
    }
    void showAllInBothBallSets()
    {
        QFETCH(QString, entryName);
        QFETCH(QStringList, expected);
        QStringList shown, lines;
        int reasonWidth = 0;
        qint64 rows = 0;
        QVERIFY(whileOpen([&] { entry(entryName)->trigger(); }, [&](WorkbenchWindow &w) {
            QTest::mouseClick(w.control("optZzuhe(1)"), Qt::LeftButton);
            shown = headers(*w.gridModel());
            // The reasons stand in the last column, which is column 9 with a blue and column 8
            // without.
            reasonWidth = w.grid()->columnWidth(int(expected.size()) - 1);
            rows = w.table()->rowCount();
            lines = printed(w);
            shoot(w, QStringLiteral("show-all-") + entryName);
        }));
        QCOMPARE(shown, expected);
        QCOMPARE(reasonWidth, 12800 / 15);
        // Every row printed, seven numbers a ticket or six.
        QCOMPARE(lines.size(), rows);
        // The index and the two closing columns are not printed: ten columns leave seven numbers
        // and nine leave six.
        QCOMPARE(lines.first().split(QLatin1Char(' ')).size(), int(expected.size()) - 3);
    }
};

// Supplies a main function with a QApplication, which the windows need. The moc include has to
// follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWorkbenchReopen)
#include "TestWorkbenchReopen.moc"
