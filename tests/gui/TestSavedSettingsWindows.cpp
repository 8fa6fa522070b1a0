/*
 * Drives the workbench windows the way a player does and checks what a saved filter setting brings
 * back. The free functions fill a panel with values derived from a seed and take snapshots of it
 * as hashes from control name to value, so whole panel states compare in one QCOMPARE. A typical
 * test fills and snapshots the panel, saves it, fills it again with another seed, loads, and
 * compares the snapshots. Dialog answers are queued before the click that needs them, because the
 * click returns only after its dialogs are done. The tests share one fixture, so stored rows
 * outlive the test that wrote them.
 */
#include "data/Database.h"
#include "data/DisplayFormats.h"
#include "data/PanelFields.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWindows.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/FilterPanel.h"
#include "workbench/SavedSettings.h"
#include "workbench/SettingsCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/FilterSettingsBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {
// Quotes, brackets, a semicolon and a comment mark would each change an SQL statement if the text
// were pasted into it. It serves both as box content and as the name of a setting.
const QString Quoted = QStringLiteral("a'b\"[c];--");
// What players leave in boxes: lists with blanks, nothing, words, quotes.
const QStringList OddTexts = {QStringLiteral(" 5 6 4 "), QString(),        QStringLiteral("x1"),
                              Quoted,                    QStringLiteral("12"), QStringLiteral(" 3  7 ")};

// Controls a setting never holds; a load leaves them as they were.
QStringList untouchedControls(const WorkbenchWindow &window)
{
    // Fixed names first; the loops below add those whose number depends on the form.
    QStringList names{QStringLiteral("Check3"), QStringLiteral("Option1(0)"), QStringLiteral("Option37(0)"),
                      QStringLiteral("Combo1(7)"), QStringLiteral("Combo1(20)")};
    // Every third tick is enough of a sample: Check1(0), (3) and so on up to (27) on a red-only
    // form, up to (30) on the others.
    const int choices = window.form().redOnly() ? 30 : 32;
    for (int k = 0; k < choices; k += 3)
        names << QStringLiteral("Check1(%1)").arg(k);
    // These names count from 1 to figCount inclusive, unlike the Check1 names, which start at 0.
    for (int k = 1; k <= window.form().ballSet.figCount(); ++k)
        names << QStringLiteral("ChkBt(%1)").arg(k);
    for (const ParameterRow &row : window.panel()->registry().rows())
        names << row.boxName(BoxRole::Count);
    return names;
}

// Reduces a control to one comparable value: text, check state as an int, checked flag or list
// index. A null pointer or another kind of widget passes all the casts and gives an invalid
// QVariant.
QVariant stateOf(QWidget *control)
{
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    if (auto *tick = qobject_cast<QCheckBox *>(control))
        return int(tick->checkState());
    if (auto *option = qobject_cast<QRadioButton *>(control))
        return option->isChecked();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentIndex();
    return {};
}

// Takes the snapshot that is compared before and after a load. The values are copies, so later
// changes to the panel don't reach it.
QHash<QString, QVariant> statesOf(const WorkbenchWindow &window, const QStringList &names)
{
    QHash<QString, QVariant> states;
    for (const QString &name : names)
        states.insert(name, stateOf(window.control(name)));
    return states;
}

