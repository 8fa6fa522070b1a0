/*
 * Drives the real main window by keys, mouse clicks and menu entries, and checks the outcome in
 * every place that keeps it: the cache, the grid, the database tables, the history text file and
 * the profile settings. A test normally calls open(), which puts a fresh profile and window into
 * the current fixture, seeds some real draws, acts, and reads back through the small helpers.
 * cleanup() drops that fixture after each test and data row. Tables that merely look at menus and
 * toolbar share a second, longer-lived window. Dialog answers are queued before the action that
 * asks for them, since the dialogs are answered while the command runs.
 */
#include "app/AppSession.h"
#include "app/Profiles.h"
#include "app/AboutWindow.h"
#include "app/UserGuideWindow.h"
#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "history/HistoryGridModel.h"
#include "history/HistoryGridView.h"
#include "history/HistoryMessages.h"
#include "history/HistoryText.h"
#include "main/DrawEntryBox.h"
#include "main/MainWindow.h"
#include "main/HelpWindow.h"
#include "main/MainMenus.h"
#include "main/MainToolbar.h"
#include "platform/DesktopServices.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/CpuTimer.h"
#include "support/MainWindowFixture.h"
#include "support/MouseMoves.h"
#include "support/Screenshots.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// Lets printSetting_data() use an optional string as a table column, where no value and an empty
// string are different answers. The macro has to stand outside any namespace and before the first
// use of the type as a column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Takes draws from the start of the real history. Because mid() stops at the end of the list, a
// larger count gives fewer draws without an error.
QList<ParsedDraw> firstDraws(int count)
{
    return MainWindowFixture::realHistory().mid(0, count);
}

QString issueText(int issue)
{
    return QString::number(issue);
}

} // namespace

