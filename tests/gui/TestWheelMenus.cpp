/*
 * Drives the wheel menus of a real main window against small wheel databases whose row counts and
 * first tickets are known. A test ticks numbers on the board, raises a menu's aboutToShow signal
 * by hand to refresh the items, then checks their captions or triggers one. Triggering leads
 * either to a workbench, whose rows are copied out while it is open, or to a ticket listing, which
 * is inspected and closed from a timer. The fixture and its databases are made anew before each
 * test, so the expected numbers follow from the tables built here.
 */
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/WheelMenus.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "support/TestHome.h"
#include "wheels/WheelCatalogue.h"
#include "wheels/WheelDatabases.h"
#include "wheels/WheelTicketsWindow.h"
#include "workbench/CombinationTable.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Packs positions into one word, position p at bit p - 1: {1, 3} gives binary 101, or 5. Positions
// must lie in 1..64, their order is lost, and a repeated position counts once.
uint64_t ticketOf(const QList<int> &positions)
{
    uint64_t ticket = 0;
    for (int p : positions)
        ticket |= uint64_t(1) << (p - 1);
    return ticket;
}

// `rows` tickets of `k` positions out of 1..n; `first` comes first when given.
WheelTable wheel(WheelFamily family, const QString &name, int n, int k, int rows, const QList<int> &first = {})
{
    WheelTable table;
    table.spec.family = family;
    table.spec.name = name;
    table.spec.n = n;
    table.spec.k = k;
    if (!first.isEmpty())
        table.tickets.push_back(ticketOf(first));
    // Counting starts after `first`, which is therefore one of the `rows`: with 5 rows and a given
    // first ticket, i runs from 1 to 4.
    for (int i = int(table.tickets.size()); i < rows; ++i) {
        QList<int> positions;
        // A ticket is k neighbouring positions starting at i + 1 and wrapping at n. With n = 9, k
        // = 6 and i = 4 it is 5, 6, 7, 8, 9, 1. From i = n on the tickets repeat, which does no
        // harm where the row count is what matters.
        for (int j = 0; j < k; ++j)
            positions << (i + j) % n + 1;
        table.tickets.push_back(ticketOf(positions));
    }
    return table;
}

// Small wheel databases in the program folder: some tables of each family,
// and none of the others, so that missing tables can be seen.
void installTestWheels()
{
    // A failed check here leaves the lambda, not installTestWheels(), so the remaining families
    // are still built.
    const auto install = [](WheelFamily family, const QList<WheelTable> &tables) {
        QVERIFY(WheelDatabases::build(family, tables, WheelDatabases::path(family), 1));
    };
    // Four tickets, the row count the basic wheel test expects.
    install(WheelFamily::Basic, {wheel(WheelFamily::Basic, "9", 9, 6, 4)});
    install(WheelFamily::Extended, {wheel(WheelFamily::Extended, "561065", 10, 6, 14)});
    // The 30 and 5 tickets appear in the captions. The first ticket of "0954" skips from position
    // 5 to 9, so a test can see that the ninth red is looked up, not just the next one.
    install(WheelFamily::Super, {wheel(WheelFamily::Super, "1254", 12, 6, 30),
                                 wheel(WheelFamily::Super, "0954", 9, 6, 5, {1, 2, 3, 4, 5, 9})});
    // The 19 tickets of "1244" give the listing's amounts: 19 × 14 = 266 with no blue, and 57 × 14
    // = 798 with three.
    install(WheelFamily::SevenRed, {wheel(WheelFamily::SevenRed, "1244", 12, 7, 19, {1, 2, 3, 4, 5, 6, 7}),
                                    wheel(WheelFamily::SevenRed, "0944", 9, 7, 12),
                                    // A wheel for more reds than its name says.
                                    wheel(WheelFamily::SevenRed, "0955", 10, 7, 3, {4, 5, 6, 7, 8, 9, 10})});
    // Ten positions stand for eight drags and two bankers. The first ticket takes the last two
    // positions, which are the bankers.
    install(WheelFamily::BankerDrag, {wheel(WheelFamily::BankerDrag, "261044", 10, 6, 20, {1, 3, 5, 7, 9, 10})});
}

} // namespace