// Every field of the panel's map gets a value of its kind (texts cycling
// over OddTexts, ticks alternating, both shifted by `seed`), in the mode
// asked; the controls no setting holds get values too.
void fillPanel(WorkbenchWindow &window, bool listMode, int seed)
{
    FilterPanel *panel = window.panel();
    // Uses click() rather than setChecked() so that whatever hangs on the clicked signal runs too,
    // and does so before any value is written.
    panel->control<QRadioButton>(listMode ? QStringLiteral("Option36") : QStringLiteral("Option21"))->click();
    // A text field at position i of the map gets OddTexts[(i + seed) % 6] with the seed appended.
    // At position 0, seed 1 picks the empty entry and gives "1", while seed 3 picks the quoted one
    // and gives a'b"[c];--3. The appended seed keeps two fills with different seeds apart.
    int k = seed;
    for (const PanelField &field : window.form().panelFields().setting()) {
        QWidget *control = panel->control(field.control);
        if (field.kind == PanelField::Kind::Text)
            qobject_cast<QLineEdit *>(control)->setText(OddTexts.at(k % OddTexts.size()) + QString::number(seed));
        else if (field.kind == PanelField::Kind::NegatedCheck)
            qobject_cast<QCheckBox *>(control)->setChecked((k + seed) % 2 == 0);
        // Counts every field, also those of a kind that gets no value here, so a text depends on
        // the field's position in the whole map and not on the mode.
        ++k;
    }
    // These values differ between seeds as well: with seed 3 a box shows 5 and a list stands at
    // index 0, with seed 4 they are 6 and 1. A load that wrote to one of them would show up in the
    // comparison.
    for (const QString &name : untouchedControls(window)) {
        QWidget *control = window.control(name);
        if (auto *box = qobject_cast<QLineEdit *>(control))
            box->setText(QString::number(seed + 2));
        else if (auto *tick = qobject_cast<QCheckBox *>(control))
            tick->setChecked((seed + name.size()) % 2 == 0);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            list->setCurrentIndex(seed % 3);
    }
    // Only one of the two options is named in untouchedControls; its checked state tells which of
    // them was chosen.
    panel->control<QRadioButton>(seed % 2 == 0 ? QStringLiteral("Option1(1)") : QStringLiteral("Option1(0)"))->setChecked(true);
}

// The fields a setting of `listMode` holds, with the panel's values.
QHash<QString, QVariant> settingValues(const WorkbenchWindow &window, bool listMode)
{
    // Fields of kind Boolean are left out, so a comparison of two such hashes says nothing about
    // the mode options; the tests check those on their own.
    QHash<QString, QVariant> values;
    for (const PanelField &field : window.form().panelFields().setting(listMode))
        if (field.kind != PanelField::Kind::Boolean)
            values.insert(field.control, stateOf(window.control(field.control)));
    return values;
}

// The line of the last row named `name`.
int lineOf(const FilterSettingsBrowser &browser, const QString &name)
{
    // Searches from the end because names may repeat and new rows are listed last, so the newest
    // row of the name wins. An empty browser or an unknown name gives -1.
    for (int line = browser.lineCount() - 1; line >= 0; --line)
        if (browser.lineName(line) == name)
            return line;
    return -1;
}

// visualRect() answers in viewport coordinates, which is why the clicks below go to the grid's
// viewport and not to the grid itself.
QPoint centreOf(QTableView *grid, int line)
{
    return grid->visualRect(grid->model()->index(line, 0)).center();
}

// The single click comes first to make the line the view's pressed index. QAbstractItemView
// handles a double-click on any other index as a plain press and would not report it as a
// double-click.
void doubleClickLine(QTableView *grid, int line)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(grid, line));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(grid, line));
}

void clickLine(QTableView *grid, int line, Qt::MouseButton button)
{
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, centreOf(grid, line));
}

// Gives null when the control is missing or is no push button; callers use the result unchecked,
// so the name must exist on each form they pass.
QPushButton *button(const WorkbenchWindow &window, const char *name)
{
    return qobject_cast<QPushButton *>(window.control(QString::fromLatin1(name)));
}

} // namespace

