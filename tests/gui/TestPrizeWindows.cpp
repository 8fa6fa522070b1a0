/*
 * Drives the prize windows through the main window's own menu and toolbar actions and compares
 * what they show with figures recomputed from the stored combination table. Helpers hook the
 * signal that announces a new window and queue a look at it, so code can run inside a modal loop
 * that blocks the command. The tests lean on one another in declaration order: they share one
 * fixture, the last draw, the tables in the store, the profile's settings and the report folder.
 * Moving, skipping or running one alone changes what the later ones find.
 */
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "data/DisplayFormats.h"
#include "data/SettingsStore.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "main/PrizeMenus.h"
#include "platform/HugeTableView.h"
#include "platform/ScriptedDialogs.h"
#include "prize/PrizeCheckWindow.h"
#include "prize/PrizeGridModel.h"
#include "prize/PrizeReport.h"
#include "prize/PrizeRules.h"
#include "prize/PrizeRulesWindow.h"
#include "prize/PrizeReportsWindow.h"
#include "support/MainWindowFixture.h"
#include "support/ModelContents.h"
#include "support/ProgressWatch.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What the checker should show, worked out row by row from the table in a
// second, plain way: the reds written as two-digit text, each drawn red
// looked for as text, the rules applied from the tenth to the first.
struct Expected
{
    // Survivors and rows out are split by the table's filter bit. The totals count each row, while
    // the two rank maps count just the rows that some rule fits.
    qint64 survivors = 0;
    qint64 rowsOut = 0;
    qint64 prizeTotal = 0;
    QMap<QString, qint64> survivorsByRank;
    QMap<QString, qint64> rowsOutByRank;
    // Index numbers of the surviving rows on the second page of 10,000, in table order, so the
    // first and last can be compared with the ends of the grid.
    QList<qint64> pageTwoIdx;
    // Stays at -1 when no row survives, which sets that case apart from survivors without a single
    // hit.
    int bestHits = -1;
};

// Recomputes in one pass the figures that checkFigures compares with a checker's labels and rank
// grid. It needs a table with a blue number in its seventh place.
Expected expectedFigures(const CombinationTable &table, const ParsedDraw &draw, const PrizeRules &rules)
{
    Expected expected;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        QStringList numbers;
        for (int fig = 1; fig <= 6; ++fig)
            numbers << QString::number(table.fig(row, fig)).rightJustified(2, QLatin1Char('0'));
        // Two-digit padding with a space between numbers makes a plain text search exact. In "14
        // 24 30" a search for "04" finds nothing, whereas an unpadded "4" would hit twice; a match
        // cannot straddle two numbers because of the space.
        const QString numstring = numbers.join(QLatin1Char(' '));
        int hits = 0;
        for (int red : draw.reds)
            hits += numstring.contains(QString::number(red).rightJustified(2, QLatin1Char('0'))) ? 1 : 0;
        const int blue = table.fig(row, 7) == draw.blue ? 1 : 0;
        // A row that no rule fits keeps an empty rank and amount 0. It still counts as a ticket
        // bought, so it adds to the cost but not to the prizes.
        QString rank;
        qint64 amount = 0;
        bool fits = false;
        // Running downwards without a break lets a lower-numbered rule overwrite a higher one, so
        // when two rules ask for the same hits and blue flag, the lower number decides rank and
        // amount.
        for (int number = PrizeRules::RuleCount; number >= 1; --number) {
            const PrizeRule &rule = rules.rule(number);
            if (rule.redHits == hits && rule.blueFlag == blue) {
                rank = rule.rankName;
                amount = rule.amount;
                fits = true;
            }
        }
        // A set bit in unslt marks a row that a filter took out.
        const bool out = table.unslt().test(row);
        (out ? expected.rowsOut : expected.survivors) += 1;
        if (fits)
            (out ? expected.rowsOutByRank : expected.survivorsByRank)[rank] += 1;
        // Filtered rows that would have won are counted by rank but add no money, and their hits
        // do not raise bestHits.
        if (!out) {
            expected.prizeTotal += amount;
            expected.bestHits = std::max(expected.bestHits, hits);
            // Pages go by the row's index number, not by its position among the survivors: page
            // two is 10001 to 20000 inclusive, less the rows filtered out of that range.
            if (table.idx(row) > 10000 && table.idx(row) <= 20000)
                expected.pageTwoIdx << table.idx(row);
        }
    }
    return expected;
}