class TestWheelMenus : public QObject
{
    Q_OBJECT

private:
    // Made in init() and dropped in cleanup(); the accessors below go through it and are valid
    // only in between.
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    BoardSelection &board() const { return m_fixture->session().board(); }
    // The result is dereferenced at once, so the main window must already be open and hold its
    // wheel menus.
    WheelMenus &wheels() const { return *window()->findChild<WheelMenus *>(); }
    WorkbenchLauncher &launcher() const { return *window()->findChild<WorkbenchLauncher *>(); }
    QAction *item(const QString &name) const { return wheels().item(name); }

    // The numbers are clicked in the order given, so a test can hand over unsorted reds. A click
    // on a red already ticked takes it off again, so a number must not stand twice in the list.
    void tickReds(const QList<int> &reds)
    {
        for (int n : reds)
            board().redClick(n);
    }
    void tickBlues(const QList<int> &blues)
    {
        for (int n : blues)
            board().blueClick(n);
    }
    // Returns the even numbers 2, 4, … 2 × count, so that a number on the board differs from its
    // position in the wheel: position 3 is red 6. Twelve reds end at 24.
    static QList<int> firstReds(int count)
    {
        QList<int> reds;
        for (int n = 1; n <= count; ++n)
            reds << 2 * n;
        return reds;
    }

    // The rows of the wheel workbench that `command` opens, as the table holds them.
    QList<QList<int>> workbenchRows(const std::function<void()> &command, QString *form)
    {
        QList<QList<int>> rows;
        // The rows are copied while the workbench is open, because the caller compares them after
        // it has gone. If no workbench opens, the result is empty and `form` keeps its former
        // value.
        WorkbenchTestWindows::asItOpens(launcher(), command, [&](WorkbenchWindow &workbench) {
            // A slow load is reported as a warning; the row comparison in the calling test then
            // decides.
            if (!workbench.waitUntilLoaded())
                qWarning("the workbench did not finish loading");
            *form = workbench.objectName();
            if (auto table = workbench.table())
                for (qint64 r = 0; r < table->rowCount(); ++r) {
                    QList<int> row;
                    // Fields 1 to 6 are the reds and field 7 is the blue, which is why tests
                    // without blues compare the first six.
                    for (int f = 1; f <= 7; ++f)
                        row << table->fig(r, f);
                    rows << row;
                }
        });
        return rows;
    }

    // Runs `command`, looks at the listing it opens and closes it.
    bool withListing(const std::function<void()> &command, const std::function<void(WheelTicketsWindow &)> &look)
    {
        bool opened = false;
        // The signal arrives while `command` is still running, and this is how the test gets hold
        // of a listing it did not create.
        const auto connection = connect(&wheels(), &WheelMenus::listingOpened, this, [&](WheelTicketsWindow *listing) {
            opened = true;
            // The zero timer puts the look off until the event loop runs again, when the listing
            // is up. `look` is copied because the timer fires after this slot has returned, and
            // the listing as context drops the timer if it is destroyed first.
            QTimer::singleShot(0, listing, [listing, look] {
                look(*listing);
                // Closing the listing lets `command` return. A failed check inside `look` leaves
                // `look` alone, so the click still happens and the test does not hang.
                listing->findChild<QPushButton *>(QStringLiteral("cmdQut"))->click();
            });
        });
        command();
        // The lambda refers to the local `opened`, so the connection must not outlive this call.
        disconnect(connection);
        return opened;
    }

private slots:
    void init()
    {
        // The fixture comes first and the databases are written before the window opens, so the
        // menus find the small tables from the start. Desktop opens are recorded instead of
        // carried out, and the preview test counts them.
        m_fixture = std::make_unique<MainWindowFixture>();
        installTestWheels();
        m_fixture->open();
        m_fixture->recordDesktopOpens();
    }

    void cleanup()
    {
        // The default printer is a static setting that would carry over to the next test. Test
        // cleanup also runs after a failed check, so a test need not restore it.
        WheelTicketsWindow::setDefaultPrinter({});
        m_fixture.reset();
    }