// The saved filter settings in all fourteen workbench windows, on the real
// filnum.mdb and filnumR.mdb of a fresh program folder: Command7 stores the
// panel, Command6 fills it again through the ball set's browser.
class TestSavedSettingsWindows : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole run. Tests therefore compare row counts with a count taken
    // before, or clear the table first, instead of expecting an empty one.
    std::unique_ptr<MainWindowFixture> m_fixture;

    ScriptedDialogs &dialogs() { return m_fixture->dialogs(); }

    // The form must be a known one, because the result of find() is dereferenced. The caller owns
    // the window.
    std::unique_ptr<WorkbenchWindow> openWindow(const QString &form)
    {
        return WorkbenchTestWindows::openEmpty(*m_fixture, *WorkbenchForm::find(form));
    }

    // Counts all rows of the table, also those the browser doesn't list.
    int rowCount(WorkbenchWindow &window)
    {
        return window.database().connection().scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt();
    }

    // Succeeds only if exactly one row was added and the queued name was used up. An answer left
    // over from earlier steps would make it return false, so the queue has to be empty on entry.
    bool save(WorkbenchWindow &window, const QString &name)
    {
        const int before = rowCount(window);
        dialogs().answerInput(name);
        QTest::mouseClick(button(window, "Command7"), Qt::LeftButton);
        return rowCount(window) == before + 1 && dialogs().pendingAnswers() == 0;
    }

    // Command6, choosing the last line of `name` with a double-click.
    void load(WorkbenchWindow &window, const QString &name)
    {
        // A QVERIFY that fails inside the lambda returns from the lambda only. This flag carries
        // the failure out, and also stays false when no browser appeared at all.
        bool chosen = false;
        // Has to be set up before the click on Command6: that click doesn't return until the modal
        // browser has closed.
        whenModalShows([&](QWidget *modal) {
            auto *browser = qobject_cast<FilterSettingsBrowser *>(modal);
            QVERIFY(browser);
            QCOMPARE(browser->objectName(), window.form().texts().settingsBrowser);
            const int line = lineOf(*browser, name);
            QVERIFY(line >= 0);
            doubleClickLine(browser->grid(), line);
            chosen = true;
        });
        QTest::mouseClick(button(window, "Command6"), Qt::LeftButton);
        QVERIFY(chosen);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("设置测试"), 33, 16);
        m_fixture->open();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs before each data row too. Leftover answers would be handed to the wrong prompt and
    // would spoil the pendingAnswers() check in save().
    void init() { dialogs().clear(); }

    void commandsTakeInput()
    {
        for (const WorkbenchForm &form : WorkbenchForm::all()) {
            std::unique_ptr<WorkbenchWindow> window = openWindow(form.name);
            QVERIFY(window);
            // The name is passed on as the failure message, so a failure tells which of the two
            // commands was disabled.
            for (const char *name : {"Command6", "Command7"}) {
                QVERIFY2(button(*window, name)->isEnabled(), name);
                QVERIFY(button(*window, name)->statusTip().isEmpty());
            }
            window->reject();
        }
    }

    void saveScrambleLoad_data()
    {
        QTest::addColumn<QString>("saveForm");
        QTest::addColumn<QString>("loadForm");
        for (const WorkbenchForm &form : WorkbenchForm::all())
            QTest::newRow(qPrintable(form.name)) << form.name << form.name;
        // The crossed rows save in one window and load in another, which works only if both
        // windows read the same table and agree on the meaning of its fields.
        QTest::newRow("GAgan to GAganRead") << "GAgan" << "GAganRead";
        QTest::newRow("GAganR to GdanaganR") << "GAganR" << "GdanaganR";
    }

    void saveScrambleLoad()
    {
        QFETCH(QString, saveForm);
        QFETCH(QString, loadForm);
        // Both form names go into the setting's name because the rows of earlier data sets are
        // still stored: GAgan saves once for itself and once for GAganRead.
        const QString rangeName = QStringLiteral("范围-%1-%2").arg(saveForm, loadForm);
        const QString listName = QStringLiteral("列表-%1-%2").arg(saveForm, loadForm);
        // Declared outside the block because the window that saves is gone before the one that
        // loads is opened; nothing but the database can carry the setting over.
        QHash<QString, QVariant> ranges, lists;
        {
            std::unique_ptr<WorkbenchWindow> window = openWindow(saveForm);
            QVERIFY(window);
            fillPanel(*window, false, 1);
            // Read back from the panel instead of computed from the seed, so the expected values
            // are what the controls really held when the setting was saved.
            ranges = settingValues(*window, false);
            QVERIFY(save(*window, rangeName));
            fillPanel(*window, true, 2);
            lists = settingValues(*window, true);
            QVERIFY(save(*window, listName));
            window->reject();
        }
        std::unique_ptr<WorkbenchWindow> window = openWindow(loadForm);
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        // Scrambled in list mode, a range setting comes back with its look.
        fillPanel(*window, true, 3);
        // Both snapshots must be taken after the scrambling and before the load, since they show
        // what the load has to leave alone.
        QHash<QString, QVariant> before = statesOf(*window, untouchedControls(*window));
        QHash<QString, QVariant> listsBefore = settingValues(*window, true);
        load(*window, rangeName);
        QCOMPARE(settingValues(*window, false), ranges);
        QVERIFY(!panel->listMode());
        // The setting was saved with Option21 chosen, yet coming from list mode the load ends on
        // Option22. Coming from a range mode the choice stays, as aRangeSettingKeepsTheMeanMode
        // checks.
        QVERIFY(panel->control<QRadioButton>(QStringLiteral("Option22"))->isChecked());
        QVERIFY(!panel->showsListLook());
        QCOMPARE(panel->control<QRadioButton>(QStringLiteral("Option66"))->text(), QStringLiteral("自定区间"));
        QCOMPARE(statesOf(*window, untouchedControls(*window)), before);
        // The lists of the other group stay what they were; the counts of the
        // custom interval belong to both.
        for (auto it = listsBefore.cbegin(); it != listsBefore.cend(); ++it)
            if (!ranges.contains(it.key()))
                QCOMPARE(stateOf(window->control(it.key())), it.value());

        // Scrambled in a range mode, a list setting switches to the lists.
        fillPanel(*window, false, 4);
        // Taken anew, because the fill with seed 4 has changed these controls since the first
        // load.
        before = statesOf(*window, untouchedControls(*window));
        const QHash<QString, QVariant> rangesBefore = settingValues(*window, false);
        load(*window, listName);
        QCOMPARE(settingValues(*window, true), lists);
        QVERIFY(panel->listMode());
        QVERIFY(panel->showsListLook());
        QCOMPARE(panel->control<QRadioButton>(QStringLiteral("Option66"))->text(), QStringLiteral("指定号码"));
        QCOMPARE(statesOf(*window, untouchedControls(*window)), before);
        // The same check the other way round: fields that only a range setting holds keep the
        // values of seed 4, while fields in both groups now hold the list setting's.
        for (auto it = rangesBefore.cbegin(); it != rangesBefore.cend(); ++it)
            if (!lists.contains(it.key()))
                QCOMPARE(stateOf(window->control(it.key())), it.value());
        if (saveForm == loadForm && (loadForm == QLatin1String("GAgan") || loadForm == QLatin1String("GAganR")))
            Screenshots::save(*window, QStringLiteral("setting-loaded-%1.png").arg(loadForm));
        // Nothing ran: the window still shows its design caption.
        QCOMPARE(window->windowTitle(), WorkbenchForm::DesignCaption);
        window->reject();
    }

    void aRangeSettingKeepsTheMeanMode()
    {
        std::unique_ptr<WorkbenchWindow> window = openWindow(QStringLiteral("GAganMb"));
        QVERIFY(window);
        // Unlike in saveScrambleLoad, the panel is already in a range mode when the load comes, so
        // there is no list mode to leave.
        fillPanel(*window, false, 5);
        QVERIFY(save(*window, QStringLiteral("均值")));
        // fillPanel chose "均值差幅"; the load of a range row leaves it.
        load(*window, QStringLiteral("均值"));
        QVERIFY(window->panel()->control<QRadioButton>(QStringLiteral("Option21"))->isChecked());
        window->reject();
    }

    void savePrompt_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::newRow("frmFind") << false;
        QTest::newRow("frmFindR") << true;
    }

    void savePrompt()
    {
        QFETCH(bool, redOnly);
        std::unique_ptr<WorkbenchWindow> window = openWindow(redOnly ? QStringLiteral("GAganRoteR") : QStringLiteral("GAganRote"));
        QVERIFY(window);
        // Pins the clock because the proposed name contains the current time. 2012-02-03 09:05:07
        // has to appear as 12-2-3 and 9.5.7: a two-digit year and no leading zeros.
        DisplayFormats::pinNow(QDateTime(QDate(2012, 2, 3), QTime(9, 5, 7)));
        const int before = rowCount(*window);

        // Cancel stores nothing.
        dialogs().answerInput(std::nullopt);
        // The queued nullopt stands for Cancel; an empty QString, used further down, stands for OK
        // on an empty box.
        QTest::mouseClick(button(*window, "Command7"), Qt::LeftButton);
        QCOMPARE(rowCount(*window), before);
        const ScriptedDialogs::Shown prompt = dialogs().shown().last();
        QCOMPARE(prompt.title, SettingsCommands::SaveTitle);
        QCOMPARE(prompt.text, QStringLiteral("请输入本次的过滤设置名字："));
        QCOMPARE(prompt.proposal, QStringLiteral("过滤设置保存于12-2-3日9.5.7秒"));

        // An emptied name is refused and asked for again.
        dialogs().clear();
        dialogs().answerInput(QString());
        dialogs().answerInput(QStringLiteral("有名字"));
        QTest::mouseClick(button(*window, "Command7"), Qt::LeftButton);
        QCOMPARE(rowCount(*window), before + 1);
        QCOMPARE(dialogs().messageTexts(), QStringList{SettingsCommands::EmptyNameText});
        // The three are the first prompt, the refusal message and the second prompt.
        QCOMPARE(dialogs().shown().size(), 3);

        // A name of quotes and brackets is stored, listed and loaded as it is.
        fillPanel(*window, false, 6);
        const QHash<QString, QVariant> ranges = settingValues(*window, false);
        QVERIFY(save(*window, Quoted));
        fillPanel(*window, false, 7);
        load(*window, Quoted);
        QCOMPARE(settingValues(*window, false), ranges);
        // The name is bound as a parameter, so the comparison is with the exact characters. One
        // match is expected for each data row, which also requires that the two forms don't store
        // into the same table.
        QCOMPARE(window->database().connection().scalar("SELECT COUNT(*) FROM [canshu] WHERE [Name] = ?", {Quoted}).toInt(), 1);
        DisplayFormats::pinNow(QDateTime());
        window->reject();
    }

    void browser_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("frmFind") << "Gdanagan";
        QTest::newRow("frmFindR") << "GAganZhMbR";
    }

    void browser()
    {
        QFETCH(QString, form);
        std::unique_ptr<WorkbenchWindow> window = openWindow(form);
        QVERIFY(window);
        Database &db = window->database().connection();
        // The checks below count on exact line numbers, so rows left by earlier tests have to go
        // first.
        db.exec("DELETE FROM [canshu]");
        // A row of a panel without modes (the seven reds) is not listed.
        db.exec("INSERT INTO [canshu]([Name], [1to10_1]) VALUES ('七红', '1')");
        for (const char *name : {"甲", "乙", "甲", "丙"}) {
            // Each of these characters takes three bytes in UTF-8, so the seed is 3 for all four
            // names. This part is about names and order, not about the values stored.
            fillPanel(*window, false, int(qstrlen(name)));
            QVERIFY(save(*window, QString::fromUtf8(name)));
        }
        SavedSettings settings(db, window->form().panelFields());
        // The browser has the window as parent but lives on the stack. Declared after the window
        // and the settings, it is destroyed before both; the other way round the window would try
        // to delete it.
        FilterSettingsBrowser browser(settings, window->form().texts().settingsBrowser, window.get());
        // Shown without a modal loop, so the test can go on clicking and reading it directly;
        // load() covers the modal path.
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QTableView *grid = browser.grid();
        QCOMPARE(browser.windowTitle(), QStringLiteral("过滤设置保存（双击指定调用该期）"));
        QCOMPARE(grid->objectName(), QStringLiteral("MSFlexGrid1"));
        QCOMPARE(grid->model()->columnCount(), 1);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名称"));
        QCOMPARE(grid->columnWidth(0), qRound(0.8 * grid->width()));
        QStringList lines;
        for (int line = 0; line < browser.lineCount(); ++line)
            lines << browser.lineName(line);
        // Rows appear in the order they were saved, a repeated name keeps a line for each row, and
        // the row of the seven reds is absent.
        QCOMPARE(lines, (QStringList{"甲", "乙", "甲", "丙"}));
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(browser.popup()->objectName(), QStringLiteral("mnu"));
        // The order of the two actions matters below: answerPopup(0) picks delete and
        // answerPopup(1) picks rename.
        QCOMPARE(browser.popup()->actions().at(0)->objectName(), QStringLiteral("mnuDel"));
        QCOMPARE(browser.popup()->actions().at(1)->objectName(), QStringLiteral("mnuName"));
        Screenshots::save(browser, QStringLiteral("%1.png").arg(browser.objectName()));
        browser.resize(500, 300);
        // A resize may reach the layout only after events have been processed, hence the retry. At
        // a width of 500 the column must then be 400 wide.
        QTRY_COMPARE_WITH_TIMEOUT(grid->width(), browser.width(), 60000);
        QCOMPARE(grid->height(), browser.height());
        QCOMPARE(grid->columnWidth(0), qRound(0.8 * grid->width()));

        // The right button acts on the current line (甲), not the one under it.
        DisplayFormats::pinNow(QDateTime(QDate(2012, 2, 3), QTime(9, 5, 7)));
        dialogs().answerPopup(1);
        dialogs().answerInput(QStringLiteral("丁"));
        clickLine(grid, 1, Qt::RightButton);
        // The popup menu and the rename prompt are the last two entries shown, so the menu is the
        // one before the last.
        QCOMPARE(dialogs().shown().at(dialogs().shown().size() - 2).items,
                 (QStringList{QStringLiteral("删除(&D)"), QStringLiteral("改名(&N)")}));
        const ScriptedDialogs::Shown renamePrompt = dialogs().shown().last();
        QCOMPARE(renamePrompt.text, QStringLiteral("请输入本次修改的选号名字："));
        QCOMPARE(renamePrompt.title, QStringLiteral("选号名字修改"));
        QCOMPARE(renamePrompt.proposal, QStringLiteral("选号名字修改于12-2-3日9.5.7秒"));
        DisplayFormats::pinNow(QDateTime());
        QCOMPARE(settings.count(QStringLiteral("丁")), 2);
        QCOMPARE(browser.lineCount(), 4);
        QCOMPARE(browser.lineName(2), QStringLiteral("丁"));
        QCOMPARE(grid->currentIndex().row(), 0);

        // Cancel and an empty answer keep the name.
        for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
            dialogs().answerPopup(1);
            // An empty answer here means no change, whereas the save prompt refuses it and asks
            // again.
            dialogs().answerInput(answer);
            clickLine(grid, 0, Qt::RightButton);
            QCOMPARE(settings.count(QStringLiteral("丁")), 2);
        }

        // Delete asks first, naming the setting and its rows; No keeps them.
        clickLine(grid, 2, Qt::LeftButton);
        dialogs().answerPopup(0);
        dialogs().answerMessage(Dialogs::No);
        clickLine(grid, 2, Qt::RightButton);
        QVERIFY(dialogs().lastMessage().contains(QStringLiteral("“丁”")));
        QVERIFY(dialogs().lastMessage().contains(QStringLiteral("共有2条")));
        QCOMPARE(browser.lineCount(), 4);
        dialogs().answerPopup(0);
        dialogs().answerMessage(Dialogs::Yes);
        clickLine(grid, 2, Qt::RightButton);
        // Deleting works by name as well: both rows called 丁 go, and 乙 and 丙 remain.
        QCOMPARE(browser.lineCount(), 2);
        QCOMPARE(settings.count(QStringLiteral("丁")), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM [canshu] WHERE [Name] = '七红'").toInt(), 1);
        // The left and the middle button open no menu.
        const int shown = int(dialogs().shown().size());
        clickLine(grid, 0, Qt::MiddleButton);
        clickLine(grid, 0, Qt::LeftButton);
        // A popup would have added an entry to the list of shown dialogs, so an unchanged size
        // proves that none opened.
        QCOMPARE(int(dialogs().shown().size()), shown);
        browser.close();
        QVERIFY(!browser.chosenRow());

        // Closing the browser chooses nothing, and the panel stays as it is.
        fillPanel(*window, true, 8);
        const QHash<QString, QVariant> panel = settingValues(*window, true);
        whenModalShows([](QWidget *modal) { modal->close(); });
        QTest::mouseClick(button(*window, "Command6"), Qt::LeftButton);
        QCOMPARE(settingValues(*window, true), panel);
        QVERIFY(window->panel()->listMode());

        // Loading takes the line chosen, not the first row of its name.
        db.exec("DELETE FROM [canshu] WHERE [Name] <> '七红'");
        fillPanel(*window, false, 9);
        QVERIFY(save(*window, QStringLiteral("同名")));
        fillPanel(*window, false, 10);
        const QHash<QString, QVariant> second = settingValues(*window, false);
        QVERIFY(save(*window, QStringLiteral("同名")));
        fillPanel(*window, false, 11);
        // lineOf picks the later of the two rows, so the panel must show the values of seed 10.
        // Those of seed 9 would mean the row was looked up by name, those of seed 11 that nothing
        // was loaded.
        load(*window, QStringLiteral("同名"));
        QCOMPARE(settingValues(*window, false), second);
        window->reject();
    }

    void aFailingSaveSaysSo()
    {
        std::unique_ptr<WorkbenchWindow> window = openWindow(QStringLiteral("GAganReadR"));
        QVERIFY(window);
        Database &db = window->database().connection();
        // RAISE(ABORT) makes SQLite undo the insert and return an error with this text, while the
        // connection stays usable for the checks that follow.
        db.exec("CREATE TRIGGER [refuse] BEFORE INSERT ON [canshu] BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const int before = rowCount(*window);
        dialogs().answerInput(QStringLiteral("存不下"));
        auto *commands = window->findChild<SettingsCommands *>(QStringLiteral("SettingsCommands"));
        QVERIFY(commands);
        // Called directly instead of through Command7, because a click would hide the return
        // value.
        QVERIFY(!commands->saveSetting());
        QCOMPARE(rowCount(*window), before);
        QVERIFY(dialogs().lastMessage().startsWith(QStringLiteral("保存过滤设置失败")));
        // Has to go before the next save(), which needs an insert to succeed.
        db.exec("DROP TRIGGER [refuse]");

        // A refused rename or delete in the browser says so; the rows stay.
        QVERIFY(save(*window, QStringLiteral("留下")));
        // Inserts still work from here on, but updates and deletes are refused. These two triggers
        // stay in the database, so tests that rename or delete rows there have to be declared
        // above this one; Qt Test runs the slots in order of declaration.
        db.exec("CREATE TRIGGER [keepName] BEFORE UPDATE ON [canshu] BEGIN SELECT RAISE(ABORT, 'locked'); END");
        db.exec("CREATE TRIGGER [keepRow] BEFORE DELETE ON [canshu] BEGIN SELECT RAISE(ABORT, 'locked'); END");
        SavedSettings settings(db, window->form().panelFields());
        FilterSettingsBrowser browser(settings, window->form().texts().settingsBrowser, window.get());
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        // Earlier tests may have left rows in the table, so the line is looked up and not assumed.
        const int line = lineOf(browser, QStringLiteral("留下"));
        QVERIFY(line >= 0);
        clickLine(browser.grid(), line, Qt::LeftButton);
        dialogs().answerPopup(1);
        dialogs().answerInput(QStringLiteral("改不了"));
        clickLine(browser.grid(), line, Qt::RightButton);
        QVERIFY(dialogs().lastMessage().startsWith(QStringLiteral("过滤设置改名失败")));
        dialogs().answerPopup(0);
        dialogs().answerMessage(Dialogs::Yes);
        clickLine(browser.grid(), line, Qt::RightButton);
        QVERIFY(dialogs().lastMessage().startsWith(QStringLiteral("删除过滤设置失败")));
        // Checks the browser and the table separately: neither the list on screen nor the stored
        // rows may show the refused change.
        QCOMPARE(browser.lineName(line), QStringLiteral("留下"));
        QCOMPARE(settings.count(QStringLiteral("留下")), 1);
        browser.close();
        window->reject();
    }
};

// Supplies main() with the application object the widgets need. The class has Q_OBJECT inside a
// .cpp file, so its moc output must be included after it.
QTEST_MAIN(TestSavedSettingsWindows)
#include "TestSavedSettingsWindows.moc"