// A missing label yields a text naming it, so the comparison in the caller fails with the name in
// its message instead of dereferencing null.
QString labelText(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

// A missing or disabled button fails the test under its name. QVERIFY2 returns from this helper
// alone, so the calling code carries on after such a failure.
void click(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    QVERIFY2(button && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Reads a cell through the model rather than the view, so a row needs no scrolling into sight
// before it is compared.
QString cell(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// Returns the lines of a report, or an empty list when the file cannot be opened. Lines must end
// in CR LF; a file with bare line feeds would come back as a single line.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The closing line break leaves one empty piece after the split: "a\r\nb\r\n" gives a, b and
    // "". Dropping it keeps the count equal to the lines written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The prize checkers, the rules editor and the report browser, opened from
// the main window's menus and toolbar on tables the workbench made.
class TestPrizeWindows : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase. The accessors below dereference it without a
    // check, so they may be used just between those two.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Set by fullTicketCheck and read again by the later checks, which compare against the same
    // draw.
    ParsedDraw m_lastDraw;

    MainWindow *window() const { return m_fixture->window(); }
    AppSession &session() const { return m_fixture->session(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }
    QString profile() const { return session().currentUser(); }
    // Looked up by object name on each call and dereferenced at once, so the main window must be
    // open and own a child of that name; the same goes for prizes().
    WorkbenchLauncher &launcher() const
    {
        return *window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    }
    PrizeMenus &prizes() const { return *window()->findChild<PrizeMenus *>(QStringLiteral("PrizeMenus")); }
    CombinationStore &store() const { return launcher().store(); }
    QString reportFolder() const { return PrizeReport::folder(profile()); }

    // Runs `command`; `look` sees the checker it opened (in the checker's own
    // modal loop), which then closes unless `look` closed it. False when no
    // checker opened.
    bool whileChecking(const std::function<void()> &command, const std::function<void(PrizeCheckWindow &)> &look)
    {
        bool opened = false;
        // Connected before the command runs because the signal arrives while the command is still
        // on the stack, ahead of the checker's modal loop.
        const QMetaObject::Connection connection =
            connect(&prizes(), &PrizeMenus::checkerOpened, this, [&](PrizeCheckWindow *checker) {
                opened = true;
                // The zero timer postpones the look until an event loop runs, which here is the
                // checker's own. With the checker as context object, the call is dropped if the
                // checker is destroyed first.
                QTimer::singleShot(0, checker, [&, checker] {
                    if (!QTest::qWaitForWindowExposed(checker))
                        qWarning("the checker was not shown");
                    QVERIFY(checker->isModal());
                    look(*checker);
                    // Without this the modal loop would go on and command() would not return. The
                    // visibility test leaves alone a checker that `look` has already closed with
                    // its own button.
                    if (checker->isVisible())
                        checker->reject();
                });
            });
        command();
        // The handler refers to locals of this call, so it must be gone before they are.
        disconnect(connection);
        return opened;
    }

    // Does for the rules editor and the report browser what whileChecking does for the checkers,
    // for modal and modeless windows alike. The signal is passed in as a member pointer. Callers
    // name Window explicitly, since a lambda cannot be matched to std::function by template
    // deduction. True means that the window opened and `look` ran to its end.
    template <typename Window>
    bool whileOpen(void (PrizeMenus::*opened)(Window *), const std::function<void()> &command,
                   const std::function<void(Window &)> &look)
    {
        bool shown = false;
        bool looked = false;
        const QMetaObject::Connection connection = connect(&prizes(), opened, this, [&](Window *window) {
            shown = true;
            QTimer::singleShot(0, window, [&, window] {
                if (!QTest::qWaitForWindowExposed(window))
                    qWarning("the window was not shown");
                look(*window);
                if (window->isVisible())
                    window->close();
                // Set last, after the window has been closed, since the wait below takes it as the
                // sign that the whole look is over. For a modal window it is already true when the
                // command returns, so that wait ends at once.
                looked = true;
            });
        });
        command();
        // A modeless window is still open when the command returns.
        if (shown && !QTest::qWaitFor([&looked] { return looked; }, 60000))
            qWarning("the window was not looked at");
        // A modeless window's handler may run long after the command, so the connection and the
        // locals it refers to are kept until the wait is over.
        disconnect(connection);
        return shown && looked;
    }

    // Picks the given balls, generates a table through the workbench and hands the open workbench
    // to `look`, where filters can be set. Without `look` the default settings apply.
    void generate(const QList<int> &reds, const QList<int> &blues,
                  const std::function<void(WorkbenchWindow &)> &look = [](WorkbenchWindow &) {})
    {
        // The board belongs to the session and keeps picks from an earlier test; clearing both
        // colours first makes the table depend on the arguments alone.
        BoardSelection &board = session().board();
        board.clearRed();
        board.clearBlue();
        for (int n : reds)
            board.redClick(n);
        for (int n : blues)
            board.blueClick(n);
        QVERIFY(WorkbenchTestWindows::whileOpen(launcher(), [this] { launcher().listMultiPick(); }, look));
        // Flushed here so that the tests which read the table next, or compare its file and
        // version, start with no write outstanding and no error reported.
        QVERIFY(store().flush().isEmpty());
    }

    // Replaces a box's text by real key presses, so input masks and validators take part as they
    // would for a player; setText would bypass the keyboard handling. The selection makes the
    // first key overwrite the old text.
    static void type(QWidget *box, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(box);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static void shoot(QWidget &window, const QString &name)
    {
        // Lets pending layout and paint events run, so the picture shows the state just checked.
        QCoreApplication::processEvents();
        Screenshots::save(window, QStringLiteral("prize-%1.png").arg(name));
    }

    // Compares a full-ticket checker with the expected figures. It holds for the unpaged grids,
    // sorted or not, because the row counts must equal the totals; after a page has been chosen
    // the counts would no longer match.
    void checkFigures(PrizeCheckWindow &checker, const Expected &expected, const PrizeRules &rules)
    {
        QCOMPARE(checker.objectName(), QStringLiteral("GAganDj"));
        // Each surviving ticket costs 2 and filtered rows cost nothing: 10,000 survivors come to
        // 20,000.
        const qint64 cost = expected.survivors * 2;
        QCOMPARE(labelText(&checker, "Label6"), QStringLiteral("%1元").arg(cost));
        QCOMPARE(labelText(&checker, "Label1"), QStringLiteral("%1元").arg(expected.prizeTotal));
        const qint64 profit = expected.prizeTotal - cost;
        QCOMPARE(labelText(&checker, "Label8"), QStringLiteral("%1元").arg(profit));
        const QColor colour = checker.findChild<QLabel *>("Label8")->palette().color(QPalette::WindowText);
        // Breaking even counts as a loss here: profit 0 is expected in red, and green starts at 1.
        QCOMPARE(colour, profit > 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QCOMPARE(labelText(&checker, "Label7(0)"), QStringLiteral("投注组合情况排列总表"));
        QCOMPARE(labelText(&checker, "Label7(1)"), QStringLiteral("被过滤滤掉组合情况排列总表(合计：%1注)").arg(expected.rowsOut));
        QCOMPARE(checker.model(PrizeList::Survivors)->rowCount(), int(expected.survivors));
        QCOMPARE(checker.model(PrizeList::RowsOut)->rowCount(), int(expected.rowsOut));

        auto *ranks = checker.findChild<QTableWidget *>("MSFlexGrid2");
        QVERIFY(ranks);
        // The rank grid is two lists stacked in one table: a heading in row 0 with the survivors'
        // ranks from row 1, then a heading in row 12 with the filtered rows' ranks from row 13.
        // That leaves room for at most eleven shown ranks.
        const QStringList shown = rules.shownRanks();
        QCOMPARE(ranks->item(0, 0)->text(), QStringLiteral("奖级"));
        QCOMPARE(ranks->item(0, 1)->text(), QStringLiteral("中注"));
        QCOMPARE(ranks->item(12, 0)->text(), QStringLiteral("被滤"));
        for (int k = 0; k < shown.size(); ++k) {
            QCOMPARE(ranks->item(k + 1, 0)->text(), shown.at(k));
            // value() gives 0 for a rank that no row reached, so such a rank must appear in the
            // grid with a zero rather than be left out.
            QCOMPARE(ranks->item(k + 1, 1)->text(), QString::number(expected.survivorsByRank.value(shown.at(k))));
            QCOMPARE(ranks->item(13 + k, 0)->text(), shown.at(k));
            QCOMPARE(ranks->item(13 + k, 1)->text(), QString::number(expected.rowsOutByRank.value(shown.at(k))));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // No draws are added here, since emptyHistoryIsRefused comes next and needs the history
        // still empty.
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("兑奖测试"), 33, 16);
        m_fixture->open();
    }

    // The printer chooser and the pinned clock are set through static calls, so dropping the
    // fixture would not undo them. The chooser also refers to locals of reportBrowser, which ended
    // with that test.
    void cleanupTestCase()
    {
        PrizeReportsWindow::setPrinterChooser({});
        DisplayFormats::pinNow(QDateTime());
        m_fixture.reset();
    }

    // Must run before any test appends draws. Both the full-ticket and the compound command have
    // to return without opening a checker, and the first is also held to its message.
    void emptyHistoryIsRefused()
    {
        dialogs().clear();
        QVERIFY(!whileChecking([this] { window()->menuEntry("mnuzhInq")->trigger(); }, [](PrizeCheckWindow &) {}));
        QCOMPARE(dialogs().lastMessage(), PrizeMenus::EmptyHistoryText);
        QVERIFY(!whileChecking([this] { window()->menuEntry("mnufsInq")->trigger(); }, [](PrizeCheckWindow &) {}));
    }

    // Generates a filtered table, checks it against the last draw, then sorts, pages and closes
    // the checker and reads the report it wrote. The table, the draw and the report stay behind
    // for later tests.
    void fullTicketCheck()
    {
        // The history up to the draw before the last; the workbench generates
        // 15 reds (the last draw's six among them) and four blues: 20,020 rows.
        QList<ParsedDraw> history = MainWindowFixture::realHistory();
        // Held back so that the tickets are generated while the history does not yet contain the
        // draw they are checked against.
        m_lastDraw = history.takeLast();
        m_fixture->appendDraws(history);
        QList<int> reds(m_lastDraw.reds.begin(), m_lastDraw.reds.end());
        // Two more from 12~22, the others below: the zone filter has rows to take out.
        for (int n : {12, 13, 2, 3, 5, 6, 7, 8, 9, 10, 11})
            if (reds.size() < 15 && !reds.contains(n))
                reds << n;
        // The drawn tickets keep their count of reds in 12~22: they survive.
        int zone = 0;
        // For the draw 01 04 16 22 26 31 the count is 2 (16 and 22), giving a filter of 2 to 6.
        // With none in the zone the range becomes 0 to 0, as 0 to 6 would take nothing out.
        for (int red : m_lastDraw.reds)
            zone += red >= 12 && red <= 22 ? 1 : 0;
        const QString low = QString::number(zone);
        const QString high = zone == 0 ? QStringLiteral("0") : QStringLiteral("6");
        // The drawn blue first, then the lowest other numbers up to four: the table is sure to
        // hold the full win, and just once.
        QList<int> blues{m_lastDraw.blue};
        for (int n = 1; blues.size() < 4; ++n)
            if (!blues.contains(n))
                blues << n;
        generate(reds, blues, [&](WorkbenchWindow &workbench) {
            type(workbench.control("Text9(0)"), low);
            type(workbench.control("Text9(1)"), high);
            QTest::mouseClick(workbench.control("Option10"), Qt::LeftButton);
        });
        // Added after generating and before checking, so the checker finds this draw as the newest
        // one.
        m_fixture->appendDraws({m_lastDraw});

        const std::shared_ptr<const CombinationTable> table = store().read("zuhe");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), qint64(20020));
        const PrizeRules rules;
        const Expected expected = expectedFigures(*table, m_lastDraw, rules);
        // Guards the test data: without rows out the lower grid would have nothing to show. The 15
        // reds hold four of the zone (12, 13, 16, 22), so 2,695 of the 5,005 red sets have two or
        // more there, which makes 10,780 surviving tickets with four blues.
        QVERIFY(expected.rowsOut > 0 && expected.survivors > 10000);
        QCOMPARE(expected.bestHits, 6);

        // The report's file name is built from the current time, so the clock is fixed. It stays
        // pinned for the tests that follow, which rely on the same second.
        DisplayFormats::pinNow(QDateTime(QDate(2026, 3, 4), QTime(21, 5, 9)));
        // Version and file time are taken before the check and compared afterwards, to show that
        // checking leaves the stored table untouched.
        const quint64 version = store().version("zuhe");
        const QDateTime stored = QFileInfo(store().filePath("zuhe")).lastModified();
        QString written;
        // While the table is read and checked, a progress window says the check goes on.
        ProgressWatch progress;
        QVERIFY(whileChecking([&] {
            window()->menuEntry("mnuzhInq")->trigger();
            // The trigger returns after the checker has closed, so one text here covers the whole
            // visit, sorting and paging included.
            QCOMPARE(progress.texts.size(), 1);
            QVERIFY(progress.texts.first().contains(QStringLiteral("核对中奖")));
        }, [&](PrizeCheckWindow &checker) {
            QCOMPARE(prizes().checkTableName(), QStringLiteral("zuhe"));
            checker.resize(1280, 860);
            checkFigures(checker, expected, rules);
            PrizeGridModel *upper = checker.model(PrizeList::Survivors);
            PrizeGridModel *lower = checker.model(PrizeList::RowsOut);
            QCOMPARE(headers(*upper), (QStringList{"号码索引", "红1", "红2", "红3", "红4", "红5", "红6", "蓝球", "中红",
                                                  "中蓝", "奖级", "奖金"}));
            QCOMPARE(headers(*lower), headers(*upper) << "过滤缘故");
            QVERIFY(cell(lower, 0, 12).startsWith(QStringLiteral("12~22区间大小:")));
            // The lower list is MSFlexGrid3 in this checker, because MSFlexGrid2 is the rank grid;
            // the red-only checker gives that second name to its lower list.
            QCOMPARE(checker.findChild<HugeTableView *>("MSFlexGrid3")->sourceModel(), lower);
            shoot(checker, "GAganDj");

            // Sorts by hits. Just one ticket has all six reds and the blue, so the top row is
            // known exactly, and its prize is the default amount of the first rule.
            click(&checker, "Command1");
            QCOMPARE(cell(upper, 0, 8), QStringLiteral("6"));
            QCOMPARE(cell(upper, 0, 9), QStringLiteral("1"));
            QCOMPARE(cell(upper, 0, 10), QStringLiteral("1等奖"));
            QCOMPARE(cell(upper, 0, 11), QStringLiteral("5000000"));
            // Starts above the largest possible key, 6 * 2 + 1 = 13, so the first row passes.
            int previous = 99;
            for (int row = 0; row < upper->rowCount(); row += 97) {
                // Folds the two sort columns into one number with the reds weighing more: 6 reds
                // without blue give 12, 5 reds with blue give 11. Falling keys thus prove the
                // order; each 97th row is sampled to keep the walk short.
                const int key = cell(upper, row, 8).toInt() * 2 + cell(upper, row, 9).toInt();
                QVERIFY(key <= previous);
                previous = key;
            }
            // The same click sorts the filtered rows too.
            QVERIFY(cell(lower, 0, 8).toInt() >= cell(lower, lower->rowCount() - 1, 8).toInt());
            // The figures stay as they were.
            checkFigures(checker, expected, rules);
            shoot(checker, "GAganDj-sorted");

            // Choosing a page also undoes the sort: the first and last rows are again the lowest
            // and highest surviving index numbers of that page.
            type(checker.control("Text1"), QStringLiteral("2"));
            click(&checker, "Command111");
            QCOMPARE(upper->rowCount(), int(expected.pageTwoIdx.size()));
            QCOMPARE(cell(upper, 0, 0).toLongLong(), expected.pageTwoIdx.first());
            QCOMPARE(cell(upper, upper->rowCount() - 1, 0).toLongLong(), expected.pageTwoIdx.last());
            // Page nine would start at index 80001, far past the 20,020 rows, and must come out
            // empty rather than fail or fall back to another page.
            type(checker.control("Text1"), QStringLiteral("9"));
            click(&checker, "Command111");
            QCOMPARE(upper->rowCount(), 0);
            // The lower grid has a page box and button of its own.
            type(checker.control("Text2"), QStringLiteral("1"));
            click(&checker, "Command2");
            QVERIFY(lower->rowCount() > 0 && cell(lower, 0, 0).toInt() <= 10000);

            click(&checker, "cmdQut");
            QVERIFY(!checker.isVisible());
            // Copied out while the checker is still there, since the report is examined after
            // whileChecking has returned.
            written = checker.writtenReport();
        }));
        // The check wrote nothing into the table.
        QVERIFY(store().flush().isEmpty());
        QCOMPARE(store().version("zuhe"), version);
        QCOMPARE(QFileInfo(store().filePath("zuhe")).lastModified(), stored);
        // Date and time parts are written without leading zeros and the year with two digits:
        // 2026-03-04 21:05:09 becomes 26-3-4 and 21.5.9.
        QCOMPARE(QFileInfo(written).fileName(), QStringLiteral("26-3-4日21.5.9秒兑奖.txt"));
        QCOMPARE(QFileInfo(written).absolutePath(), QFileInfo(reportFolder()).absoluteFilePath());
        const QStringList lines = fileLines(written);
        QCOMPARE(lines.at(2), QStringLiteral("组号方式:复选/胆拖组合缩水"));
        QCOMPARE(lines.at(3), QStringLiteral("开奖期数:%1").arg(m_lastDraw.issue));
        QCOMPARE(lines.at(5), QStringLiteral("1等奖中出1注"));
        QCOMPARE(lines.at(11), QStringLiteral("购买%1注").arg(expected.survivors));
        QCOMPARE(lines.at(15), QStringLiteral("个人购买情况如下:"));
        // Sixteen heading lines, then two tickets to a line with an odd last one on its own line:
        // 5 tickets would take 3 lines, hence the rounding up.
        QCOMPARE(int(lines.size()), 16 + int((expected.survivors + 1) / 2));
        // Sorted once: the tickets come in the hits order, the full win first.
        QStringList numbers;
        for (int red : m_lastDraw.reds)
            numbers << QString::number(red).rightJustified(2, QLatin1Char('0'));
        numbers << QString::number(m_lastDraw.blue).rightJustified(2, QLatin1Char('0'));
        QVERIFY(lines.at(16).startsWith(QStringLiteral("    ") + numbers.join(QLatin1Char(' ')) + QStringLiteral("     ")));
    }

    // Changes the stored amounts between two checks of the same table; the second check must show
    // the new ones without a restart.
    void rulesAreReadAtEveryCheck()
    {
        // No rule pays now, though each still marks its rows: a loss, in red.
        std::array<qint32, PrizeRules::RuleCount> amounts{};
        PrizeRules::storeAmounts(profile(), amounts);
        const PrizeRules rules = PrizeRules::load(profile());
        const Expected expected = expectedFigures(*store().read("zuhe"), m_lastDraw, rules);
        QVERIFY(expected.prizeTotal < expected.survivors * 2);
        // The toolbar key checks zuhe as the first item does.
        QVERIFY(whileChecking([this] { window()->toolbar()->buttonByKey("zj")->trigger(); },
                              [&](PrizeCheckWindow &checker) { checkFigures(checker, expected, rules); }));
        // Puts the default amounts back, which rulesEditor later expects to find in the boxes and
        // in the settings.
        for (int number = 1; number <= PrizeRules::RuleCount; ++number)
            amounts[size_t(number - 1)] = PrizeRules().rule(number).amount;
        PrizeRules::storeAmounts(profile(), amounts);
    }

    void reportThatCannotBeWritten()
    {
        // A file where the report folder should be: the report cannot be
        // written, the player is told, and the checker stays open.
        const QString kept = reportFolder() + QStringLiteral("-kept");
        // Renamed rather than deleted, because the first report inside is needed again: it forces
        // the "(2)" in the name below, and reportBrowser counts it.
        QVERIFY(QDir().rename(reportFolder(), kept));
        QFile blocker(reportFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        dialogs().clear();
        QVERIFY(whileChecking([this] { window()->menuEntry("mnuzhInq")->trigger(); }, [&](PrizeCheckWindow &checker) {
            click(&checker, "cmdQut");
            QVERIFY(checker.isVisible());
            // The failed attempt must leave no path behind, or a report that does not exist would
            // be taken as written.
            QVERIFY(checker.writtenReport().isEmpty());
            QVERIFY(dialogs().lastMessage().contains(QStringLiteral("duijiang")));
            // The blocking file has to go before the folder can take its name back; the second
            // click then retries from the same open checker.
            QVERIFY(QFile::remove(reportFolder()));
            QVERIFY(QDir().rename(kept, reportFolder()));
            click(&checker, "cmdQut");
            QVERIFY(!checker.isVisible());
            // The same second as the first report: a name of its own.
            QCOMPARE(QFileInfo(checker.writtenReport()).fileName(), QStringLiteral("26-3-4日21.5.9秒(2)兑奖.txt"));
        }));
    }

    // This menu item also switches the remembered table name to zuheRote, so the check runs on a
    // name for which the store has nothing.
    void missingTable()
    {
        // zuheRote was never built: an empty checker, and no report for it.
        const int before = int(QDir(reportFolder()).entryList(QDir::Files).size());
        dialogs().clear();
        QVERIFY(whileChecking([this] { window()->menuEntry("mnuXzInq")->trigger(); }, [&](PrizeCheckWindow &checker) {
            QCOMPARE(prizes().checkTableName(), QStringLiteral("zuheRote"));
            QCOMPARE(labelText(&checker, "Label6"), QStringLiteral("0元"));
            QCOMPARE(labelText(&checker, "Label1"), QStringLiteral("0元"));
            QCOMPARE(labelText(&checker, "Label8"), QStringLiteral("0元"));
            QCOMPARE(labelText(&checker, "Label7(1)"), QStringLiteral("被过滤滤掉组合情况排列总表(合计：0注)"));
            QCOMPARE(checker.findChild<QTableWidget *>("MSFlexGrid2")->item(1, 1)->text(), QStringLiteral("0"));
            // Sorting with no rows has to pass without trouble before the checker is closed.
            click(&checker, "Command1");
            click(&checker, "cmdQut");
            QVERIFY(!checker.isVisible());
        }));
        QVERIFY(dialogs().lastMessage().contains(QStringLiteral("未添加盈亏报告")));
        QCOMPARE(int(QDir(reportFolder()).entryList(QDir::Files).size()), before);
    }

    // Walks, prints and deletes reports in the modal browser, then clears the rest in the modeless
    // one. It needs the reports left by fullTicketCheck and reportThatCannotBeWritten and ends
    // with none, which redOnlyCheck counts on.
    void reportBrowser()
    {
        // Two reports so far (the check and the retried one), and an older one.
        QStringList reports = QDir(reportFolder()).entryList({"*兑奖.txt"}, QDir::Files);
        QCOMPARE(int(reports.size()), 2);
        const QString oldest = QDir(reportFolder()).filePath(QStringLiteral("25-1-1日8.0.0秒兑奖.txt"));
        {
            QFile file(oldest);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A report in GB18030, which the report browser reads as well as UTF-8.
            file.write(QByteArray::fromHex("b6d2bdb1c8d5c6da3a323032352d312d310d0a"));   // 兑奖日期:2025-1-1 in GB18030
            file.write("\xb6\xd2\xbd\xb1\xca\xb1\xbc\xe4:8:00:00\r\n");
            // Buffered bytes written later, at closing, would set the modification time anew, so
            // they are flushed before the time is put back to 2025.
            file.flush();
            QVERIFY(file.setFileTime(QDateTime(QDate(2025, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        // The process id keeps test runs at the same time from sharing a file, and removing a
        // leftover makes the later size check speak for this run.
        const QString pdf = QDir::temp().filePath(QStringLiteral("zorvel-report-%1.pdf").arg(QCoreApplication::applicationPid()));
        QFile::remove(pdf);
        bool printedSelection = false;
        // Takes the place of the print dialog: it sends the output to a PDF file, notes whether
        // the browser offered to print the selection alone, and returns true so that printing goes
        // ahead.
        PrizeReportsWindow::setPrinterChooser([&](QPrinter &printer, bool &selectionOnly) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printedSelection = selectionOnly;
            return true;
        });
        QVERIFY(whileOpen<PrizeReportsWindow>(&PrizeMenus::reportsOpened, [this] { window()->menuEntry("meuRepot")->trigger(); },
                                 [&](PrizeReportsWindow &browser) {
            QVERIFY(browser.isModal());
            QListWidget *list = browser.list();
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(0)->text(), QStringLiteral("兑奖日期:2025-1-1     兑奖时间:8:00:00"));
            QVERIFY(list->item(1)->text().startsWith(QStringLiteral("兑奖日期:") + DisplayFormats::shortDate(QDate(2026, 3, 4))));
            // The last shown, the position at the first.
            QCOMPARE(browser.position(), 0);
            QVERIFY(browser.viewer()->toPlainText().startsWith(QStringLiteral("兑奖日期:")));
            QCOMPARE(browser.viewer()->toPlainText().split('\n').value(2), QStringLiteral("组号方式:复选/胆拖组合缩水"));
            // Stepping stops at both ends instead of wrapping: back from 0 stays at 0, and the
            // third step forward stays at 2 with three reports.
            click(&browser, "Command1");
            QCOMPARE(browser.position(), 0);
            click(&browser, "Command2");
            QCOMPARE(browser.position(), 1);
            click(&browser, "Command2");
            click(&browser, "Command2");
            QCOMPARE(browser.position(), 2);
            // Ticking a report also brings it into the viewer. The tick stays on and is what the
            // delete button acts on further down.
            list->item(0)->setCheckState(Qt::Checked);
            QCOMPARE(browser.viewer()->toPlainText(), QStringLiteral("兑奖日期:2025-1-1\n兑奖时间:8:00:00"));
            shoot(browser, "frmYk");

            QTextCursor cursor = browser.viewer()->textCursor();
            cursor.setPosition(0);
            cursor.setPosition(5, QTextCursor::KeepAnchor);
            // textCursor() returns a copy, so the five selected characters reach the viewer just
            // when the cursor is set back.
            browser.viewer()->setTextCursor(cursor);
            click(&browser, "Command4");
            QVERIFY(printedSelection);
            QVERIFY(QFileInfo(pdf).size() > 0);

            // No deletes on No; the ticked one on Yes.
            dialogs().answerMessage(Dialogs::No);
            click(&browser, "Command6");
            QCOMPARE(list->count(), 3);
            dialogs().answerMessage(Dialogs::Yes);
            click(&browser, "Command6");
            QCOMPARE(dialogs().shown().last().title, QStringLiteral("删除清空"));
            QCOMPARE(list->count(), 2);
            QVERIFY(!QFileInfo::exists(oldest));
            QCOMPARE(browser.position(), 0);

            // A report that cannot be deleted is named and stays.
            const QString stuck = browser.reportPaths().first();
            // A folder under the report's name cannot be removed as a file, which makes the
            // deletion fail while the list still holds the entry.
            QVERIFY(QFile::remove(stuck));
            QVERIFY(QDir().mkdir(stuck));
            list->item(0)->setCheckState(Qt::Checked);
            dialogs().answerMessage(Dialogs::Yes);
            click(&browser, "Command6");
            QVERIFY(dialogs().lastMessage().contains(QFileInfo(stuck).fileName()));
            QVERIFY(QFileInfo(stuck).exists());
            QVERIFY(QDir().rmdir(stuck));
        }));
        QFile::remove(pdf);

        // The toolbar opens it modeless; delete all empties the folder.
        QVERIFY(whileOpen<PrizeReportsWindow>(&PrizeMenus::reportsOpened, [this] { window()->toolbar()->buttonByKey("yk")->trigger(); },
                                 [&](PrizeReportsWindow &browser) {
            QVERIFY(!browser.isModal());
            QCOMPARE(browser.list()->count(), 1);
            dialogs().answerMessage(Dialogs::Yes);
            click(&browser, "Command5");
            QCOMPARE(browser.list()->count(), 0);
            QVERIFY(browser.viewer()->toPlainText().isEmpty());
        }));
        QVERIFY(QDir(reportFolder()).entryList({"*兑奖.txt"}, QDir::Files).isEmpty());
    }

    // Checks a table without blues. This checker counts hits but has no prize figures, and closing
    // it must leave the report folder without reports.
    void redOnlyCheck()
    {
        // The last draw's reds and two more: 28 red-only tickets.
        QList<int> reds(m_lastDraw.reds.begin(), m_lastDraw.reds.end());
        for (int n : {2, 3})
            if (!reds.contains(n))
                reds << n;
        // With no blue picked the result is read from zuheR instead of zuhe, so the full-ticket
        // table is not the one checked here.
        generate(reds, {});
        const std::shared_ptr<const CombinationTable> table = store().read("zuheR");
        QVERIFY(table);
        const qint64 rows = table->rowCount();
        QVERIFY(whileChecking([this] { window()->menuEntry("mnuzhInqR")->trigger(); }, [&](PrizeCheckWindow &checker) {
            QCOMPARE(checker.objectName(), QStringLiteral("GAganRDj"));
            QCOMPARE(prizes().checkTableName(), QStringLiteral("zuheR"));
            QCOMPARE(labelText(&checker, "Label5"), QStringLiteral("投注注数:"));
            QCOMPARE(labelText(&checker, "Label6"), QStringLiteral("%1注").arg(rows));
            QCOMPARE(labelText(&checker, "Label7(0)"), QStringLiteral("投注组合情况排列总表(合计：%1注)").arg(rows));
            QCOMPARE(labelText(&checker, "Label7(1)"), QStringLiteral("被过滤滤掉组合情况排列总表(合计：0注)"));
            QCOMPARE(checker.findChild<QPushButton *>("cmdQut")->text(), QStringLiteral("返回(&E)"));
            PrizeGridModel *upper = checker.model(PrizeList::Survivors);
            QCOMPARE(headers(*upper), (QStringList{"号码索引", "1位", "2位", "3位", "4位", "5位", "6位", "中基号"}));
            QCOMPARE(headers(*checker.model(PrizeList::RowsOut)),
                     (QStringList{"索引", "1位", "2位", "3位", "4位", "5位", "6位", "中基", "过滤缘故"}));
            QCOMPARE(checker.findChild<HugeTableView *>("MSFlexGrid2")->sourceModel(), checker.model(PrizeList::RowsOut));
            QVERIFY(!checker.findChild<QTableWidget *>());
            click(&checker, "Command1");
            QCOMPARE(cell(upper, 0, 7), QStringLiteral("6"));
            // Of the 28 tickets from eight reds, 1 holds all six drawn, 12 hold five and 15 hold
            // four, so after sorting the last row must be below six.
            QCOMPARE(cell(upper, int(rows) - 1, 7).toInt() <= 5, true);
            shoot(checker, "GAganRDj");
            click(&checker, "cmdQut");
            QVERIFY(!checker.isVisible());
        }));
        QVERIFY(QDir(reportFolder()).entryList({"*兑奖.txt"}, QDir::Files).isEmpty());
    }

    // Checks seven-red tickets, first with nothing stored and then with three rows of known hits,
    // opening a new checker each time. This checker has one list and no filtered rows.
    void sevenRedCheck()
    {
        // No compound table yet: an empty checker.
        QVERIFY(whileChecking([this] { window()->menuEntry("mnufsInq")->trigger(); }, [&](PrizeCheckWindow &checker) {
            QCOMPARE(checker.objectName(), QStringLiteral("GAganfDj"));
            QCOMPARE(labelText(&checker, "Label6"), QStringLiteral("0元"));
            QCOMPARE(checker.model(PrizeList::Survivors)->rowCount(), 0);
        }));
        // Until the compound workbench writes zuhef, a hand-built one.
        auto table = std::make_shared<CombinationTable>(CombinationBallSet::sevenReds());
        // The last draw is 01 04 16 22 26 31: the first ticket holds three
        // of them (14 and 24 are no 4, 30 no 31), the second all six.
        QCOMPARE(m_lastDraw.reds, (std::array<int, 6>{1, 4, 16, 22, 26, 31}));
        const QList<QList<int>> tickets = {
            {1, 14, 16, 24, 26, 30, 33}, {1, 4, 16, 22, 26, 31, 33}, {2, 3, 5, 6, 11, 12, 21}};
        // Index numbers start at 1 and follow the list, so they name a ticket even after sorting:
        // 2 is the one with all six.
        for (int t = 0; t < tickets.size(); ++t)
            table->appendRow(PackedTicket::pack(tickets.at(t).constData(), 7), t + 1);
        store().replace(QStringLiteral("zuhef"), table).release();
        QVERIFY(store().flush().isEmpty());
        QVERIFY(whileChecking([this] { window()->menuEntry("mnufsInq")->trigger(); }, [&](PrizeCheckWindow &checker) {
            QCOMPARE(checker.objectName(), QStringLiteral("GAganfDj"));
            // The compound item leaves the table name as it was.
            QCOMPARE(prizes().checkTableName(), QStringLiteral("zuheR"));
            // A seven-red ticket covers 7 choices of six, so three tickets cost 3 * 7 * 2 = 42.
            QCOMPARE(labelText(&checker, "Label6"), QStringLiteral("42元"));
            QCOMPARE(labelText(&checker, "Label7"), QStringLiteral("复选组合情况排列总表（每页至多显示10000注）："));
            PrizeGridModel *grid = checker.model(PrizeList::Survivors);
            QCOMPARE(headers(*grid), (QStringList{"号码索引", "第一位", "第二位", "第三位", "第四位", "第五位", "第六位",
                                                 "第七位", "中基号"}));
            QVERIFY(!checker.model(PrizeList::RowsOut));
            QVERIFY(!checker.findChild<QWidget *>("MSFlexGrid2"));
            // Before sorting, the rows stand in table order with 3, 6 and 0 hits.
            QCOMPARE(cell(grid, 0, 8), QStringLiteral("3"));
            QCOMPARE(cell(grid, 1, 8), QStringLiteral("6"));
            QCOMPARE(cell(grid, 2, 8), QStringLiteral("0"));
            click(&checker, "Command1");
            QCOMPARE(cell(grid, 0, 0), QStringLiteral("2"));
            QCOMPARE(cell(grid, 0, 8), QStringLiteral("6"));
            // Asking for page one brings back the index order after the sort.
            type(checker.control("Text1"), QStringLiteral("1"));
            click(&checker, "Command111");
            QCOMPARE(cell(grid, 0, 0), QStringLiteral("1"));
            shoot(checker, "GAganfDj");
        }));
    }

    // Shows that the editor saves in two ways: options, check boxes and picked ranks go to the
    // settings at once, amounts wait for OK. The second half reopens it to see what was kept.
    void rulesEditor()
    {
        // Asks the profile's settings on each call, so it sees changes made while the editor is
        // still open.
        const auto stored = [this](const QString &section, const QString &key) {
            return SettingsStore::forProfile(profile()).value(section, key);
        };
        QVERIFY(whileOpen<PrizeRulesWindow>(&PrizeMenus::rulesOpened, [this] { window()->menuEntry("meuPlc")->trigger(); },
                                    [&](PrizeRulesWindow &editor) {
            QVERIFY(editor.isModal());
            QCOMPARE(editor.windowTitle(), QStringLiteral("中奖规则管理"));
            QCOMPARE(editor.tabs()->count(), 10);
            // Tabs, pages and control indexes count from 0, rules and settings sections from 1:
            // tab 3 is rule 4, and Combo1(9) belongs to prize10.
            QCOMPARE(editor.tabs()->tabText(3), QStringLiteral("5红0蓝"));
            QCOMPARE(editor.tabs()->tabToolTip(3), QStringLiteral("四等奖设置选项"));
            // The page of the current tab is the enabled one; the same is asked again below after
            // switching to the tenth tab.
            QVERIFY(editor.page(0)->isEnabled() && !editor.page(1)->isEnabled());
            auto *combo = qobject_cast<QComboBox *>(editor.control("Combo1(9)"));
            QCOMPARE(combo->currentText(), QStringLiteral("6等奖"));
            QCOMPARE(combo->count(), 12);
            QCOMPARE(combo->itemText(11), QStringLiteral("    "));
            QCOMPARE(qobject_cast<QLineEdit *>(editor.control("MaskEdBox1(0)"))->text(), QStringLiteral("5000000"));
            QVERIFY(qobject_cast<QRadioButton *>(editor.control("Option6(0)"))->isChecked());
            QVERIFY(qobject_cast<QCheckBox *>(editor.control("Check1(1)"))->isChecked() == false);
            // Rule 10: no red hits, no option.
            for (int j = 1; j <= 6; ++j)
                QVERIFY(!qobject_cast<QRadioButton *>(editor.control(QStringLiteral("Option%1(9)").arg(j)))->isChecked());
            shoot(editor, "frmPrize");

            editor.tabs()->setCurrentIndex(9);
            QVERIFY(editor.page(9)->isEnabled() && !editor.page(0)->isEnabled());
            qobject_cast<QRadioButton *>(editor.control("Option2(9)"))->click();
            QCOMPARE(stored("prize10", "0"), QStringLiteral("2"));
            qobject_cast<QCheckBox *>(editor.control("Check1(9)"))->click();
            QCOMPARE(stored("prize10", "1"), QStringLiteral("0"));
            // Qt emits activated for a choice made by the user, not for an index set by code, so
            // the signal is sent by hand. Entry 11 is four spaces, which must be stored as they
            // are, not trimmed to nothing.
            Q_EMIT combo->activated(11);
            QCOMPARE(stored("Prizerank", "10"), QStringLiteral("    "));
            combo->lineEdit()->setText(QStringLiteral("自定等级"));
            // Text typed into the box, even when confirmed with Return, must not be stored as a
            // rank; the last picked entry stays.
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("x"));
            QCOMPARE(stored("Prizerank", "10"), QStringLiteral("    "));

            // A box with empty places stops OK before anything is stored.
            editor.tabs()->setCurrentIndex(4);
            type(editor.control("MaskEdBox1(4)"), QStringLiteral("300"));
            QCOMPARE(qobject_cast<QLineEdit *>(editor.control("MaskEdBox1(4)"))->displayText(), QStringLiteral("300____"));
            editor.tabs()->setCurrentIndex(0);
            // A complete amount in the first box, next to the incomplete one for rule 5. Were the
            // boxes stored one after another as they are checked, this one would already be saved
            // when the error comes up.
            type(editor.control("MaskEdBox1(0)"), QStringLiteral("1234567"));
            dialogs().clear();
            click(&editor, "cmdOK");
            QVERIFY(editor.isVisible());
            QCOMPARE(dialogs().shown().last().title, PrizeRulesWindow::AmountErrorTitle);
            // In Chinese, naming the rule and saying what to type.
            QCOMPARE(dialogs().lastMessage(), PrizeRulesWindow::amountErrorText(5));
            QVERIFY(dialogs().lastMessage().contains(QStringLiteral("4红1蓝")));
            QVERIFY(dialogs().lastMessage().contains(QStringLiteral("不足应用'0'补齐7位")));
            QVERIFY(!dialogs().lastMessage().contains(QStringLiteral("Error")));
            QVERIFY(!dialogs().shown().last().title.contains(QStringLiteral("Error")));
            // The refused OK moves to the tab of the faulty amount, index 4 for rule 5, although
            // the first tab was in front.
            QCOMPARE(editor.tabs()->currentIndex(), 4);
            QCOMPARE(stored("prize1", "Money"), QStringLiteral("5000000"));

            type(editor.control("MaskEdBox1(4)"), QStringLiteral("0000300"));
            click(&editor, "cmdOK");
            QVERIFY(!editor.isVisible());
        }));
        // The seven typed digits are stored as a number without leading zeros: 0000300 becomes
        // 300. Rule 10, whose amount was not touched, keeps its 5.
        QCOMPARE(stored("prize5", "Money"), QStringLiteral("300"));
        QCOMPARE(stored("prize1", "Money"), QStringLiteral("1234567"));
        QCOMPARE(stored("prize10", "Money"), QStringLiteral("5"));

        // The toolbar opens it modeless; it shows what was stored.
        QVERIFY(whileOpen<PrizeRulesWindow>(&PrizeMenus::rulesOpened, [this] { window()->toolbar()->buttonByKey("gz")->trigger(); },
                                    [&](PrizeRulesWindow &editor) {
            QVERIFY(!editor.isModal());
            // The box is filled with the stored text, not padded back to seven digits.
            QCOMPARE(qobject_cast<QLineEdit *>(editor.control("MaskEdBox1(4)"))->text(), QStringLiteral("300"));
            QVERIFY(qobject_cast<QRadioButton *>(editor.control("Option2(9)"))->isChecked());
            QVERIFY(!qobject_cast<QCheckBox *>(editor.control("Check1(9)"))->isChecked());
            QCOMPARE(qobject_cast<QComboBox *>(editor.control("Combo1(9)"))->currentText(), QStringLiteral("    "));
            // Closed by its title bar: a typed amount is not stored.
            type(editor.control("MaskEdBox1(5)"), QStringLiteral("0000001"));
            editor.close();
        }));
        // Still the old amount, although 0000001 was a complete entry: closing the window by
        // itself does not save amounts.
        QCOMPARE(stored("prize6", "Money"), QStringLiteral("10"));
    }
};

// Supplies main() with the application object that the widgets need and runs the slots in the
// order they are declared, which the tests above depend on. The moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPrizeWindows)
#include "TestPrizeWindows.moc"