    void itemsForTheSelection_data()
    {
        QTest::addColumn<int>("reds");
        QTest::addColumn<QList<int>>("blues");
        QTest::addColumn<QList<int>>("bankers");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("caption");

        // Blues multiply the number of bets in a caption, so several cases come in pairs, with
        // `three` and with `none`.
        const QList<int> none;
        const QList<int> three = {3, 7, 12};
        // 30 tickets with 3 blues make 90 bets; the next row has no blue and shows the 30 tickets
        // themselves.
        QTest::newRow("super, 3 blues") << 12 << three << none << "mnuRt54" << true
                                        << QStringLiteral("12选 中5保4共计90注(&F)");
        QTest::newRow("super, no blue") << 12 << none << none << "mnuRt54" << true
                                        << QStringLiteral("12选 中5保4共计30注(&F)");
        // With no table for the count the item is disabled and shows its plain caption, without a
        // count of reds or bets.
        QTest::newRow("super, missing table") << 12 << none << none << "mnuRt64" << false
                                              << QStringLiteral("红球中6保4(&X)");
        // The same item follows the number of reds: nine reds lead to table "0954" and its 5
        // tickets.
        QTest::newRow("super, 9 reds") << 9 << none << none << "mnuRt54" << true
                                       << QStringLiteral("9选 中5保4共计5注(&F)");
        // 19 tickets × 3 blues = 57 bets, and 57 × 14 = 798 yuan.
        QTest::newRow("seven-red, 3 blues") << 12 << three << none << "mnuRtF44" << true
                                            << QStringLiteral("3蓝球,红球12选 中4保4共计57注,合计 798 元(&U)");
        QTest::newRow("seven-red, no blue") << 12 << none << none << "mnuRtF44" << true
                                            << QStringLiteral("红球12选 中4保4共计19注,合计 266 元(&U)");
        QTest::newRow("seven-red, missing") << 12 << none << none << "mnuRtF54" << false
                                            << QStringLiteral("中5保4(&F)");
        QTest::newRow("basic of its count") << 9 << none << none << "meuRtxz(9)" << true
                                            << QStringLiteral("红球9数选6中5(&I)");
        // A basic item serves one count of reds. With nine ticked, the item for ten stays
        // disabled; the next row has the right count but no table.
        QTest::newRow("basic of another count") << 9 << none << none << "meuRtxz(10)" << false
                                                << QStringLiteral("红球10数选6中5(&T)");
        QTest::newRow("basic, missing table") << 12 << none << none << "meuRtxz(12)" << false
                                              << QStringLiteral("红球12数选6中5(&W)");
        // The item's digits 1065 match the end of the table name "561065".
        QTest::newRow("extended sub-menu") << 10 << none << none << "mnuKjz1065" << true
                                           << QStringLiteral("红球中6保5(&I)");
        QTest::newRow("extended, missing") << 10 << none << none << "mnuKjz1044" << false
                                           << QStringLiteral("红球中4保4(&U)");
        // Eight drags and two bankers make the ten of "261044"; its 20 tickets with 3 blues give
        // 60 bets.
        QTest::newRow("banker/drag 2+8, 3 blues") << 8 << three << QList<int>{17, 5} << "mnuZb(3)" << true
                                                  << QStringLiteral("2胆8拖 中4保4共计60注(&U)");
        QTest::newRow("banker/drag 2+8, no blue") << 8 << none << QList<int>{17, 5} << "mnuZb(3)" << true
                                                  << QStringLiteral("2胆8拖 中4保4共计20注(&U)");
        QTest::newRow("banker/drag, missing") << 8 << none << QList<int>{17, 5} << "mnuZb(4)" << false
                                              << QStringLiteral("红球中5保4(&F)");
        // One banker and seven drags have no table here, so the item falls back to its plain
        // caption.
        QTest::newRow("banker/drag 1+7") << 7 << none << QList<int>{17} << "mnuZb(3)" << false
                                         << QStringLiteral("红球中4保4(&U)");
    }

    void itemsForTheSelection()
    {
        QFETCH(int, reds);
        QFETCH(QList<int>, blues);
        QFETCH(QList<int>, bankers);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(QString, caption);

        // The first `reds` numbers of the list are ticked. Neither 5 nor 17 is among the twelve,
        // so the bankers of the data rows do not collide with a ticked red.
        tickReds(QList<int>{3, 8, 11, 19, 24, 27, 30, 33, 1, 2, 4, 6}.mid(0, reds));
        for (int n : bankers)
            board().toggleBanker(n);
        tickBlues(blues);
        // The top menu opening refreshes every wheel item.
        emit window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        // The lookup is checked first because the lines below dereference it; a misspelt name then
        // fails with its text.
        QVERIFY2(item(name), qPrintable(name));
        QCOMPARE(item(name)->isEnabled(), enabled);
        QCOMPARE(item(name)->text(), caption);
    }

