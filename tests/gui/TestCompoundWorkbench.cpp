/*
 * Drives the seven-red compound ticket window from the main window's menu entries and checks what
 * it shows: grid rows, the amount, filters, paging, printing, stored settings and reopening. A
 * test picks reds on the board, emits the menu's aboutToShow signal where it needs fresh entries,
 * triggers an entry, and then inspects the window in a callback that runs while it is open. All
 * tests share one fixture and its profile, and the table a window generates stays stored after the
 * window closes. Declaration order therefore matters: the empty reopening comes before the first
 * generation, and later tests rely on a table left by earlier ones.
 */
#include "app/AppSession.h"
#include "app/Dialog.h"
#include "board/BoardSelection.h"
#include "compound/CompoundLauncher.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWindows.h"
#include "support/ModelContents.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/FilterSettingsBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

class TestCompoundWorkbench : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in cleanupTestCase. The accessors below dereference it
    // unchecked, so they are valid only between those two calls.
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    AppSession &session() const { return m_fixture->session(); }
    BoardSelection &board() const { return session().board(); }
    // The launcher is looked up by object name on each call and dereferenced at once, so it must
    // already be a child of the main window under exactly this name.
    CompoundLauncher &launcher() const { return *window()->findChild<CompoundLauncher *>(QStringLiteral("CompoundLauncher")); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }

    // Emits the signal by hand, so the connected code runs without a popup appearing. Call it
    // after changing the board and before reading whether an entry is enabled.
    void openCombinationMenu() { Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow(); }

    // Runs a command that opens a compound window, looks at it once it has
    // loaded, and closes it with 返回.
    bool whileOpen(const std::function<void()> &command, const std::function<void(CompoundWorkbenchWindow &)> &look)
    {
        // A QVERIFY or QCOMPARE that fails inside look returns from that lambda only, not from the
        // test function. This is why tests copy results into outer variables and check them again
        // after the window has closed.
        return WorkbenchTestWindows::whileCompoundOpen(launcher(), command, look);
    }

    // The amount is 14 per ticket, so 36 tickets read 504. The suffix tells the states apart: 圆
    // after a generation or reopening, 元 once a filter or cmdRetn has run.
    static QString amount(CompoundWorkbenchWindow &w) { return w.findChild<QLabel *>(QStringLiteral("Label6"))->text(); }
    static void setBox(CompoundWorkbenchWindow &w, const QString &name, const QString &text)
    {
        w.findChild<QLineEdit *>(name)->setText(text);
    }
    // Sends a press without a release. A radio button reports a click only on release, so this
    // exercises the window's handling of the press itself, which has to work for the right button
    // too.
    static void press(CompoundWorkbenchWindow &w, const QString &option, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(w.findChild<QRadioButton *>(option), button);
    }

    void shoot(CompoundWorkbenchWindow &w, const QString &name)
    {
        // A fixed size keeps the picture independent of the window's default layout, and the
        // events are processed after exposure so that pending painting is done before the image is
        // saved.
        w.resize(1100, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QVERIFY(Screenshots::save(w, name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("复式测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
        // Has to be in place before anything prints: the printing check reads the opened path back
        // from this record.
        m_fixture->recordDesktopOpens();
    }

    void cleanupTestCase()
    {
        m_fixture.reset();
    }

    // Qt Test calls this before each test function and again before each data row. It names reds,
    // blues and dialogs but not bankers, so tests that set a banker toggle it off themselves.
    void init()
    {
        board().clearRed();
        board().clearBlue();
        m_fixture->dialogs().clear();
    }

    // A profile that never generated a compound table: an empty grid, no amount, no message.
    void reopeningWithoutATableShowsNothing()
    {
        // Start values that the window cannot produce. If the callback never ran, -1 and "unset"
        // would fail the checks for 0 rows and an empty text instead of passing by accident.
        int rows = -1;
        QString shown = QStringLiteral("unset");
        QStringList later;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnuCallfdf"))->trigger(); },
                          [&](CompoundWorkbenchWindow &w) {
                              rows = w.gridModel()->rowCount();
                              shown = amount(w);
                              // Collects the names of controls whose status tip is the
                              // later-feature tip. Comparing a list of names rather than a count
                              // makes a failure say which controls are concerned.
                              for (QWidget *control : w.findChildren<QWidget *>())
                                  if (control->statusTip() == LaterFeature::Tip)
                                      later << control->objectName();
                          }));
        QCOMPARE(rows, 0);
        QCOMPARE(shown, QString());
        QVERIFY(m_fixture->dialogs().shown().isEmpty());
        // Every filter and command of the window is built.
        QCOMPARE(later, QStringList());
    }

    // Checks both sides of the limit: seven reds leave the multi-pick entry disabled and the
    // eighth enables it. The banker entry stays disabled with eight reds because none of them is a
    // banker, while the reopening entry does not depend on one.
    void theEntriesNeedEnoughReds()
    {
        for (int n = 1; n <= 7; ++n)
            board().redClick(n);
        // The entries are read only after this refresh, and it is repeated after the eighth red,
        // because the state belongs to the moment the menu is about to show.
        openCombinationMenu();
        QVERIFY(!entry(QStringLiteral("mnu8Lst"))->isEnabled());
        QVERIFY(!entry(QStringLiteral("mnuDt8lst"))->isEnabled());
        board().redClick(8);
        openCombinationMenu();
        QVERIFY(entry(QStringLiteral("mnu8Lst"))->isEnabled());
        QVERIFY(!entry(QStringLiteral("mnuDt8lst"))->isEnabled());
        QVERIFY(entry(QStringLiteral("mnuCallfdf"))->isEnabled());
    }

    void sevenBankersLeaveTheBankerEntryDisabled()
    {
        // Nine reds leave room to vary the bankers alone. A ticket holds seven reds, so six
        // bankers leave one place to fill from the other three numbers, while seven bankers leave
        // nothing to choose.
        for (int n = 1; n <= 9; ++n)
            board().redClick(n);
        for (int n = 1; n <= 6; ++n)
            board().toggleBanker(n);
        openCombinationMenu();
        QVERIFY(entry(QStringLiteral("mnuDt8lst"))->isEnabled());
        board().toggleBanker(7);
        openCombinationMenu();
        QVERIFY(!entry(QStringLiteral("mnuDt8lst"))->isEnabled());
        // Undoes the seven toggles made above, so that no banker carries over into the next test.
        for (int n = 1; n <= 7; ++n)
            board().toggleBanker(n);
    }

    void multiPickFiltersPagesPrintsAndReopens()
    {
        // The reds are clicked out of order on purpose, yet the rows are expected in ascending
        // order: the first ticket is 1 to 7 and the last is 3, 4, 5, 6, 7, 17, 30.
        for (int n : {30, 5, 17, 1, 2, 3, 4, 6, 7})
            board().redClick(n);
        openCombinationMenu();
        QVERIFY(entry(QStringLiteral("mnu8Lst"))->isEnabled());
        // Both outlive the window: they record its final state, which is compared with the
        // reopened table further down.
        qint64 survivors = -1;
        QList<QList<int>> kept;
        const bool opened = whileOpen([this] { entry(QStringLiteral("mnu8Lst"))->trigger(); },
                                      [&](CompoundWorkbenchWindow &w) {
            QCOMPARE(w.objectName(), QStringLiteral("GAganf"));
            QCOMPARE(w.windowTitle(), QStringLiteral("复选组合情况排列总表（每页至多显示10000注）："));
            QVERIFY(w.windowModality() == Qt::ApplicationModal);
            const QList<QList<int>> rows = shownRows(*w.gridModel());
            // Nine reds taken seven at a time give C(9, 7) = 36 tickets. Each row starts with its
            // index, so a row has eight values and the reds begin at the second.
            QCOMPARE(rows.size(), 36);
            QCOMPARE(rows.first(), QList<int>({1, 1, 2, 3, 4, 5, 6, 7}));
            QCOMPARE(rows.last(), QList<int>({36, 3, 4, 5, 6, 7, 17, 30}));
            QCOMPARE(amount(w), QStringLiteral("504圆"));
            QCOMPARE(headers(*w.gridModel()),
                     QStringList({"号码索引", "第一位", "第二位", "第三位", "第四位", "第五位", "第六位", "第七位"}));
            // Reasons, lists and template steps belong to the six-red windows.
            QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Option36")));

            // A range filter, run by a right-button press: 1~10区间 7..7 keeps the
            // tickets without 17 and 30: C(7, 7) = 1.
            setBox(w, QStringLiteral("Text8(0)"), QStringLiteral("7"));
            setBox(w, QStringLiteral("Text8(1)"), QStringLiteral("7"));
            press(w, QStringLiteral("Option9"), Qt::RightButton);
            QCOMPARE(shownRows(*w.gridModel()).size(), 1);
            // A single filter adds a column for its result behind the eight original ones.
            // value(8) yields an empty string if that column is absent, so the comparison fails
            // cleanly instead of reading out of range.
            QCOMPARE(headers(*w.gridModel()).value(8), QStringLiteral("1~10区间"));
            QCOMPARE(amount(w), QStringLiteral("14元"));
            QVERIFY(w.windowTitle().endsWith(QStringLiteral("：")));
            // cmdRetn takes back the last filter: the amount is 504 again, now with the suffix of
            // a filtered table.
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            QCOMPARE(amount(w), QStringLiteral("504元"));

            // The integrated filter: 保留 + 逻辑或 over 1~10区间 7..7 and 第7位 30..30.
            w.findChild<QCheckBox *>(QStringLiteral("Check1(6)"))->setChecked(true);
            w.findChild<QCheckBox *>(QStringLiteral("Check1(20)"))->setChecked(true);
            // Only the boxes for the seventh position need filling, since the Text8 boxes still
            // hold 7 and 7 from the single filter above.
            setBox(w, QStringLiteral("Text18(0)"), QStringLiteral("30"));
            setBox(w, QStringLiteral("Text18(1)"), QStringLiteral("30"));
            w.findChild<QRadioButton *>(QStringLiteral("Option37(1)"))->setChecked(true);
            press(w, QStringLiteral("Option29"));
            // 1 ticket of 1~10 only, and C(8, 6) = 28 ending in 30.
            QCOMPARE(shownRows(*w.gridModel()).size(), 29);
            // Unlike the single filter, the integrated one leaves no extra column. The two
            // conditions never overlap, because the ticket 1 to 7 ends in 7 and not in 30, so 1 +
            // 28 = 29 tickets and 29 × 14 = 406.
            QCOMPARE(w.gridModel()->columnCount(), 8);
            QCOMPARE(amount(w), QStringLiteral("406元"));
            // The panel's mode still keeps: 1~10区间 7..7 now keeps one ticket.
            QVERIFY(w.keepMode());
            press(w, QStringLiteral("Option9"));
            QCOMPARE(shownRows(*w.gridModel()).size(), 1);
            // Goes back one step only: the 29 tickets of the integrated filter return, not the 36
            // of the full table.
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            QCOMPARE(shownRows(*w.gridModel()).size(), 29);

            // Pages: page 1 holds every survivor, page 0 and page 2 none, an
            // empty box an empty page; the amount stays.
            auto *page = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
            auto *turn = w.findChild<QPushButton *>(QStringLiteral("Command111"));
            // The last entry has twenty digits and exceeds even a 64-bit integer. It must give an
            // empty page like any other page that does not exist.
            for (const auto &[text, count] : QList<std::pair<QString, int>>{
                     {QStringLiteral("1"), 29}, {QStringLiteral("0"), 0}, {QStringLiteral("2"), 0},
                     {QString(), 0}, {QStringLiteral("99999999999999999999"), 0}}) {
                page->setText(text);
                turn->click();
                QCOMPARE(shownRows(*w.gridModel()).size(), count);
                QCOMPARE(amount(w), QStringLiteral("406元"));
            }
            // The page box takes digits only.
            page->setText(QStringLiteral("1"));
            // Typed as key events because setText would put the letters in regardless. Both
            // characters are dropped and the 1 stays.
            QTest::keyClicks(page, QStringLiteral("a."));
            QCOMPARE(page->text(), QStringLiteral("1"));
            auto *range = w.findChild<QLineEdit *>(QStringLiteral("Text2(0)"));
            range->clear();
            // The range boxes are looser than the page box: a dot and a space are accepted besides
            // digits, and only the letter is dropped.
            QTest::keyClicks(range, QStringLiteral("1a. 5"));
            QCOMPARE(range->text(), QStringLiteral("1. 5"));
            // The loop ended on an empty page, so page 1 must be turned to again. Otherwise the
            // rows recorded in kept would be empty and could not match the reopened window.
            page->setText(QStringLiteral("1"));
            turn->click();

            // Forgets earlier opens, so the comparison below sees just the one caused by printing.
            m_fixture->desktopOpens().clear();
            w.findChild<QPushButton *>(QStringLiteral("CmdPrint"))->click();
            const QString path = ProgramFolder::profileFolder(session().currentUser()) + QStringLiteral("/Print.txt");
            QCOMPARE(m_fixture->filesOpenedOnDesktop(), QStringList{path});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
            // Splitting yields one entry more than there are line breaks, so a closing break would
            // count as an empty entry. The first ticket is at index 1, after one leading line,
            // with its numbers padded to two digits.
            QCOMPARE(lines.size(), 29 + 3);
            QCOMPARE(lines.at(1), QStringLiteral("01 02 03 04 05 06 07"));

            survivors = w.table()->survivorCount();
            kept = shownRows(*w.gridModel());
            shoot(w, QStringLiteral("GAganf"));
        });
        QVERIFY(opened);
        QCOMPARE(survivors, qint64(29));

        // Reopening must bring back the filtered state, not the original generation: 29 tickets,
        // the same rows including their index column, and the suffix of a freshly loaded table.
        QString reopenedAmount;
        QList<QList<int>> reopenedRows;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnuCallfdf"))->trigger(); },
                          [&](CompoundWorkbenchWindow &w) {
                              QCOMPARE(w.objectName(), QStringLiteral("GAganfMb"));
                              reopenedAmount = amount(w);
                              reopenedRows = shownRows(*w.gridModel());
                              shoot(w, QStringLiteral("GAganfMb"));
                          }));
        QCOMPARE(reopenedAmount, QStringLiteral("406圆"));
        QCOMPARE(reopenedRows, kept);
    }

    // A generation that fails leaves the table of the last one as it was, and says why.
    void aFailedGenerationKeepsTheOldTable()
    {
        auto *workbenches = window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
        CombinationStore &store = workbenches->store();
        // Needs a table stored by an earlier test. Without one there would be nothing to preserve
        // and the next check stops the test.
        const auto before = store.read(CompoundForm::Table);
        QVERIFY(before);
        m_fixture->dialogs().clear();
        // Built directly instead of through the menu, so that the request can carry a pool of the
        // test's own making.
        CompoundWorkbenchWindow w(CompoundForm::of(WorkbenchSource::MultiPick), workbenches->services(), window());
        QVERIFY(w.initialize());
        GenerationRequest request;
        request.ballSet = CombinationBallSet::sevenReds();
        request.source = WorkbenchSource::MultiPick;
        // Eight numbers are enough for seven-red tickets, so the pool's size is no obstacle; 300
        // is the value that lies outside the red numbers.
        request.pool = {1, 2, 3, 4, 5, 6, 7, 300};
        w.load(request);
        // Waiting succeeds even though the generation fails: it only says that loading is over.
        // The outcome is in loadFailure, and the user must have seen exactly one dialog.
        QVERIFY(w.waitUntilLoaded());
        QVERIFY(!w.loadFailure().isEmpty());
        QCOMPARE(m_fixture->dialogs().shown().size(), 1);
        const auto after = store.read(CompoundForm::Table);
        QVERIFY(after);
        // Both counts are compared, so neither a replaced table nor a lost filter result would go
        // unnoticed.
        QCOMPARE(after->rowCount(), before->rowCount());
        QCOMPARE(after->survivorCount(), before->survivorCount());
    }

    // Command7 stores the 42 boxes under a name; Command6 brings them back
    // from the line chosen in FilterSettingsBrowser. Cancel, an empty name or a browser
    // closed without a choice change nothing.
    void settingsAreSavedAndRestored()
    {
        for (int n = 1; n <= 8; ++n)
            board().redClick(n);
        openCombinationMenu();
        QStringList restored;
        int rowsAfterCancel = -1;
        bool browserShown = false;
        QString amountBefore, amountAfter;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnu8Lst"))->trigger(); }, [&](CompoundWorkbenchWindow &w) {
            auto rows = [&w] {
                return w.database().connection().scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt();
            };
            // Records are counted against this baseline, so the checks do not depend on what the
            // table already holds.
            const int before = rows();
            setBox(w, QStringLiteral("Text9(0)"), QStringLiteral("2"));
            setBox(w, QStringLiteral("Text11(1)"), QStringLiteral("3"));
            // An empty box and a value with a quote are the awkward cases for storing. Both must
            // come back exactly as entered.
            setBox(w, QStringLiteral("Text3(0)"), QString());
            setBox(w, QStringLiteral("Text7(1)"), QStringLiteral("a'b"));
            // The answer is queued before the click that asks for it. nullopt stands for Cancel
            // and the empty string for an empty name, and together they must add no record.
            m_fixture->dialogs().answerInput(std::nullopt);
            w.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
            m_fixture->dialogs().answerInput(QString());
            w.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
            rowsAfterCancel = rows() - before;
            m_fixture->dialogs().answerInput(QStringLiteral("七红一"));
            w.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
            QCOMPARE(rows(), before + 1);

            for (const char *name : {"Text9(0)", "Text11(1)", "Text3(0)", "Text7(1)"})
                setBox(w, QString::fromLatin1(name), QStringLiteral("5"));
            // This box is given a value after saving and is not among the stored ones. Its 4 must
            // survive the restore, while the four boxes set to 5 must return to their saved
            // values.
            setBox(w, QStringLiteral("Text11(3)"), QStringLiteral("4"));
            // Closed without a choice: nothing is restored.
            whenModalShows([&](QWidget *modal) {
                browserShown = qobject_cast<FilterSettingsBrowser *>(modal) != nullptr;
                modal->close();
            });
            w.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
            QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Text9(0)"))->text(), QStringLiteral("5"));
            amountBefore = amount(w);
            // The hook is set before the click because the browser is modal, and the lines after
            // the click expect it to be finished.
            whenModalShows([&](QWidget *modal) {
                auto *browser = qobject_cast<FilterSettingsBrowser *>(modal);
                QVERIFY(browser);
                // A single line shows that the cancelled and unnamed attempts left nothing to
                // choose from.
                QCOMPARE(browser->lineCount(), 1);
                QTableView *grid = browser->grid();
                // visualRect gives viewport coordinates, and an item view receives its mouse
                // events there, so both clicks go to the viewport and not to the grid itself.
                const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            });
            w.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
            for (const char *name : {"Text9(0)", "Text11(1)", "Text3(0)", "Text7(1)", "Text11(3)"})
                restored << w.findChild<QLineEdit *>(QString::fromLatin1(name))->text();
            amountAfter = amount(w);
        }));
        QCOMPARE(rowsAfterCancel, 0);
        QVERIFY(browserShown);
        // "41以上" is not stored: it keeps its text.
        QCOMPARE(restored, QStringList({"2", "3", "", "a'b", "4"}));
        // Restoring only fills the boxes. No filter runs, so the amount stays as it was.
        QCOMPARE(amountAfter, amountBefore);
    }

    // 历史同4号滤 over the newest draw: every ticket of its six reds and two
    // more holds five of them. Cancel runs nothing; words and negative
    // numbers are refused and asked for again.
    void historyMatchTakesOutTheNewestDrawsTickets()
    {
        const HistoryCache &history = session().history();
        // Draws are numbered from 1, so the count is also the number of the newest draw.
        const int newest = history.drawCount();
        QList<int> reds;
        for (int k = 1; k <= 6; ++k)
            reds << history.red(newest, k);
        // Fills up to eight reds with the smallest numbers not drawn. If the draw were 1 to 6,
        // this would add 7 and 8. Each of the 8 tickets then omits one red, hence at most one of
        // the six drawn.
        for (int n = 1; reds.size() < 8; ++n)
            if (!reds.contains(n))
                reds << n;
        for (int n : reds)
            board().redClick(n);
        openCombinationMenu();
        int rowsAfterCancel = -1, rowsAfter = -1, refusals = -1;
        QString shown;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnu8Lst"))->trigger(); }, [&](CompoundWorkbenchWindow &w) {
            m_fixture->dialogs().clear();
            m_fixture->dialogs().answerInput(std::nullopt);
            w.findChild<QRadioButton *>(QStringLiteral("Option26"))->click();
            rowsAfterCancel = w.gridModel()->rowCount();
            // Clears the record of the cancelled run so that only the refusals of the second run
            // are counted.
            m_fixture->dialogs().clear();
            // Answers are used in this order: the word and the negative number each cause a
            // message and a new question, and 1 is accepted.
            m_fixture->dialogs().answerInput(QStringLiteral("abc"));
            m_fixture->dialogs().answerInput(QStringLiteral("-1"));
            m_fixture->dialogs().answerInput(QStringLiteral("1"));
            w.findChild<QRadioButton *>(QStringLiteral("Option26"))->click();
            int messages = 0;
            // The record mixes input prompts with messages, so only the message kind counts as a
            // refusal.
            for (const auto &seen : m_fixture->dialogs().shown())
                messages += seen.kind == ScriptedDialogs::Kind::Message ? 1 : 0;
            refusals = messages;
            rowsAfter = w.gridModel()->rowCount();
            shown = amount(w);
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            QCOMPARE(w.gridModel()->rowCount(), 8);
        }));
        QCOMPARE(rowsAfterCancel, 8);
        QCOMPARE(refusals, 2);
        QCOMPARE(rowsAfter, 0);
        QCOMPARE(shown, QStringLiteral("0元"));
    }

    // 相生号过滤 with 2.5 numbers asks for two; 40 is out of the pool of 33 and
    // is asked for again; Cancel leaves without a change.
    void relationFilterAsksForItsNumbers()
    {
        // Eight reds give 8 tickets, each leaving out exactly one number. That makes the results
        // easy to count in this test and the next.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 12})
            board().redClick(n);
        openCombinationMenu();
        int afterCancel = -1, after = -1;
        QStringList messages;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnu8Lst"))->trigger(); }, [&](CompoundWorkbenchWindow &w) {
            m_fixture->dialogs().clear();
            m_fixture->dialogs().answerInput(std::nullopt);
            press(w, QStringLiteral("Option25(0)"), Qt::RightButton);
            afterCancel = w.gridModel()->rowCount();
            m_fixture->dialogs().clear();
            // 2.5 is taken as 2 without complaint, so two valid numbers are needed. 3 is the
            // first, 40 is refused with the message checked below, and 12 fills the second place.
            for (const char *answer : {"2.5", "3", "40", "12"})
                m_fixture->dialogs().answerInput(QString::fromLatin1(answer));
            press(w, QStringLiteral("Option25(1)"));
            for (const auto &seen : m_fixture->dialogs().shown())
                if (seen.kind == ScriptedDialogs::Kind::Message)
                    messages << seen.text;
            after = w.gridModel()->rowCount();
        }));
        QCOMPARE(afterCancel, 8);
        QCOMPARE(messages, QStringList{QStringLiteral("请输入1~33之间的数字")});
        // Of the 8 tickets, 6 hold both 3 and 12 and 2 hold just one: those go.
        QCOMPARE(after, 6);
    }

    // 保留号分组过滤: numbers 3, 3 and 12 in groups of 2.5 (two, half to
    // even): a number typed twice counts once, so the tickets with 3 and 12 stay.
    void groupFilterCountsADuplicateOnce()
    {
        for (int n : {1, 2, 3, 4, 5, 6, 7, 12})
            board().redClick(n);
        openCombinationMenu();
        int after = -1;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnu8Lst"))->trigger(); }, [&](CompoundWorkbenchWindow &w) {
            m_fixture->dialogs().clear();
            // The first answer says how many numbers follow, the second gives the group size, and
            // the last three are the numbers themselves.
            for (const char *answer : {"3", "2.5", "3", "3", "12"})
                m_fixture->dialogs().answerInput(QString::fromLatin1(answer));
            press(w, QStringLiteral("Option30"));
            after = w.gridModel()->rowCount();
            // Nothing may be left in the queue, which shows that all five questions were asked,
            // including the one for the repeated 3.
            QCOMPARE(m_fixture->dialogs().pendingAnswers(), 0);
        }));
        // Six tickets hold both 3 and 12. If the repeated 3 counted twice, the ticket with 3 but
        // without 12 would stay as well and the result would be 7.
        QCOMPARE(after, 6);
    }

    // Each option pair of the settings frame is its own exclusive group: a
    // click on the chosen option keeps it chosen and touches no other pair,
    // and the filters run in the mode the pair shows.
    void optionPairsAreExclusiveOnTheirOwn_data()
    {
        // The rows depend on their order: the reopened one reads the table that the banker row
        // before it stored, so it expects the same 7 tickets.
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<int>("kept");
        // Reds 01–08 and 20: 1~10区间 7..7 keeps the tickets without 20.
        QTest::newRow("multi-pick") << "mnu8Lst" << "GAganf" << 8;
        // With 05 the banker: 05 and six of the other seven below 20.
        QTest::newRow("banker drag") << "mnuDt8lst" << "Gdanaganf" << 7;
        // The banker-drag table reopened.
        QTest::newRow("reopened") << "mnuCallfdf" << "GAganfMb" << 7;
    }
    void optionPairsAreExclusiveOnTheirOwn()
    {
        QFETCH(QString, entryName);
        QFETCH(QString, formName);
        QFETCH(int, kept);
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 20})
            board().redClick(n);
        if (formName == QLatin1String("Gdanaganf"))
            board().toggleBanker(5);
        openCombinationMenu();
        qint64 survivors = -1;
        QVERIFY(whileOpen([&] { entry(entryName)->trigger(); }, [&](CompoundWorkbenchWindow &w) {
            QCOMPARE(w.objectName(), formName);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QList<std::pair<QString, QString>> pairs = {{"Option1(0)", "Option1(1)"},
                                                              {"Option37(0)", "Option37(1)"},
                                                              {"Option22", "Option21"}};
            // The expected state of all six buttons, with the first of each pair chosen at the
            // start. It is updated on every click and compared in full, so a click that disturbs
            // another pair is caught.
            QMap<QString, bool> expected;
            for (const auto &[first, second] : pairs) {
                expected[first] = true;
                expected[second] = false;
            }
            auto clickTwice = [&](const QString &name, const QString &partner) {
                for (int click = 1; click <= 2; ++click) {
                    // On its circle: a wide button takes no click beyond its caption.
                    auto *button = w.findChild<QRadioButton *>(name);
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
                    expected[name] = true;
                    expected[partner] = false;
                    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                        QVERIFY2(w.findChild<QRadioButton *>(it.key())->isChecked() == it.value(),
                                 qPrintable(QStringLiteral("%1 after click %2 on %3").arg(it.key()).arg(click).arg(name)));
                    // The mode must follow the Option1 pair alone, also while the other two pairs
                    // are being clicked.
                    QCOMPARE(w.keepMode(), expected.value(QStringLiteral("Option1(0)")));
                }
            };
            for (const auto &[first, second] : pairs) {
                clickTwice(first, second);
                clickTwice(second, first);
            }
            // The loop above ends with the second option of each pair chosen. This puts the first
            // ones back, so the filter below runs in keep mode.
            for (const auto &[first, second] : pairs)
                clickTwice(first, second);

            w.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            setBox(w, QStringLiteral("Text8(0)"), QStringLiteral("7"));
            setBox(w, QStringLiteral("Text8(1)"), QStringLiteral("7"));
            press(w, QStringLiteral("Option9"));
            survivors = w.table()->survivorCount();
            QCOMPARE(amount(w), QStringLiteral("%1元").arg(kept * 14));
        }));
        // Done ahead of the final comparison, because a failing QCOMPARE leaves the function at
        // once and would skip it.
        if (formName == QLatin1String("Gdanaganf"))
            board().toggleBanker(5);
        QCOMPARE(survivors, qint64(kept));
    }

    // With 05 fixed, six of the other seven reds are chosen: C(7, 6) = 7 tickets and 7 × 14 = 98.
    // The banker appears in its sorted place rather than in front, and the ticket without 05 is
    // missing.
    void bankerDragOfOneBanker()
    {
        for (int n = 1; n <= 8; ++n)
            board().redClick(n);
        board().toggleBanker(5);
        openCombinationMenu();
        QVERIFY(entry(QStringLiteral("mnuDt8lst"))->isEnabled());
        QList<QList<int>> rows;
        QString shownAmount;
        QString caption;
        QVERIFY(whileOpen([this] { entry(QStringLiteral("mnuDt8lst"))->trigger(); },
                          [&](CompoundWorkbenchWindow &w) {
                              rows = shownRows(*w.gridModel());
                              shownAmount = amount(w);
                              caption = w.windowTitle();
                              shoot(w, QStringLiteral("Gdanaganf"));
                          }));
        board().toggleBanker(5);
        QCOMPARE(caption, QStringLiteral("胆拖组合情况排列总表（每页至多显示10000注）："));
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.first(), QList<int>({1, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(rows.at(1), QList<int>({2, 1, 2, 3, 4, 5, 6, 8}));
        QCOMPARE(rows.last(), QList<int>({7, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(shownAmount, QStringLiteral("98圆"));
    }
};

// The test class is defined in a source file and uses Q_OBJECT, so its generated moc code has to
// be included here, after the class.
QTEST_MAIN(TestCompoundWorkbench)
#include "TestCompoundWorkbench.moc"