// The helpers work on the current fixture, so a test has to call open() or fill m_fixture itself
// before using them. Tests that need settings or damaged files in place first create the fixture,
// prepare the profile and then open the window.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Belongs to the running test. The accessors below dereference it without a check, and
    // cleanup() empties it.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // One window for the tables that only look at what the window offers.
    std::unique_ptr<MainWindowFixture> m_lookedAt;

    // Built on first use and kept across cleanup(), so the long menu table does not open a window
    // for every row. Tests that use it must leave the window as they found it, because the next
    // row sees the same one.
    MainWindow *windowToLookAt()
    {
        if (!m_lookedAt) {
            m_lookedAt = std::make_unique<MainWindowFixture>(QStringLiteral("看看"));
            m_lookedAt->open();
        }
        return m_lookedAt->window();
    }

    // Replaces the fixture, and with it any window opened earlier in the same test. The pools
    // default to 33 reds and 16 blues, on which the limits in the entry tests rest.
    MainWindow *open(int redMax = 33, int blueMax = 16)
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("测试彩民"), redMax, blueMax);
        return m_fixture->open();
    }
    MainWindow *window() const { return m_fixture->window(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }
    const HistoryCache &cache() const { return m_fixture->session().history(); }
    // Boxes are counted from 1: 1 to 6 take the reds and 7 takes the blue.
    DrawEntryBox *box(int index) const { return window()->entryBox(index); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }
    // Returns null when no child has both the name and the requested type, so a wrong type looks
    // the same as a missing control.
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        return window()->findChild<T *>(name);
    }

    // Draws are counted from 1. Column 0 is the ordinal, 1 the issue, 2 to 7 the reds and 8 the
    // blue, so the third red of draw 1 is cell(1, 4).
    QString cell(int draw, int column) const
    {
        return window()->gridModel()->cell(draw, column).data().toString();
    }
    int gridRows() const { return window()->gridModel()->rowCount(); }

    // Opens the history database by its path instead of asking the cache, so a draw that stayed in
    // memory is not counted.
    int tableRows(const QString &table) const
    {
        Database db(ProgramFolder::historyDatabasePath(m_fixture->profile()));
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }
    // Fetches a single value from the database in the same way, past the cache and the grid.
    QVariant stored(const QString &sql, const QVariantList &args = {}) const
    {
        Database db(ProgramFolder::historyDatabasePath(m_fixture->profile()));
        return db.scalar(sql, args);
    }
    QStringList historyTextLines() const
    {
        QFile file(HistoryText::filePath(m_fixture->profile()));
        // A file that cannot be opened gives one marker line, so it is not mistaken for an empty
        // history, which gives no lines.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        const QString text = QString::fromLatin1(file.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The last line ends with a line break too, so the split leaves an empty piece behind. For
        // an empty file that piece is the only one, and the result is an empty list.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QString profileSetting(const QString &section, const QString &key) const
    {
        // The marker as default value tells a key that was not written from one stored with empty
        // text.
        return SettingsStore::forProfile(m_fixture->profile()).value(section, key, QStringLiteral("<missing>"));
    }

    // Types into whichever control has the focus, one key at a time, as the
    // player does while the focus moves from box to box.
    void typeAtFocus(const QString &keys)
    {
        for (const QChar key : keys) {
            // The focus is looked up again for every key, because a box that is full passes it on.
            // Fourteen digits therefore fill all seven boxes in one call.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, "no control has the focus");
            QTest::keyClick(focus, key.toLatin1());
        }
    }
    // Types each box's text into that box; boxes not filled keep the focus, so
    // each box is focused first.
    void typeBoxes(const QStringList &texts)
    {
        // Needs exactly one text per box in the order of the boxes, with the blue last; a shorter
        // list would run past its end.
        for (int index = 1; index <= 7; ++index) {
            box(index)->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(box(index), texts.at(index - 1));
        }
    }
    void selectCell(int draw, int column)
    {
        HistoryGridView *grid = window()->grid();
        // The grid takes the focus first, so that typeAtFocus() afterwards sends its keys to the
        // chosen cell.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(window()->gridModel()->cell(draw, column));
    }

private Q_SLOTS:
    void cleanupTestCase()
    {
        m_lookedAt.reset();
    }

    // Runs after every test function and every data row, including failed ones, so nothing from
    // one case reaches the next.
    void cleanup()
    {
        m_fixture.reset();
        // links() installs a launcher that refers to a list on its own stack. It has to be removed
        // before anything else can call it.
        DesktopServices::setLauncher({});
        // The help window is a top-level window of its own and is found by object name among all
        // of them.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HelpWindow"))
                window->close();
    }

    // Follows one typed draw through everything that must change with it: cache, grid, prompt,
    // entry boxes, three database tables and the text file. Then it types another to show that
    // entry simply goes on.
    void typingADrawStoresItEverywhere()
    {
        open();
        m_fixture->appendDraws(firstDraws(5));
        const int lastIssue = cache().issue(5);
        // Row 3 of Gailv belongs to the number 3. Its count is taken beforehand because the typed
        // draw contains a 3 and must raise it by one.
        const int countOfThreeBefore = stored("SELECT Glnum FROM [Gailv] WHERE rowid = 3").toInt();
        QCOMPARE(tableRows("Ylqs"), 5);

        // The menu entry puts the focus into the first box, from where typing can start without a
        // click.
        entry("mnuLsApp")->trigger();
        QCOMPARE(QApplication::focusWidget(), box(1));
        // Reds typed high to low are stored in ascending order.
        const QStringList numbers = {"31", "25", "19", "12", "07", "03", "09"};
        for (int index = 1; index <= 7; ++index) {
            // Two digits complete a box, so the focus must already stand on the next one when its
            // turn comes.
            QCOMPARE(QApplication::focusWidget(), box(index));
            typeAtFocus(numbers.at(index - 1));
        }

        // Any dialog here would be an error message; its text is printed to show why the draw was
        // refused.
        QVERIFY2(dialogs().shown().isEmpty(), qPrintable(dialogs().messageTexts().join('\n')));
        QCOMPARE(cache().drawCount(), 6);
        QCOMPARE(gridRows(), 6);
        // A draw typed in this session carries the mark after its ordinal, while the seeded draw 5
        // does not. After a restart the mark is gone, as restartShowsTheSameHistory() checks.
        QCOMPARE(cell(6, 0), QStringLiteral("6期"));
        QCOMPARE(cell(5, 0), QStringLiteral("5"));
        QCOMPARE(cell(6, 1), issueText(lastIssue + 1));
        const QStringList shown = {cell(6, 2), cell(6, 3), cell(6, 4), cell(6, 5), cell(6, 6), cell(6, 7), cell(6, 8)};
        QCOMPARE(shown, (QStringList{"3", "7", "12", "19", "25", "31", "9"}));
        // The stored draw took the issue lastIssue + 1, so the prompt now asks for the one after
        // it.
        QCOMPARE(window()->entryPrompt()->text(), HistoryMessages::entryPrompt(lastIssue + 2));
        for (int index = 1; index <= 7; ++index)
            QCOMPARE(box(index)->places(), QStringLiteral("__"));
        QCOMPARE(QApplication::focusWidget(), box(1));
        // The state after a stored draw lasts until the next key is typed.
        QVERIFY(window()->drawJustAppended());

        QCOMPARE(tableRows("fig"), 6);
        // fig0 holds the issue, and the numbers follow from fig1 in ascending order, so fig1 is 3
        // although 31 was typed first.
        QCOMPARE(stored("SELECT fig0 FROM [fig] WHERE Idx = 6").toInt(), lastIssue + 1);
        QCOMPARE(stored("SELECT fig1 FROM [fig] WHERE Idx = 6").toInt(), 3);
        QCOMPARE(tableRows("Ylqs"), 6);
        // The newest row of Ylqs has 0 for the number 3, which has just been drawn.
        QCOMPARE(stored("SELECT ylqs3 FROM [Ylqs] ORDER BY rowid DESC LIMIT 1").toInt(), 0);
        QCOMPARE(stored("SELECT Glnum FROM [Gailv] WHERE rowid = 3").toInt(), countOfThreeBefore + 1);
        QCOMPARE(historyTextLines().size(), 6);
        // A line holds the issue and seven two-digit numbers, with a space after the last one as
        // well.
        QCOMPARE(historyTextLines().last(), QStringLiteral("%1 03 07 12 19 25 31 09 ").arg(lastIssue + 1));
        for (const char *name : {"Command44", "Command48"})
            QVERIFY(control(name)->isEnabled());
        QVERIFY(entry("mnuDelast")->isEnabled());
        QVERIFY(entry("mnuSy")->isEnabled());

        // The first key of the next draw ends the pause after a stored draw.
        typeAtFocus(QStringLiteral("01020304050607"));
        // One call typed all seven boxes, which works only if the first key was accepted at once
        // after the previous draw.
        QCOMPARE(cache().drawCount(), 7);
        QCOMPARE(cell(7, 0), QStringLiteral("7期"));
        QCOMPARE(cell(7, 8), QStringLiteral("7"));
    }

    void typedDrawComesIntoView()
    {
        open();
        m_fixture->appendDraws(firstDraws(80));
        HistoryGridView *grid = window()->grid();
        // The newest seeded draw is at the bottom before typing, so a grid that failed to follow
        // would still show 80 afterwards.
        QCOMPARE(grid->bottomVisibleDraw(), 80);
        entry("mnuLsApp")->trigger();
        typeAtFocus(QStringLiteral("01020304050607"));
        QCOMPARE(cache().drawCount(), 81);
        // The new row stands in view, whole, without the player scrolling.
        QCOMPARE(grid->bottomVisibleDraw(), 81);
        // The bottom row could count as visible while partly cut off, so the rectangle of a cell
        // in it must lie wholly inside the viewport.
        const QRect newest = grid->visualRect(window()->gridModel()->cell(81, 1));
        QVERIFY(grid->viewport()->rect().contains(newest));
    }

    // Makes sure that Ctrl+A in the open cell editor works on the editor's text and neither closes
    // the editor nor goes to the grid behind it.
    void selectAllInTheCellEditorSelectsItsText()
    {
        open();
        m_fixture->appendDraws(firstDraws(5));   // draw 1: 06 08 14 15 24 25 06
        // Column 4 of draw 1 is the third red, 14. Both values typed below, 13 and 12, lie between
        // its neighbours 8 and 15 and would be accepted.
        selectCell(1, 4);
        // The digit typed in the grid opens the editor and becomes its first character, so one
        // more key makes 13.
        QTest::keyClick(window()->grid(), '1');
        QLineEdit *editBox = control<QLineEdit>("Text1");
        QTest::keyClicks(editBox, "3");
        QCOMPARE(editBox->text(), QStringLiteral("13"));
        QTest::keyClick(editBox, Qt::Key_A, Qt::ControlModifier);
        // The editor stays open with its text selected, and the next digits replace it.
        QVERIFY(editBox->isVisible());
        QCOMPARE(QApplication::focusWidget(), editBox);
        QCOMPARE(editBox->selectedText(), QStringLiteral("13"));
        QTest::keyClicks(editBox, "12");
        QCOMPARE(editBox->text(), QStringLiteral("12"));
        // Storing 12 without a message shows that the selected text was replaced and not extended
        // to 1312.
        QTest::keyClick(editBox, Qt::Key_Return);
        QVERIFY(dialogs().shown().isEmpty());
        QCOMPARE(cell(1, 4), QStringLiteral("12"));
    }

    // Each row gives the text of the seven boxes, the messages expected in order, and the number
    // of draws stored afterwards, 0 or 1.
    void entryErrors_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("stored");

        const QString placeholder = HistoryMessages::EntryPlaceholder;
        const QString range = HistoryMessages::EntryRange;
        const QString repeat = HistoryMessages::EntryRepeat;
        // An unfilled place in the third box is expected to be reported twice in the course of the
        // entry.
        QTest::newRow("single digit 4_") << QStringList{"03", "07", "4", "19", "25", "31", "09"}
                                         << QStringList{placeholder, placeholder} << 0;
        QTest::newRow("red 00") << QStringList{"00", "07", "12", "19", "25", "31", "09"} << QStringList{range} << 0;
        // With the default pools 34 is the first red out of range, and 17 in a row below is the
        // first blue out of range.
        QTest::newRow("red above pool") << QStringList{"03", "07", "12", "19", "25", "34", "09"}
                                        << QStringList{range} << 0;
        QTest::newRow("blue 00") << QStringList{"03", "07", "12", "19", "25", "31", "00"} << QStringList{range} << 0;
        QTest::newRow("blue above pool") << QStringList{"03", "07", "12", "19", "25", "31", "17"}
                                         << QStringList{range} << 0;
        QTest::newRow("repeated red") << QStringList{"03", "07", "19", "19", "25", "31", "09"}
                                      << QStringList{repeat} << 0;
        // The blue comes from a pool of its own, so it may equal a red. This is the one row that
        // stores a draw.
        QTest::newRow("blue equal to a red") << QStringList{"03", "07", "12", "19", "25", "31", "07"}
                                             << QStringList{} << 1;
    }

    // Types a whole draw on an empty history and checks that it is either stored everywhere or
    // refused everywhere.
    void entryErrors()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, messages);
        QFETCH(int, stored);
        open();
        typeBoxes(boxes);

        QCOMPARE(dialogs().messageTexts(), messages);
        // Holds for every message that was shown; for the valid row the loop has nothing to do.
        for (const ScriptedDialogs::Shown &shown : dialogs().shown()) {
            QCOMPARE(shown.title, QStringLiteral("输入错误!!!"));
            QCOMPARE(shown.icon, Dialogs::Icon::Critical);
        }
        QCOMPARE(cache().drawCount(), stored);
        QCOMPARE(gridRows(), stored);
        QCOMPARE(tableRows("fig"), stored);
        // The history was empty, so after a refusal the prompt still asks for issue 1.
        if (stored == 0) {
            // The boxes keep what was typed, for the player to correct.
            QCOMPARE(box(7)->text(), boxes.at(6));
            QCOMPARE(window()->entryPrompt()->text(), HistoryMessages::entryPrompt(1));
        }
    }

    void blueFirstDigitWaitsSilently()
    {
        open();
        // A single digit in the last box must not be taken as a finished draw, nor be reported
        // while the player may still type the second one.
        typeBoxes({"03", "07", "12", "19", "25", "31", "0"});
        QVERIFY(dialogs().shown().isEmpty());
        QCOMPARE(cache().drawCount(), 0);
        // Taking the blue's first digit back leaves its first place empty.
        box(7)->setFocus();
        // With the cursor behind the first place, Backspace removes exactly the digit typed there.
        box(7)->setCursorPosition(1);
        QTest::keyClick(box(7), Qt::Key_Backspace);
        QCOMPARE(box(7)->places(), QStringLiteral("__"));
        // Emptying the box brings the placeholder message once, while the half-typed state before
        // it brought none.
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryPlaceholder});
        QCOMPARE(cache().drawCount(), 0);
    }

    // Goes through the ways of leaving the cell editor that store the value: Enter, Up and Tab.
    // The chosen numbers all fit between the neighbouring reds, so each edit must go through
    // without a message.
    void gridEditStoresAValidNumber()
    {
        open();
        m_fixture->appendDraws(firstDraws(5));   // draw 1: 06 08 14 15 24 25 06
        selectCell(1, 4);
        // A letter does not open the editor; the digit after it does.
        QTest::keyClick(window()->grid(), 'a');
        QVERIFY(!window()->grid()->isEditing());
        QTest::keyClick(window()->grid(), '1');
        QLineEdit *editBox = control<QLineEdit>("Text1");
        QVERIFY(editBox->isVisible());
        QCOMPARE(editBox->text(), QStringLiteral("1"));
        // The grid keeps the old value while the editor is open. The cell changes when the edit is
        // stored.
        QCOMPARE(cell(1, 4), QStringLiteral("14"));
        QTest::keyClicks(editBox, "3");
        QTest::keyClick(editBox, Qt::Key_Return);

        QVERIFY(dialogs().shown().isEmpty());
        QVERIFY(!editBox->isVisible());
        QCOMPARE(cell(1, 4), QStringLiteral("13"));
        // Reds are counted from 1 in the cache, so column 4 of the grid is red 3 here and fig3 in
        // the table.
        QCOMPARE(cache().red(1, 3), 13);
        QCOMPARE(stored("SELECT fig3 FROM [fig] WHERE Idx = 1").toInt(), 13);
        // The text file must have its first line rewritten in place, with the issue unchanged and
        // 14 replaced by 13.
        QCOMPARE(historyTextLines().first(), QStringLiteral("%1 06 08 13 15 24 25 06 ").arg(cache().issue(1)));

        // Up stores like Enter and makes the row above current.
        selectCell(2, 4);   // draw 2: 01 16 18 22 28 30 12
        QTest::keyClick(window()->grid(), Qt::Key_Return);
        // Enter opens the editor with the present value, whereas a typed digit starts a new one.
        QCOMPARE(editBox->text(), QStringLiteral("18"));
        editBox->setText(QStringLiteral("17"));
        QTest::keyClick(editBox, Qt::Key_Up);
        QCOMPARE(cache().red(2, 3), 17);
        // Up both stores 17 and moves from draw 2 to draw 1 in the same column.
        QCOMPARE(window()->grid()->currentIndex(), window()->gridModel()->cell(1, 4));

        // Tab stores and moves one column right; in the grid Shift+Tab stops at the issue.
        selectCell(3, 4);   // draw 3: 22 23 26 27 28 33 09
        // The first digit goes to the grid and opens the editor, which takes the focus, so the
        // second digit lands in the editor. The result, 25, fits between 23 and 27.
        typeAtFocus(QStringLiteral("25"));
        QTest::keyClick(editBox, Qt::Key_Tab);
        QCOMPARE(cache().red(3, 3), 25);
        QCOMPARE(window()->grid()->currentIndex(), window()->gridModel()->cell(3, 5));
        // Column 1 is the leftmost one that can be reached by key; the ordinal in column 0 is
        // calculated and not edited.
        selectCell(3, 1);
        QTest::keyClick(window()->grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window()->grid()->currentIndex(), window()->gridModel()->cell(3, 1));
        QTest::keyClick(window()->grid(), Qt::Key_Tab);
        QCOMPARE(window()->grid()->currentIndex(), window()->gridModel()->cell(3, 2));
        QVERIFY(dialogs().shown().isEmpty());
    }

    // The values refer to draw 1, which is 06 08 14 15 24 25 06. A red must be strictly greater
    // than its left neighbour and strictly less than its right one, so for the third red both 08
    // and 15 are refused.
    void gridEditRefusedKeepsTheBoxOpen_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("red equal to the left one") << 4 << "08";
        QTest::newRow("red equal to the right one") << 4 << "15";
        // The outer reds have a neighbour on one side only; on the other side the limits of the
        // pool apply, 1 below and 33 above.
        QTest::newRow("first red 0") << 2 << "0";
        QTest::newRow("last red above pool") << 7 << "34";
        QTest::newRow("blue 0") << 8 << "0";
        QTest::newRow("blue above pool") << 8 << "17";
    }

    // A refused value must leave the cell and the table untouched but stay in the open editor, so
    // that the player can correct it. Escape then leaves without storing.
    void gridEditRefusedKeepsTheBoxOpen()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        open();
        m_fixture->appendDraws(firstDraws(2));
        // Read from the grid before the edit, so the same check serves every column of the table.
        const QString before = cell(1, column);
        selectCell(1, column);
        typeAtFocus(typed);
        QLineEdit *editBox = control<QLineEdit>("Text1");
        QVERIFY(editBox->isVisible());
        QTest::keyClick(editBox, Qt::Key_Return);

        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::GridRangeOrder});
        QCOMPARE(dialogs().shown().first().title, QStringLiteral("输入错误!!!"));
        QCOMPARE(dialogs().shown().first().icon, Dialogs::Icon::Critical);
        QVERIFY(editBox->isVisible());
        QCOMPARE(editBox->text(), typed);
        QCOMPARE(cell(1, column), before);
        // Grid columns are one ahead of the table's: column 4 is fig3 and column 8, the blue, is
        // fig7.
        QCOMPARE(stored(QStringLiteral("SELECT fig%1 FROM [fig] WHERE Idx = 1").arg(column - 1)).toString(), before);

        // Escape gives up: the cell and the table keep the old value.
        QTest::keyClick(editBox, Qt::Key_Escape);
        QVERIFY(!editBox->isVisible());
        // The focus must return to the grid, or the next key would go to a hidden box.
        QCOMPARE(QApplication::focusWidget(), window()->grid());
        QCOMPARE(cell(1, column), before);
    }

    void doubleClickOpensTheCellAndAKeyInTheGridDropsIt()
    {
        open();
        m_fixture->appendDraws(firstDraws(3));
        HistoryGridView *grid = window()->grid();
        selectCell(2, 8);
        // The place to click is asked from the view, so the test does not depend on row heights or
        // column widths.
        const QRect rect = grid->visualRect(window()->gridModel()->cell(2, 8));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QLineEdit *editBox = control<QLineEdit>("Text1");
        QVERIFY(editBox->isVisible());
        QCOMPARE(editBox->text(), cell(2, 8));
        editBox->setText(QStringLiteral("5"));
        // A click in the grid counts as giving up the edit, unlike Enter, Up or Tab. The 5 would
        // have been a valid blue, so only the click explains why it is not stored.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QVERIFY(!editBox->isVisible());
        // The list of real draws counts from 0, so draw 2 is entry 1.
        QCOMPARE(cache().blue(2), MainWindowFixture::realHistory().at(1).blue);
        QVERIFY(dialogs().shown().isEmpty());
    }

    // Removes draws one by one, first by the button and then by the menu entry, down to the empty
    // state, in which the commands that need a draw must switch themselves off.
    void deleteLastDrawUntilEmpty()
    {
        open();
        m_fixture->appendDraws(firstDraws(3));
        QTest::mouseClick(control<QPushButton>("Command44"), Qt::LeftButton);
        QCOMPARE(cache().drawCount(), 2);
        QCOMPARE(gridRows(), 2);
        QCOMPARE(tableRows("fig"), 2);
        QCOMPARE(tableRows("Ylqs"), 2);
        // The prompt steps back with the history: after draw 3 is gone it asks for the issue that
        // follows draw 2.
        QCOMPARE(window()->entryPrompt()->text(), HistoryMessages::entryPrompt(cache().issue(2) + 1));
        QCOMPARE(historyTextLines().size(), 2);

        entry("mnuDelast")->trigger();
        entry("mnuDelast")->trigger();
        QCOMPARE(cache().drawCount(), 0);
        QCOMPARE(gridRows(), 0);
        QCOMPARE(window()->entryPrompt()->text(), QStringLiteral("在右输入 1 历史号码:"));
        // The text file still exists but has no lines. A missing file would give the marker line
        // and fail here.
        QVERIFY(historyTextLines().isEmpty());
        QVERIFY(!control("Command44")->isEnabled());
        QVERIFY(!control("Command48")->isEnabled());
        QVERIFY(!entry("mnuDelast")->isEnabled());
        QVERIFY(!entry("mnuSy")->isEnabled());
        QVERIFY(dialogs().shown().isEmpty());
    }

    // The same command is run twice, once answered with Cancel and once with Ok, to show that the
    // answer alone decides whether the four draws are lost.
    void clearAsksFirst()
    {
        open();
        m_fixture->appendDraws(firstDraws(4));

        dialogs().answerMessage(Dialogs::Cancel);
        entry("meuCln")->trigger();
        QCOMPARE(dialogs().shown().size(), 1);
        // Copied, because the second run adds another entry to the list of shown dialogs.
        const ScriptedDialogs::Shown question = dialogs().shown().first();
        QCOMPARE(question.text, QStringLiteral("确实要清空吗,确认后将清空该种彩票的历史数据"));
        QCOMPARE(question.title, QStringLiteral("清空确认"));
        QCOMPARE(question.icon, Dialogs::Icon::Question);
        QCOMPARE(question.buttons, Dialogs::Ok | Dialogs::Cancel);
        QCOMPARE(cache().drawCount(), 4);
        QCOMPARE(tableRows("fig"), 4);

        dialogs().answerMessage(Dialogs::Ok);
        entry("meuCln")->trigger();
        QCOMPARE(cache().drawCount(), 0);
        QCOMPARE(gridRows(), 0);
        // Both tables must be emptied together, since they hold one row per draw.
        QCOMPARE(tableRows("fig"), 0);
        QCOMPARE(tableRows("Ylqs"), 0);
        QVERIFY(!control("Command44")->isEnabled());
        QVERIFY(!entry("mnuSy")->isEnabled());
        QCOMPARE(window()->entryPrompt()->text(), QStringLiteral("在右输入 1 历史号码:"));
    }

    // Mixes seeded draws with a typed one and reopens the window on the same profile, so that
    // everything shown afterwards has come from storage.
    void restartShowsTheSameHistory()
    {
        open();
        m_fixture->appendDraws(firstDraws(5));
        // 33 and 16 are the highest numbers of the default pools, so this also checks that the
        // upper limits themselves are allowed.
        typeBoxes({"02", "11", "17", "23", "29", "33", "16"});
        QCOMPARE(cache().drawCount(), 6);
        const QString prompt = window()->entryPrompt()->text();

        // Replaces the window. The helpers ask the fixture each time and so work on the new one,
        // while a window pointer taken earlier would be out of date.
        m_fixture->restart();
        QCOMPARE(cache().drawCount(), 6);
        QCOMPARE(gridRows(), 6);
        // Seeded draw 5 is entry 4 of the list, and the typed draw follows it with the next issue.
        QCOMPARE(cell(6, 1), issueText(MainWindowFixture::realHistory().at(4).issue + 1));
        QCOMPARE(cell(6, 7), QStringLiteral("33"));
        QCOMPARE(cell(6, 8), QStringLiteral("16"));
        // Without the mark, which belongs to draws typed since the window was opened.
        QCOMPARE(cell(6, 0), QStringLiteral("6"));
        QCOMPARE(window()->entryPrompt()->text(), prompt);
        QVERIFY(control("Command44")->isEnabled());
    }

    // Describes the first start of a new player: headers but no rows, empty entry boxes, the
    // commands that need a draw disabled, and a hint in the grid that names the buttons to begin
    // with.
    void emptyHistoryShowsHeaderOnly()
    {
        open();
        QCOMPARE(gridRows(), 0);
        QCOMPARE(window()->gridModel()->columnCount(), 9);
        const QStringList headers = {"序数", "期号", "红1", "红2", "红3", "红4", "红5", "红6", "蓝球"};
        for (int column = 0; column < 9; ++column)
            QCOMPARE(window()->gridModel()->headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QCOMPARE(window()->entryPrompt()->text(), QStringLiteral("在右输入 1 历史号码:"));
        for (const char *name : {"Command44", "Command48"})
            QVERIFY(!control(name)->isEnabled());
        QVERIFY(!entry("mnuDelast")->isEnabled());
        QVERIFY(!entry("mnuSy")->isEnabled());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Zorvelvirered"));
        for (int index = 1; index <= 7; ++index) {
            QCOMPARE(box(index)->places(), QStringLiteral("__"));
            // The seventh box has the blue background; the six before it have the red one.
            QCOMPARE(box(index)->palette().color(QPalette::Base),
                     index < 7 ? QColor(255, 192, 192) : QColor(192, 192, 255));
        }
        // A newcomer's empty grid points to the buttons that bring the draws in.
        HistoryGridView *grid = window()->grid();
        QCOMPARE(grid->shownHint(), HistoryMessages::EmptyHistoryHint);
        for (const char *name : {"cmdRead", "Command43"}) {
            auto *button = control<QPushButton>(name);
            QVERIFY2(button, name);
            // Cuts the caption at the bracket that holds the access key. The hint quotes the bare
            // caption, so renaming a button without changing the hint fails here.
            const QString caption = button->text().section(QLatin1Char('('), 0, 0);
            QVERIFY2(grid->shownHint().contains(QStringLiteral("“%1”").arg(caption)), qPrintable(caption));
        }
        QVERIFY(Screenshots::save(*window(), QStringLiteral("Form1-empty.png")));
        m_fixture->appendDraws(firstDraws(1));
        // The hint must vanish as soon as there is one draw.
        QVERIFY(grid->shownHint().isEmpty());
    }

    // The setting is 5 beforehand, so rows that expect 5 are answers that must change nothing.
    void printSetting_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("8") << std::optional<QString>(QStringLiteral("8")) << "8";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "5";
        // No value means the dialog was cancelled, unlike the row above, where an empty text was
        // confirmed.
        QTest::newRow("cancel") << std::optional<QString>() << "5";
        QTest::newRow("abc") << std::optional<QString>(QStringLiteral("abc")) << "5";
        // Halves are rounded to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Ordinary
        // rounding would give 3 for the first.
        QTest::newRow("2.5 to even") << std::optional<QString>(QStringLiteral("2.5")) << "2";
        QTest::newRow("3.5 to even") << std::optional<QString>(QStringLiteral("3.5")) << "4";
        QTest::newRow("0 prints nothing") << std::optional<QString>(QStringLiteral("0")) << "5";
        // 40000 does not fit a signed 16-bit number, whose largest value is 32767, and is ignored
        // instead of being cut down.
        QTest::newRow("beyond 16 bits") << std::optional<QString>(QStringLiteral("40000")) << "5";
    }

    void printSetting()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, expected);
        open();
        dialogs().answerInput(answer);
        entry("mnuPtset")->trigger();
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().first().kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(dialogs().shown().first().text, QStringLiteral("请输入打印的时候每一行的注数"));
        QCOMPARE(dialogs().shown().first().title, QStringLiteral("打印设置"));
        QCOMPARE(dialogs().shown().first().proposal, QStringLiteral("5"));
        // The stored setting and the value the running session uses must agree; otherwise a change
        // would show only after the next start.
        QCOMPARE(profileSetting("setup", "dayin"), expected);
        QCOMPARE(QString::number(m_fixture->session().printPerLine()), expected);
    }

    // Pairs the object name of each entry with its caption, access key included. A change of
    // either in the menus has to be repeated here.
    void menus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<const char *, const char *>> entries = {
            {"mnuSelect", "选号管理(&T)"}, {"mnuCall", "调用历史选号号码(&C)"},
            {"mnuSave", "保存该次选号号码(&S)"}, {"mnuCallAdd", "添加历史选号号码(&A)"},
            {"mnuHihg", "选择多个高频号码(&H)"}, {"mnuLow", "选择多个低频号码(&L)"},
            {"mnuYHigh", "选择遗漏高次号码(&I)"}, {"mnuYLow", "选择遗漏低次号码(&W)"},
            {"mnuHihgB", "选择多个高频号码(&H)"}, {"mnuLowB", "选择多个低频号码(&L)"},
            {"mnuYHighB", "选择遗漏高次号码(&I)"}, {"mnuYLowB", "选择遗漏低次号码(&W)"},
            {"mnusltmoban", "选号模板设置功能(&M)"},
            {"meuCol", "摇奖控制(&O)"}, {"meuSta", "开始(&S)"}, {"meuSup", "暂停(&P)"}, {"meuRst", "重置(&Z)"},
            {"meuSpd", "稳定系数(&T)"}, {"meuSpd1", "50(&N)"}, {"meuSpd2", "100(&O)"}, {"meuSpd3", "200(&R)"},
            {"meuSpd4", "400(&U)"}, {"meuSpd5", "600(&E)"}, {"meuSpd6", "800(&I)"}, {"meuSpd7", "1000(&H)"},
            {"meuSpd9", "1500(&V)"}, {"meuSpd10", "2500(&W)"}, {"meuSpd8", "无穷大(&Y)"},
            {"mnuHolmag", "历史管理(&I)"}, {"mnuNew", "历史号码文本下载更新(&N)"},
            {"mnuNewol", "历史号码网上在线更新(&L)"}, {"mnuLsApp", "手工追加最新历史号码(&A)"},
            {"mnuRed", "整体读取历史号码文本(&R)"}, {"mnuRead", "追加读取历史号码文本(&P)"},
            {"mnuEdit", "选择修改历史号码文本(&E)"}, {"mnuDelast", "删除上次历史号码(&D)"},
            {"meuCln", "清空历史号码列表(&C)"},
            {"meuWid", "功能窗口(&D)"}, {"mnuSy", "历史分析(&S)"}, {"meuRepot", "盈亏报告(&R)"},
            {"meuAgarr", "摇奖排列组合(&A)"}, {"mnuzhInq", "6红+1蓝组合中奖查询(&I)"},
            {"mnuXzInq", "6红+1蓝旋转中奖查询(&X)"}, {"mnuWbInq", "6红+1蓝文本组合查询(&W)"},
            {"mnuMbInq", "6红+1蓝模板中奖查询(&M)"}, {"mnuzhInqR", "6红球组合中奖查询(&U)"},
            {"mnuXzInqR", "6红球旋转中奖查询(&Z)"}, {"mnuWbInqR", "6红球文本中奖查询(&B)"},
            {"mnuMbInqR", "6红球模板中奖查询(&E)"}, {"mnufsInq", "7红球复式中奖查询(&Q)"},
            {"mnuCallfd", "调用上次复选/胆拖 6红+1蓝  组合排列"}, {"mnuCallfdr", "调用上次复选/胆拖 6红球单式组合排列"},
            {"mnuCallRote", "调用上次旋转矩阵 6红+1蓝  组合排列"}, {"mnuCallRoteR", "调用上次旋转矩阵 6红球单式组合排列"},
            {"mnuCallfdf", "调用上次复选/胆拖 7红球复式组合排列"}, {"mnuCallZhmbR", "调用 6红球 组号模板功能"},
            {"mnuCallZhmb", "调用6红+1蓝组号模板功能"}, {"mnuRdtxtR", "读取6红球组号文本过滤(&T)"},
            {"mnuCatxtR", "调用6红球已读文本过滤(&Y)"}, {"mnuRdtxt", "读取6红+1蓝组号文本过滤(&D)"},
            {"mnuCatxt", "调用6红+1蓝已读文本过滤(&C)"},
            {"mnuSl", "组号方式(&M)"}, {"meuAgn", "红球摇奖复选选择（6红+1蓝排列）(&M)"},
            {"mnuMilt", "多注单选摇奖设置(&M)"}, {"meuDanxuan(6)", "6数单选(&L)"}, {"meuDanxuan(7)", "7数复选(&S)"},
            {"meuDanxuan(11)", "11数复选(&O)"}, {"meuDanxuan(16)", "16数复选(&X)"},
            {"mnuDantuo", "红球摇奖胆拖选择（6红+1蓝排列）(&T)"}, {"mnuDtuo(1)", "1拖(&O)"}, {"mnuDtuo(8)", "8拖(&I)"},
            {"mnuDtuo(16)", "16拖(&Z)"},
            {"mnuRt", "红球基本旋转矩阵（6红+1蓝排列）(&R)"}, {"mnuExra", "红球扩展旋转矩阵（6红+1蓝排列）(&E)"},
            {"mnuQnjz", "红球超级旋转矩阵（6红+1蓝排列）(&A)"}, {"mnuDtxj", "红球胆拖旋转矩阵（6红+1蓝排列）(&D)"},
            {"mnuFuxj", "红球复7式旋转矩阵（7红+1蓝排列）(&F)"}, {"mnuLst", "红球复选组合排列（6红+1蓝排列）(&L)"},
            {"mnuDtlst", "红球胆拖组合排列（6红+1蓝排列）(&S)"}, {"mnu8Lst", "红球复选7复式排列（7红球排列）(&G)"},
            {"mnuDt8lst", "红球胆拖7复式排列（7红球排列）(&H)"},
            {"mnuUserset", "用户设置(&U)"}, {"mnuName", "用户名设置(&N)"}, {"meuBit", "彩票规则(&G)"},
            {"meuS(28)", "红球28选6(&E)"}, {"meuS(30)", "红球30选6(&Y)"}, {"meuS(33)", "红球33选6(&H)"},
            {"meuS(38)", "红球38选6(&G)"}, {"mnuBlue(12)", "蓝球12选1(&W)"}, {"mnuBlue(15)", "蓝球15选1(&C)"},
            {"mnuBlue(16)", "蓝球16选1(&X)"}, {"mnuBlue(18)", "蓝球18选1(&B)"}, {"meuPlc", "中奖规则(&P)"},
            {"mnuPtset", "打印设置(&R)"},
            {"mnuBoun", "附赠工具(&B)"}, {"mnuYsfx", "运势分析(&S)"}, {"mnuSerpdt", "软件更新(&N)"},
            {"mnuDown(1)", "下载站点1"}, {"mnuDown(2)", "下载站点2"}, {"mnuDown(3)", "下载站点3"},
            {"meuHlp", "帮助说明(&H)"}, {"meuHelp", "帮助文档(&H)"}, {"meuDtl", "使用说明(&T)"},
            {"meuAbt", "关于软件(&B)"}, {"mnuCont", "联系作者(&C)"}, {"mnuMsg", "给我留言(&L)"},
            {"mnuPage", "软件服务网站(&P)"}, {"mnuDt", "胆拖模式"}, {"mnuDan", "胆-选择/取消"}};
        // The object name also serves as the row name, so a failure names the entry at once.
        // Captions are decoded as UTF-8 because the source text is not Latin-1.
        for (const auto &[name, caption] : entries)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
    }

    void menus()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // Searches the window itself instead of using menuEntry(), so the action has to be a real
        // child of the window with that name.
        QAction *action = windowToLookAt()->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
    }

    void menuBarOrder()
    {
        open();
        QStringList captions;
        // Hidden menus are left out, because the order is meant as the player sees it.
        for (QAction *action : window()->menuBar()->actions())
            if (action->isVisible())
                captions.append(action->text());
        QCOMPARE(captions, (QStringList{"选号管理(&T)", "摇奖控制(&O)", "历史管理(&I)", "功能窗口(&D)", "组号方式(&M)",
                                        "用户设置(&U)", "附赠工具(&B)", "帮助说明(&H)"}));
        QVERIFY(!entry("mnuDt")->isVisible());
        // The compound list commands wait for enough ticked reds; none is a later feature.
        for (const char *name : {"mnu8Lst", "mnuDt8lst"}) {
            QVERIFY2(!entry(name)->isEnabled(), name);
            QVERIFY2(entry(name)->statusTip() != LaterFeature::Tip, name);
        }
        QVERIFY(control("Command43")->isEnabled());
        // The history is empty here, so these entries must be usable without a single draw.
        for (const char *name : {"mnuNew", "mnuNewol", "mnuRed", "mnuRead", "mnuEdit", "mnuLsApp", "meuCln", "mnuName", "mnuPtset", "meuHelp", "meuDtl", "meuAbt",
                                 "mnuCont", "mnuMsg", "mnuPage", "mnuDown(1)", "mnuCallfd", "mnuCallfdr", "mnuCallRote",
                                 "mnuCallRoteR", "mnuCallZhmb", "mnuCallZhmbR", "mnuRdtxt", "mnuRdtxtR", "mnuCatxt",
                                 "mnuCatxtR", "meuRepot", "meuPlc", "mnuzhInq", "mnuXzInq", "mnuWbInq", "mnuMbInq",
                                 "mnuzhInqR", "mnuXzInqR", "mnuWbInqR", "mnuMbInqR", "mnufsInq", "mnuYsfx", "mnuCallfdf"})
            QVERIFY2(entry(name)->isEnabled(), name);
        QCOMPARE(entry("meuHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // Lists the thirteen places in order, as they stand in a fresh window with an empty history.
    // An empty key marks a separator, which is the case for 4, 10 and 12.
    void toolbar_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("1") << 1 << "sta" << "开始摇奖分析" << false;
        QTest::newRow("2") << 2 << "sup" << "暂停摇奖分析" << false;
        QTest::newRow("3") << 3 << "rst" << "重新摇奖分析" << false;
        QTest::newRow("4") << 4 << "" << "" << true;
        QTest::newRow("5") << 5 << "ls" << "历史分析窗口" << true;
        QTest::newRow("6") << 6 << "fx" << "排列组合窗口" << false;
        QTest::newRow("7") << 7 << "zj" << "中奖查询窗口" << true;
        QTest::newRow("8") << 8 << "yk" << "盈亏报告窗口" << true;
        QTest::newRow("9") << 9 << "gz" << "中奖规则设定" << true;
        QTest::newRow("10") << 10 << "" << "" << true;
        QTest::newRow("11") << 11 << "help" << "帮助和使用说明" << true;
        QTest::newRow("12") << 12 << "" << "" << true;
        QTest::newRow("13") << 13 << "ext" << "退出本程序" << true;
    }

    void toolbar()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        QFETCH(bool, enabled);
        MainToolbar *toolbar = windowToLookAt()->toolbar();
        QCOMPARE(toolbar->objectName(), QStringLiteral("Toolbar1"));
        // Separators count as actions too, so the thirteen include them.
        QCOMPARE(toolbar->actions().size(), 13);
        QAction *button = toolbar->button(index);
        QVERIFY(button);
        QCOMPARE(button->isSeparator(), key.isEmpty());
        // A separator has no key, tooltip or icon to compare.
        if (key.isEmpty())
            return;
        QCOMPARE(button->data().toString(), key);
        QCOMPARE(button->toolTip(), tooltip);
        // The buttons show an icon only, so the tooltip is the one place where their purpose is
        // written.
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->isEnabled(), enabled);
    }

    // The stop count is 1.4 times the stored value: 50 gives 70, 1500 gives 2100 and 8000 gives
    // 11200. The value 30000 is the exception and is used as it is.
    void setUpFollowsTheSettings_data()
    {
        QTest::addColumn<QString>("wd");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("stopCount");
        // A null string leaves the key out of the settings. The result is that of the value 100:
        // 140 and the tick on meuSpd2.
        QTest::newRow("missing") << QString() << "meuSpd2" << 140;
        QTest::newRow("50") << "50" << "meuSpd1" << 70;
        QTest::newRow("1500") << "1500" << "meuSpd9" << 2100;
        QTest::newRow("2500") << "2500" << "meuSpd10" << 3500;
        QTest::newRow("infinite") << "30000" << "meuSpd8" << 30000;
        // A value that has no menu entry still sets the stop count, but no entry may be ticked for
        // it.
        QTest::newRow("8000 ticks none") << "8000" << "" << 11200;
        QTest::newRow("4000 ticks none") << "4000" << "" << 5600;
    }

    void setUpFollowsTheSettings()
    {
        QFETCH(QString, wd);
        QFETCH(QString, ticked);
        QFETCH(int, stopCount);
        // The fixture is created without a window, because the setting must be in the profile
        // before the window reads it during its set-up.
        m_fixture = std::make_unique<MainWindowFixture>();
        if (!wd.isNull())
            SettingsStore::forProfile(m_fixture->profile()).setValue("Initial", "Wd", wd);
        m_fixture->open();
        QCOMPARE(window()->simulationStopCount(), stopCount);
        // Counting the ticks catches a second entry left ticked beside the right one.
        int ticks = 0;
        for (const QString &name : MainMenus::stabilityEntries())
            ticks += entry(name)->isChecked() ? 1 : 0;
        QCOMPARE(ticks, ticked.isEmpty() ? 0 : 1);
        if (!ticked.isEmpty())
            QVERIFY(entry(ticked)->isChecked());
        QVERIFY(entry("meuDanxuan(6)")->isChecked());
        QCOMPARE(window()->session().board().PickSize, 6);
        QCOMPARE(int(m_fixture->session().printPerLine()), 5);
    }

    // The smallest and the largest pools offered in the rules menu, and the usual pair between
    // them.
    void boardFollowsThePools_data()
    {
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("blueMax");
        QTest::newRow("28 and 12") << 28 << 12;
        QTest::newRow("33 and 16") << 33 << 16;
        QTest::newRow("38 and 18") << 38 << 18;
    }

    void boardFollowsThePools()
    {
        QFETCH(int, redMax);
        QFETCH(int, blueMax);
        open(redMax, blueMax);
        // The board has controls for 38 reds and 18 blues whatever the rules are. Numbers beyond
        // the pool stay in place but are disabled, so with a pool of 28 the controls for 29 to 38
        // are off.
        for (int number = 1; number <= 38; ++number) {
            const QString n = QString::number(number);
            QCOMPARE(control<QCheckBox>("Command1(" + n + ")")->isEnabled(), number <= redMax);
            QCOMPARE(control("Picture2(" + n + ")")->isEnabled(), number <= redMax);
            QCOMPARE(control("Label6(" + n + ")")->isEnabled(), number <= redMax);
        }
        for (int number = 1; number <= 18; ++number)
            QCOMPARE(control<QCheckBox>(QStringLiteral("Command2(%1)").arg(number))->isEnabled(), number <= blueMax);
        // Exactly one red pool may be ticked, and the next check makes sure that it is the right
        // one.
        int redTicks = 0;
        for (const QString &name : MainMenus::redPoolEntries())
            redTicks += entry(name)->isChecked() ? 1 : 0;
        QCOMPARE(redTicks, 1);
        QVERIFY(entry(QStringLiteral("meuS(%1)").arg(redMax))->isChecked());
        QVERIFY(entry(QStringLiteral("mnuBlue(%1)").arg(blueMax))->isChecked());
        for (const char *name : {"ComSta", "ComSpd", "ComRst"})
            QVERIFY(!control(name)->isEnabled());
        QVERIFY(!entry("meuAgarr")->isEnabled());
        QCOMPARE(control<QLabel>("Label10")->text(), QStringLiteral("次数"));
        QVERIFY(control("Picture3"));
        QVERIFY(control("Picture4"));
        // The simulation timer is ready with its interval but must not run until the player starts
        // it.
        QCOMPARE(control<QTimer>("Timer1")->interval(), 10);
        QVERIFY(!control<QTimer>("Timer1")->isActive());
    }

    void statusBarPanels()
    {
        open();
        QCOMPARE(window()->statusBar()->objectName(), QStringLiteral("StatusBar1"));
        QCOMPARE(window()->statusPanel(1)->toolTip(), QStringLiteral("显示当前日期"));
        QCOMPARE(window()->statusPanel(2)->toolTip(), QStringLiteral("显示当前时间"));
        QCOMPARE(window()->statusPanel(3)->toolTip(), QStringLiteral("显示可能产生的彩票注数和金额"));
        // Date and time change while the test runs, so only their presence is checked.
        QVERIFY(!window()->statusPanel(1)->text().isEmpty());
        QVERIFY(!window()->statusPanel(2)->text().isEmpty());
    }

    void links_data()
    {
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("opened");
        QTest::newRow("contact page") << "mnuMsg" << "ContactPage" << "www.example.cn/liuyan" << "http://www.example.cn/liuyan";
        QTest::newRow("home page") << "mnuPage" << "HomePage" << "https://example.cn/" << "https://example.cn/";
        QTest::newRow("download 2") << "mnuDown(2)" << "Download2" << "www.example.cn/d2" << "http://www.example.cn/d2";
        QTest::newRow("download 3 unset") << "mnuDown(3)" << "Download3" << "" << "";
        QTest::newRow("mail") << "mnuCont" << "ContactMail" << "zuozhe@example.cn" << "mailto:zuozhe@example.cn";
        QTest::newRow("mail unset") << "mnuCont" << "ContactMail" << "" << "";
        // A value of blanks alone counts as not set.
        QTest::newRow("home page unset") << "mnuPage" << "HomePage" << " " << "";
        QTest::newRow("message page unset") << "mnuMsg" << "ContactPage" << "" << "";
    }

    // Checks both outcomes of a link entry: either one address is opened and no message appears,
    // or nothing is opened and one message says where to enter the address.
    void links()
    {
        QFETCH(QString, entryName);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, opened);
        m_fixture = std::make_unique<MainWindowFixture>();
        SettingsStore store = SettingsStore::profileList();
        store.setValue("Option", key, value);
        store.setValue("Option", "Download2Name", "天空软件站");
        // Written out before the window opens, because the window reads captions and addresses
        // through its own access to the settings.
        store.sync();
        m_fixture->open();
        QStringList urls;
        // Takes the place of the real launcher, so no browser or mail program starts; returning
        // true reports success. The list is captured by reference, and cleanup() removes the
        // launcher afterwards.
        DesktopServices::setLauncher([&urls](const QUrl &url) {
            urls.append(url.toString());
            return true;
        });
        // Drops anything shown while the window opened, so that only messages of the link itself
        // are counted.
        m_fixture->dialogs().clear();
        entry(entryName)->trigger();
        QCOMPARE(urls, opened.isEmpty() ? QStringList{} : QStringList{opened});
        // The caption of the second download entry comes from the settings and replaces its
        // standard text.
        QCOMPARE(entry("mnuDown(2)")->text(), QStringLiteral("天空软件站"));
        // An unset address is named with the place to set it, not passed over in silence.
        const QStringList messages = m_fixture->dialogs().messageTexts();
        if (!opened.isEmpty()) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages.size(), 1);
        // Removes the access key at the end of the caption, such as (&C), because the message
        // quotes the caption without it.
        const QString caption = entry(entryName)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
        // The message has to contain the real path of the settings file and the exact key, so that
        // the player can follow it word for word.
        QCOMPARE(messages.first(), QStringLiteral("“%1”的地址还没有设置。\n请在设置文件“%2”的 [Option] 节中用 %3= 填写地址,然后再试。")
                                       .arg(caption, QDir::toNativeSeparators(store.filePath()), key));
    }

    void helpWindowOpens()
    {
        open();
        entry("meuHelp")->trigger();
        auto *help = qobject_cast<HelpWindow *>(QApplication::activeWindow());
        // Some platforms do not activate a new window at once, so the active window may be another
        // one or none. In that case the help window is searched among all top-level windows.
        if (!help)
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *candidate = qobject_cast<HelpWindow *>(window))
                    help = candidate;
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("帮助文档"));
        const QString text = help->toPlainText();
        // Samples one term from each main subject of the help text, so a topic that is dropped is
        // noticed without fixing the wording.
        for (const char *topic : {"手工输入最新一期", "修改历史号码", "选号面板", "组合工作台", "过滤条件", "中奖查询",
                                  "程序文件夹", "ZORVEL_HOME"})
            QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
        help->resize(760, 640);
        QVERIFY(Screenshots::save(*help, QStringLiteral("HelpWindow.png")));

        // The toolbar key shows the same window again.
        help->hide();
        // The old pointer is checked again: becoming visible means that the hidden window was
        // reused and no second one was made.
        window()->toolbar()->buttonByKey("help")->trigger();
        QVERIFY(help->isVisible());
    }

    // Closing the window must do three things: store the simulation result, stop the timer and end
    // the program once with code 0.
    void closingSavesTheSimulationResultAndEnds()
    {
        open();
        // The first and last of the seven stored places are filled, to catch a loop that starts
        // late or ends early.
        m_fixture->session().board().SimResult[0] = 7;
        m_fixture->session().board().SimResult[6] = 31;
        m_fixture->session().board().SimResult[7] = 12;   // beyond what is kept
        // Started here only so that the test can show that closing stops it.
        window()->simulationTimer()->start();
        window()->close();
        QCOMPARE(m_fixture->programEnds(), QList<int>{0});
        QVERIFY(!window()->simulationTimer()->isActive());
        const QStringList expected = {"7", "0", "0", "0", "0", "0", "31"};
        for (int k = 0; k <= 6; ++k)
            QCOMPARE(profileSetting("Initial", QString::number(k)), expected.at(k));
        // Place 7 was filled on purpose; its key must not appear in the settings.
        QCOMPARE(profileSetting("Initial", "7"), QStringLiteral("<missing>"));
    }

    // The exit button has to take the same path as closing the window. Without a simulation the
    // seven results are stored as 0.
    void exitButtonEndsTheProgram()
    {
        open();
        window()->toolbar()->buttonByKey("ext")->trigger();
        QCOMPARE(m_fixture->programEnds(), QList<int>{0});
        for (int k = 0; k <= 6; ++k)
            QCOMPARE(profileSetting("Initial", QString::number(k)), QStringLiteral("0"));
    }

    // A damaged numsave.mdb cannot be worked around: one error message, exit code 1 and no window.
    // The next test shows the milder case of a damaged history.
    void unreadableProfileEndsTheProgram()
    {
        // The fixture comes first because it sets up the profile folder; the damage must be done
        // before the window is created and reads the file.
        m_fixture = std::make_unique<MainWindowFixture>();
        QFile damaged(ProgramFolder::profileFile(m_fixture->profile(), "numsave.mdb"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        MainWindow *form = m_fixture->create();
        QVERIFY(form->startupFailed());
        QCOMPARE(m_fixture->programEnds(), QList<int>{1});
        QCOMPARE(dialogs().shown().size(), 1);
        QVERIFY(dialogs().lastMessage().startsWith(HistoryMessages::OpenFailed));
        QCOMPARE(dialogs().shown().first().title, QStringLiteral("数据库错误"));
        // Even an explicit show() must not bring up a window whose start has failed.
        form->show();
        QVERIFY(!form->isVisible());
    }

    // The damaged file is the history database this time. The program starts with an empty history
    // and an information message instead of ending.
    void damagedHistoryIsSetAsideWithANotice()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QFile damaged(ProgramFolder::historyDatabasePath(m_fixture->profile()));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        MainWindow *form = m_fixture->open();
        QVERIFY(!form->startupFailed());
        QVERIFY(form->isVisible());
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().first().title, HistoryMessages::RepairTitle);
        QCOMPARE(dialogs().shown().first().icon, Dialogs::Icon::Information);
        QVERIFY(m_fixture->programEnds().isEmpty());
        QCOMPARE(gridRows(), 0);
        // Typing a draw proves that a working database has taken the place of the damaged one.
        typeBoxes({"03", "07", "12", "19", "25", "31", "09"});
        QCOMPARE(tableRows("fig"), 1);
    }

    void profileNameIsReplacedInTheList()
    {
        open();
        // The three answers are used in this order: the new name, the password and its repetition.
        dialogs().answerInput(QStringLiteral("新名字"));
        dialogs().answerInput(QStringLiteral("pw"));
        dialogs().answerInput(QStringLiteral("pw"));
        entry("mnuName")->trigger();
        const QStringList names = Profiles().names();
        // Profile indexes start at 1 while the list starts at 0.
        QCOMPARE(names.at(m_fixture->session().profileIndex() - 1), QStringLiteral("新名字"));
        QVERIFY(!names.contains(QStringLiteral("测试彩民")));
        // The running window stays on the profile it entered.
        QCOMPARE(m_fixture->session().currentUser(), QStringLiteral("测试彩民"));
        // The history must be found under the new name too, otherwise the renamed profile would
        // open without its draws.
        QVERIFY(QFileInfo::exists(ProgramFolder::historyDatabasePath(QStringLiteral("新名字"))));
    }

    void guideAndAboutOpenBesideTheWindow()
    {
        open();
        entry("meuDtl")->trigger();
        entry("meuAbt")->trigger();
        QWidget *guide = nullptr;
        QWidget *about = nullptr;
        // Neither window is handed back by the menu entries, so both are recognised by type among
        // the visible top-level windows.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<UserGuideWindow *>(top) && top->isVisible())
                guide = top;
            if (qobject_cast<AboutWindow *>(top) && top->isVisible())
                about = top;
        }
        QVERIFY(guide);
        QCOMPARE(guide->windowTitle(), QStringLiteral("使用说明"));
        QVERIFY(!guide->isModal());
        QVERIFY(about);
        // Neither may block the main window, since the player is meant to read them while working.
        QVERIFY(!about->isModal());
        // Closed here by hand, because cleanup() closes only help windows by their object name.
        guide->close();
        about->close();
    }

    void toolbarMakesRoomOverTheSidePanel()
    {
        open();
        // The toolbar gives way while the mouse is over the side panel and returns when it moves
        // elsewhere, here over Label10.
        sendMouseMove(control("Picture4"));
        QVERIFY(!window()->toolbar()->isVisible());
        sendMouseMove(control("Label10"));
        QVERIFY(window()->toolbar()->isVisible());
    }

    // Fills the history to its limit of 32767 draws, checks that showing it stays quick, and then
    // that one draw more is refused.
    void fullHistoryOpensAtOnce()
    {
        open();
        QList<ParsedDraw> draws;
        for (int i = 0; i < HistoryCache::Capacity; ++i) {
            ParsedDraw draw;
            draw.issue = 1000000 + i;
            // The steps of 5 give the offsets 0 to 25, all different below 33, so the six reds of
            // a draw never repeat.
            for (int k = 0; k < 6; ++k)
                draw.reds[size_t(k)] = 1 + (i + k * 5) % 33;
            // Sorting is needed because the numbers wrap at 33: for i = 10 they come out as 11,
            // 16, 21, 26, 31 and 3.
            std::sort(draw.reds.begin(), draw.reds.end());
            draw.blue = 1 + i % 16;
            draws.append(draw);
        }
        m_fixture->appendDraws(draws);
        QCOMPARE(cache().drawCount(), HistoryCache::Capacity);

        // The grid reads the cache only for the rows it paints.
        CpuTimer timer;
        window()->showWholeHistory();
        window()->grid()->scrollToNewest();
        // Handles the pending paint events inside the measured time; without it the cost of
        // drawing the rows would be missed.
        QCoreApplication::processEvents();
        QVERIFY2(timer.elapsedMs() < 250, qPrintable(QString::number(timer.elapsedMs())));
        QCOMPARE(window()->grid()->bottomVisibleDraw(), HistoryCache::Capacity);
        // The issues start at 1000000, so draw 32767 has 1000000 + 32766.
        QCOMPARE(cell(HistoryCache::Capacity, 1), QStringLiteral("1032766"));

        // Typing one more draw is refused with a message; nothing changes.
        typeBoxes({"01", "02", "03", "04", "05", "06", "07"});
        QCOMPARE(dialogs().shown().size(), 1);
        QVERIFY(dialogs().lastMessage().startsWith(QStringLiteral("历史号码最多只能保存 32767 期")));
        // The typed numbers were valid, so the limit is the only reason for the refusal, and
        // neither cache nor grid may grow.
        QCOMPARE(cache().drawCount(), HistoryCache::Capacity);
        QCOMPARE(gridRows(), HistoryCache::Capacity);
    }

    // Opens the window on the complete real history, as a long-time player would, and checks
    // speed, scroll position and layout.
    void realHistoryOpensWithTheNewestDrawInView()
    {
        open();
        m_fixture->appendDraws(MainWindowFixture::realHistory());
        QCOMPARE(cache().drawCount(), 2054);

        // A fresh start on the full history: the set-up scrolls the newest draw into view.
        CpuTimer timer;
        MainWindow *form = m_fixture->restart();
        // Taken right after the restart, before the waiting below, so that the limit of five
        // seconds covers the opening alone.
        const qint64 openingMs = timer.elapsedMs();
        // Scrolling to the newest draw may finish only after further events, so the check is
        // repeated until it holds or a minute has passed.
        QTRY_COMPARE_WITH_TIMEOUT(form->grid()->bottomVisibleDraw(), 2054, 60000);
        // Fewer than 54 rows fit into the view. A grid that claimed to show everything from the
        // first draw would fail here.
        QVERIFY(form->grid()->topVisibleDraw() > 2000);
        QCOMPARE(gridRows(), 2054);
        QCOMPARE(cell(2054, 1), issueText(MainWindowFixture::realHistory().last().issue));
        QVERIFY2(openingMs < 5000, qPrintable(QString::number(openingMs)));

        QVERIFY(Screenshots::save(*form, QStringLiteral("Form1.png")));
        // The window must open at exactly this size, and the two checks below make sure that its
        // contents really fit into it.
        QCOMPARE(form->size(), QSize(1280, 800));
        // Nothing of the layout is squeezed below what its controls need.
        QVERIFY(form->centralWidget()->minimumSizeHint().width() <= 1280);
        QVERIFY(form->minimumSizeHint().height() <= 800);
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