    void boardChangesReachTheItems()
    {
        tickReds(firstReds(12));
        // No menu is opened in this test: the board change alone has to reach the item. That may
        // take a moment, hence the waiting checks.
        QTRY_VERIFY_WITH_TIMEOUT(item("mnuRt54")->isEnabled(), 60000);
        // Clicking 2 again takes it off and leaves eleven reds, for which no super table was
        // installed.
        board().redClick(2);
        QTRY_VERIFY_WITH_TIMEOUT(!item("mnuRt54")->isEnabled(), 60000);
        QVERIFY(item("mnuRt54")->text().startsWith(QStringLiteral("12选")));   // the old caption stays
    }

    void onlyTheSubMenuOfTheRedCountOpens_data()
    {
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("enabledSubMenu");
        // Zero means that no sub-menu may be enabled; it matches none of the counts 8 to 18 that
        // are checked. The one extended table installed is for ten reds.
        QTest::newRow("7 reds") << 7 << 0;
        QTest::newRow("10 reds") << 10 << 10;
        QTest::newRow("12 reds, no table") << 12 << 0;
    }

    void onlyTheSubMenuOfTheRedCountOpens()
    {
        QFETCH(int, reds);
        QFETCH(int, enabledSubMenu);
        tickReds(firstReds(reds));
        // Raising the signal by hand refreshes the items without a popup menu that would have to
        // be closed again.
        emit window()->menus().menu(QStringLiteral("mnuExra"))->aboutToShow();
        for (int count = 8; count <= 18; ++count)
            QCOMPARE(wheels().subMenu(QStringLiteral("mnukzjz(%1)").arg(count))->menuAction()->isEnabled(),
                     count == enabledSubMenu);
    }

    void wheelMenusAreAvailable()
    {
        for (const char *name : {"mnuRt", "mnuExra", "mnuQnjz", "mnuFuxj"})
            QVERIFY2(window()->menuEntry(QString::fromLatin1(name))->isEnabled(), name);
        // Only marked bankers open the banker/drag wheels.
        emit window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY(!window()->menuEntry("mnuDtxj")->isEnabled());
        board().toggleBanker(5);
        // The state is taken when the menu opens, so the signal is raised again after the banker
        // is marked.
        emit window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY(window()->menuEntry("mnuDtxj")->isEnabled());
        // Reopening the last wheel table needs no selection.
        QVERIFY(window()->menuEntry("mnuCallRote")->isEnabled());
        QVERIFY(window()->menuEntry("mnuCallRoteR")->isEnabled());
    }

    void openingTheBasicMenuSortsTheReds()
    {
        tickReds({17, 3, 9, 28, 11, 5, 22, 30, 14});
        emit window()->menus().menu(QStringLiteral("mnuRt"))->aboutToShow();
        // The board's own list is reordered, not merely a copy: wheel positions are looked up in
        // these reds, so position 1 must be the smallest.
        QCOMPARE(board().reds(), (std::vector<int>{3, 5, 9, 11, 14, 17, 22, 28, 30}));
        // Nine reds are ticked, so the item for nine is the one enabled among 8 to 16.
        for (int count = 8; count <= 16; ++count)
            QCOMPARE(item(QStringLiteral("meuRtxz(%1)").arg(count))->isEnabled(), count == 9);
    }

    void superWheelOpensTheWheelWorkbench()
    {
        tickReds({17, 3, 9, 28, 11, 5, 22, 30, 14});
        tickBlues({7});
        emit window()->menus().menu(QStringLiteral("mnuQnjz"))->aboutToShow();
        QString form;
        const auto rows = workbenchRows([this] { item("mnuRt54")->trigger(); }, &form);
        // With a blue ticked the form is GAganRote; the tests without blues expect GAganRoteR.
        QCOMPARE(form, QStringLiteral("GAganRote"));
        QCOMPARE(rows.size(), 5);
        // The first ticket {1, 2, 3, 4, 5, 9} is looked up in the sorted reds 3, 5, 9, 11, 14, 17,
        // 22, 28, 30: the ninth is 30. Blue 7 fills the last field.
        QCOMPARE(rows.first(), (QList<int>{3, 5, 9, 11, 14, 30, 7}));
        QVERIFY(wheels().lastHandOver().wheelChosen);
        QVERIFY(!wheels().lastHandOver().bankerWheelMode);
    }

    void bankerDragWheelMapsThroughDragsThenBankers()
    {
        tickReds({3, 8, 11, 19, 24, 27, 30, 33});
        board().toggleBanker(17);
        board().toggleBanker(5);
        emit window()->menus().menu(QStringLiteral("mnuDtxj"))->aboutToShow();
        QString form;
        const auto rows = workbenchRows([this] { item("mnuZb(3)")->trigger(); }, &form);
        QCOMPARE(form, QStringLiteral("GAganRoteR"));
        QCOMPARE(rows.size(), 20);
        // Positions 1 to 8 are the drags, 9 is banker 17 and 10 is banker 5. The ticket {1, 3, 5,
        // 7, 9, 10} gives 3, 11, 24, 30, 17, 5, shown in rising order.
        QCOMPARE(rows.first().mid(0, 6), (QList<int>{3, 5, 11, 17, 24, 30}));
        // The bankers follow in the order they were marked, 17 before 5. Sorting them would give
        // tickets other numbers.
        QCOMPARE(wheels().lastHandOver().bankerWheelNumbers, (QList<int>{3, 8, 11, 19, 24, 27, 30, 33, 17, 5}));
    }

    void basicWheelAfterBankerDragUsesTheSortedReds()
    {
        tickReds({3, 8, 11, 19, 24, 27, 30, 33});
        board().toggleBanker(17);
        board().toggleBanker(5);
        emit window()->menus().menu(QStringLiteral("mnuDtxj"))->aboutToShow();
        QString form;
        workbenchRows([this] { item("mnuZb(3)")->trigger(); }, &form);
        // Both bankers are unmarked, so that what remains from the banker wheel is the hand-over
        // of the last run.
        board().toggleBanker(17);
        board().toggleBanker(5);
        board().redClick(17);   // nine reds now
        // Two clicks on 5 leave it unticked; the nine reds are the eight drags and 17.
        board().redClick(5);
        board().redClick(5);
        emit window()->menus().menu(QStringLiteral("mnuRt"))->aboutToShow();
        QVERIFY(item("meuRtxz(9)")->isEnabled());
        const auto rows = workbenchRows([this] { item("meuRtxz(9)")->trigger(); }, &form);
        QCOMPARE(form, QStringLiteral("GAganRoteR"));
        QCOMPARE(rows.size(), 4);
        // The first basic ticket is positions 1 to 6. In the sorted reds that includes 17 in
        // fourth place; the list of the former banker wheel would give 19 there.
        QCOMPARE(rows.first().mid(0, 6), (QList<int>{3, 8, 11, 17, 19, 24}));
        QVERIFY(!wheels().lastHandOver().wheelChosen);
        QVERIFY(!wheels().lastHandOver().bankerWheelMode);
    }

    void sevenRedListing_data()
    {
        QTest::addColumn<QList<int>>("blues");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<QString>("firstTicket");

        // The grid rows are what 57 and 19 tickets fill at five to a row: 11.4 and 3.8, rounded up
        // to 12 and 4. The first ticket ends with the lowest blue, 03, when blues are ticked.
        QTest::newRow("3 blues") << QList<int>{3, 7, 12} << "aganFRote" << QStringLiteral("798圆") << 12
                                 << QStringLiteral(" 02 04 06 08 10 12 14 03");
        QTest::newRow("red only") << QList<int>{} << "aganFRoteR" << QStringLiteral("266圆") << 4
                                  << QStringLiteral(" 02 04 06 08 10 12 14");
    }

    void sevenRedListing()
    {
        QFETCH(QList<int>, blues);
        QFETCH(QString, form);
        QFETCH(QString, cost);
        QFETCH(int, gridRows);
        QFETCH(QString, firstTicket);

        // The twelve even reds are ticked out of order, yet the first ticket must list 02 to 14 in
        // rising order.
        tickReds({24, 2, 22, 4, 20, 6, 18, 8, 16, 10, 14, 12});
        tickBlues(blues);
        emit window()->menus().menu(QStringLiteral("mnuFuxj"))->aboutToShow();
        const bool opened = withListing([this] { item("mnuRtF44")->trigger(); }, [&](WheelTicketsWindow &listing) {
            QCOMPARE(listing.objectName(), form);
            QCOMPARE(listing.windowTitle(), QStringLiteral("旋转排列"));
            QVERIFY(listing.isModal());
            QCOMPARE(listing.findChild<QLabel *>("Label5")->text(), QStringLiteral("单注旋转所需总金额:"));
            QCOMPARE(listing.findChild<QLabel *>("Label6")->text(), cost);
            auto *grid = listing.findChild<QTableView *>("MSFlexGrid1");
            QCOMPARE(grid->model()->rowCount(), gridRows);
            QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));
            QCOMPARE(grid->model()->index(0, 1).data().toString(), firstTicket);
            QCOMPARE(listing.findChild<QPushButton *>("CmdPrint(0)")->text(), QStringLiteral("打印预览(&P)"));
            QCOMPARE(listing.findChild<QPushButton *>("CmdPrint(1)")->text(), QStringLiteral("直接打印(&T)"));
            if (!blues.isEmpty()) {
                Screenshots::save(listing, QStringLiteral("aganFRote.png"));
            }
        });
        // The comparisons above run only inside an open listing. Without this check, a listing
        // that did not appear would pass unnoticed.
        QVERIFY(opened);
    }

    void printPreviewWritesTheWheelsSevenReds()
    {
        tickReds({24, 2, 22, 4, 20, 6, 18, 8, 16, 10, 14, 12});
        tickBlues({3, 7});
        // Two tickets to a line decide the line count and lengths compared below.
        m_fixture->session().setPrintPerLine(2);
        emit window()->menus().menu(QStringLiteral("mnuFuxj"))->aboutToShow();
        // The lines are gathered while the listing is open and compared after it has closed.
        QStringList lines;
        withListing([this] { item("mnuRtF44")->trigger(); }, [&](WheelTicketsWindow &listing) {
            listing.findChild<QPushButton *>("CmdPrint(0)")->click();
            QFile file(ProgramFolder::profileFile(m_fixture->profile(), QStringLiteral("Print.txt")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        });
        QCOMPARE(m_fixture->desktopOpens().size(), 1);
        QVERIFY(lines.size() >= 12);
        QCOMPARE(lines.at(0), QStringLiteral("购买期数:1"));
        // No blues: the preview prints the seven reds of each wheel row.
        QVERIFY(lines.at(1).startsWith(QStringLiteral("<01> 02 04 06 08 10 12 14  <02> ")));
        // A ticket takes 4 characters for "<01>", 7 × 3 for its reds and 2 spaces, 27 in all, so a
        // full line has 54.
        QCOMPARE(lines.at(1).size(), 2 * (4 + 21 + 2));
        QVERIFY(lines.at(10).startsWith(QStringLiteral("<19> ")));
        QCOMPARE(lines.at(10).size(), 4 + 21 + 2);
        QVERIFY(lines.at(11).startsWith(QStringLiteral("打印时间:")));
    }

    void directPrintGoesToThePrinter()
    {
        tickReds(firstReds(12));
        emit window()->menus().menu(QStringLiteral("mnuFuxj"))->aboutToShow();
        const QString pdf = m_fixture->home().file(QStringLiteral("wheel.pdf"));
        // The stand-by printer writes a PDF file into the test's home folder. The path is captured
        // by value, because the callback stays installed until cleanup() removes it.
        WheelTicketsWindow::setDefaultPrinter([pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        withListing([this] { item("mnuRtF44")->trigger(); }, [](WheelTicketsWindow &listing) {
            listing.findChild<QPushButton *>("CmdPrint(1)")->click();
            QVERIFY(listing.isVisible());
        });
        // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing
        // and an empty file.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(m_fixture->dialogs().shown().isEmpty());
    }

    void failingPrinterIsReported_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::newRow("printer fails") << "fails";
        QTest::newRow("no printer installed") << "none";
        QTest::newRow("the desktop's default printer") << "desktop";
    }

    // 直接打印 asks nothing: it prints on the default printer, and without one
    // (or when it fails) it says so.
    void failingPrinterIsReported()
    {
        QFETCH(QString, printer);
        // With the "desktop" row no callback is set, and the result would depend on the machine,
        // possibly printing on real paper. The row is left out where a printer exists.
        if (printer == QLatin1String("desktop") && !QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this desktop has a printer installed");
        tickReds(firstReds(12));
        emit window()->menus().menu(QStringLiteral("mnuFuxj"))->aboutToShow();
        if (printer == QLatin1String("fails"))
            WheelTicketsWindow::setDefaultPrinter([](QPrinter &target) {
                target.setOutputFormat(QPrinter::PdfFormat);
                // The folder does not exist, so the printer is accepted but cannot write its
                // output.
                target.setOutputFileName(QStringLiteral("/nonexistent-folder/wheel.pdf"));
                return true;
            });
        else if (printer == QLatin1String("none"))
            WheelTicketsWindow::setDefaultPrinter([](QPrinter &) { return false; });
        bool stayedOpen = false;
        withListing([this] { item("mnuRtF44")->trigger(); }, [&](WheelTicketsWindow &listing) {
            listing.findChild<QPushButton *>("CmdPrint(1)")->click();
            // Noted inside the callback, since withListing() closes the listing before it returns.
            stayedOpen = listing.isVisible();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(m_fixture->dialogs().shown().size(), 1);
        QCOMPARE(m_fixture->dialogs().shown().last().text, QStringLiteral("请您检查打印机是否正确安装并且无故障设置"));
        QCOMPARE(m_fixture->dialogs().shown().last().title, QStringLiteral("打印机错误"));
    }

    // The wheels shipped with the program name their tables as the items look them up.
    void shippedWheelsEnableTheirItems()
    {
        WheelDatabases::ensureInProgramFolder();
        tickReds(firstReds(12));
        // The bankers are odd and so do not meet the twelve even drags; together they make the
        // fourteen in the table names "2614…".
        board().toggleBanker(33);
        board().toggleBanker(35);
        wheels().refresh();
        QStringList shipped;
        // What an item should do is read from the catalogue, so this test needs no list of shipped
        // tables of its own.
        for (const WheelTableSpec &spec : WheelCatalogue::allTables())
            shipped << spec.name;
        const auto expect = [&](const QString &name, const QString &table) {
            // The comparison works both ways: an item with a table must be enabled and one without
            // must be disabled.
            QVERIFY2(item(name)->isEnabled() == shipped.contains(table), qPrintable(name + " " + table));
        };
        for (const char *code : {"54", "55", "64", "65", "74", "75", "76"})
            expect(QStringLiteral("mnuRt%1").arg(code), QStringLiteral("12%1").arg(code));
        for (const char *code : {"44", "54", "64", "74", "55", "65", "75", "66", "76"})
            expect(QStringLiteral("mnuRtF%1").arg(code), QStringLiteral("12%1").arg(code));
        // Extended names put 56 before the count: item mnuKjz1244 belongs to table "561244".
        for (int code : {44, 54, 55, 64, 65, 76})
            expect(QStringLiteral("mnuKjz12%1").arg(code), QStringLiteral("5612%1").arg(code));
        const QStringList dragCodes = {"44", "54", "55", "65"};
        // The first code belongs to index 3: mnuZb(3) needs "261444" and mnuZb(6) needs "261465".
        for (int i = 0; i < 4; ++i)
            expect(QStringLiteral("mnuZb(%1)").arg(i + 3), QStringLiteral("2614") + dragCodes.at(i));
        // Without this line the test would also pass if the catalogue were empty and the items
        // were all disabled.
        QVERIFY(item("mnuRt54")->isEnabled());
    }

    void wheelBeyondTheSelectionIsRefused()
    {
        tickReds(firstReds(9));
        emit window()->menus().menu(QStringLiteral("mnuFuxj"))->aboutToShow();
        QVERIFY(item("mnuRtF55")->isEnabled());
        // Table "0955" is named for nine reds but uses position 10, which has no number among the
        // nine. The item is enabled by the name, and the refusal comes when it is triggered, so
        // the look has nothing to do.
        const bool opened = withListing([this] { item("mnuRtF55")->trigger(); }, [](WheelTicketsWindow &) {});
        QVERIFY(!opened);
        QCOMPARE(m_fixture->dialogs().shown().size(), 1);
        QVERIFY(m_fixture->dialogs().shown().last().text.contains(QStringLiteral("超出所选的9个号码")));
    }
};

QTEST_MAIN(TestWheelMenus)
#include "TestWheelMenus.moc"
