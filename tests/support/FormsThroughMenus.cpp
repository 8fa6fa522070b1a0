/*
 * Opens workbench windows the way a player reaches them and runs a callback on each while it is
 * up. The form's source decides what is prepared first: numbers on the session's board, a wheel
 * hand-over, or a table put in the store for the reopen entries. Then the matching command runs
 * inside a helper that waits for the window. Once the window has closed the store is flushed, so a
 * failed table write makes the call false. The remaining functions drive controls by name and
 * count over a table's rows.
 */
#include "support/FormsThroughMenus.h"

#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "compound/CompoundLauncher.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/HistoryCache.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "support/MainWindowFixture.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationStore.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace FormsThroughMenus {

namespace {

using WorkbenchTestWindows::numberRange;

// The banker of the banker/drag windows: in the middle of the reds, so
// that every position still holds more than one number.
constexpr int Banker = 10;

// The board as the list commands read it: the reds ticked (Banker marked
// as the banker instead when `banker` is set), and the blues.
void setBoard(MainWindowFixture &fixture, const QList<int> &reds, bool banker, const QList<int> &blues)
{
    // The board belongs to the session and outlives each opening, so both halves are cleared
    // first; otherwise numbers from an earlier form would join this one.
    BoardSelection &board = fixture.session().board();
    board.clearRed();
    board.clearBlue();
    // With the banker set, 10 is left out of the plain clicks and marked below instead: 6..14
    // becomes eight ticked reds and one banker.
    for (int n : reds)
        if (!banker || n != Banker)
            board.redClick(n);
    if (banker)
        board.toggleBanker(Banker);
    for (int n : blues)
        board.blueClick(n);
}

// The combination menu is filled as it opens; then its entry runs.
void trigger(MainWindowFixture &fixture, const QString &entry)
{
    Q_EMIT fixture.window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
    QAction *action = fixture.window()->menuEntry(entry);
    // A disabled action ignores trigger() silently, so the warning is the only hint why no window
    // came up.
    if (!action || !action->isEnabled())
        qWarning("the menu entry %s is not there to choose", qPrintable(entry));
    else
        action->trigger();
}

// Every six of nine positions: the wheel of the nine reds that gives every ticket.
QList<WheelMapper::WheelRow> everySixOfNine()
{
    QList<WheelMapper::WheelRow> rows;
    // Each upper bound leaves room for the positions still to come: a stops at 4 because five
    // larger ones must follow it. The rows run from 1 2 3 4 5 6 to 4 5 6 7 8 9, 84 in all, each
    // position set appearing once in rising order; the seventh value stays 0.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 5; ++b)
            for (int c = b + 1; c <= 6; ++c)
                for (int d = c + 1; d <= 7; ++d)
                    for (int e = d + 1; e <= 8; ++e)
                        for (int f = e + 1; f <= 9; ++f)
                            rows << WheelMapper::WheelRow{a, b, c, d, e, f, 0};
    return rows;
}

// The command of the main window that opens the form, on the board it reads.
void openThroughItsCommand(MainWindowFixture &fixture, const WorkbenchForm &form)
{
    WorkbenchLauncher &launcher = WorkbenchTestWindows::launcher(fixture);
    // A form without a blue part must get an empty list, because the same list feeds both the
    // board and the generator.
    const QList<int> blues = form.ballSet.hasBlue ? QList<int>{1, 2} : QList<int>{};
    switch (form.source) {
    case WorkbenchSource::MultiPick:
        setBoard(fixture, numberRange(6, 14), false, blues);
        trigger(fixture, QStringLiteral("mnuLst"));
        break;
    case WorkbenchSource::BankerDrag:
        setBoard(fixture, numberRange(6, 14), true, blues);
        trigger(fixture, QStringLiteral("mnuDtlst"));
        break;
    case WorkbenchSource::Wheel: {
        setBoard(fixture, numberRange(6, 14), false, blues);
        WheelHandOver handOver;
        handOver.wheelChosen = true;
        // These rows hold positions 1 to 9, not ball numbers; the nine reds they refer to are the
        // ones just set on the board.
        handOver.chosenRows = everySixOfNine();
        launcher.openWheel(handOver);
        break;
    }
    default: {
        // The reopen windows work on a stored table rather than on the board, so the table has to
        // be in the store under the form's own table name before the entry is triggered.
        const CombinationGeneration generated = MultiPickGenerator::generate(form.ballSet, numberRange(6, 14), blues);
        launcher.store().replace(form.table, generated.table).release();
        // The entry is found by looking up the form's name among the launcher's pairs; a form that
        // has no pair triggers nothing.
        for (const auto &[entry, reopened] : WorkbenchLauncher::reopenEntries())
            if (reopened == form.name)
                fixture.window()->menuEntry(entry)->trigger();
        break;
    }
    }
}

} // namespace

bool whileOpen(MainWindowFixture &fixture, const QString &formName, const std::function<void(WorkbenchWindow &)> &look)
{
    const WorkbenchForm *form = WorkbenchForm::find(formName);
    if (!form)
        return false;
    WorkbenchLauncher &launcher = WorkbenchTestWindows::launcher(fixture);
    // The flush is reached only when a window opened, and a non-empty result from it counts as
    // failure.
    return WorkbenchTestWindows::whileOpen(launcher, [&] { openThroughItsCommand(fixture, *form); }, look)
        && launcher.store().flush().isEmpty();
}

bool whileCompoundOpen(MainWindowFixture &fixture, const QString &form,
                       const std::function<void(CompoundWorkbenchWindow &)> &look)
{
    auto *launcher = fixture.window()->findChild<CompoundLauncher *>(QStringLiteral("CompoundLauncher"));
    // This window reads the table that GAganf leaves, so that form is opened and closed first with
    // nothing to look at. The inner call flushes the store before it returns, and it goes no
    // deeper because its own name does not match here.
    if (form == QLatin1String("GAganfMb") && !whileCompoundOpen(fixture, QStringLiteral("GAganf"), {}))
        return false;
    const bool opened = WorkbenchTestWindows::whileCompoundOpen(*launcher, [&] {
        if (form == QLatin1String("GAganf")) {
            setBoard(fixture, numberRange(6, 15), false, {});
            trigger(fixture, QStringLiteral("mnu8Lst"));
        } else if (form == QLatin1String("Gdanaganf")) {
            setBoard(fixture, numberRange(6, 15), true, {});
            trigger(fixture, QStringLiteral("mnuDt8lst"));
        } else {
            // Any name other than the two above ends up at this entry, a misspelt one included.
            fixture.window()->menuEntry(QStringLiteral("mnuCallfdf"))->trigger();
        }
    }, look);
    return opened && WorkbenchTestWindows::launcher(fixture).store().flush().isEmpty();
}

void addEveryFormRow()
{
    // The row is named after the form, so a failure shows which window it was and one window can
    // be run alone.
    QTest::addColumn<QString>("form");
    for (const WorkbenchForm &form : WorkbenchForm::all())
        QTest::newRow(qPrintable(form.name)) << form.name;
}

void click(WorkbenchWindow &window, const char *name, Qt::MouseButton button)
{
    auto *control = qobject_cast<QAbstractButton *>(window.control(QString::fromLatin1(name)));
    // QVERIFY2 returns from this helper only: the calling test goes on after a failure unless it
    // checks for one itself.
    QVERIFY2(control && control->isEnabled(), name);
    // The click lands near the left edge because a check box or option reacts only on its
    // indicator and caption, which may end well before the middle of a wide control.
    QTest::mouseClick(control, button, {}, QPoint(8, control->height() / 2));
}

void tick(WorkbenchWindow &window, const char *name, bool ticked)
{
    auto *box = qobject_cast<QCheckBox *>(window.control(QString::fromLatin1(name)));
    QVERIFY2(box && box->isEnabled(), name);
    // Clicking only on a difference makes the call repeatable; the check below then proves that
    // the window accepted the click and did not set the tick back.
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY2(box->isChecked() == ticked, name);
}

QString text(const WorkbenchWindow &window, const char *name)
{
    auto *box = qobject_cast<QLineEdit *>(window.control(QString::fromLatin1(name)));
    return box ? box->text() : QStringLiteral("(no box %1)").arg(QString::fromLatin1(name));
}

void expectSurvivors(WorkbenchWindow &window, qint64 expected, const char *step)
{
    // The checks stop at the first disagreement, so a wrong caption is reported only when the
    // table's own count is right.
    QVERIFY2(window.table()->survivorCount() == expected, step);
    QVERIFY2(window.windowTitle() == WorkbenchForm::countCaption(expected), step);
    QVERIFY2(window.gridModel()->shownCount() == expected, step);
}

bool holds(const CombinationTable &table, qint64 row, int number)
{
    // Figures count from 1, and the red count as upper bound keeps a blue with the same number
    // from matching.
    for (int fig = 1; fig <= table.ballSet().redCount; ++fig)
        if (table.fig(row, fig) == number)
            return true;
    return false;
}

int bestShare(const CombinationTable &table, qint64 row, const HistoryCache &history, int searched)
{
    int best = 0;
    // Draws count from 1 with the newest last: with 100 draws and `searched` 10 the loop visits
    // 100 down to 91. `searched` must not exceed the number of draws, as nothing else stops the
    // loop; 0 gives a share of 0.
    for (int draw = history.drawCount(); draw > history.drawCount() - searched; --draw) {
        int share = 0;
        for (int k = 1; k <= 6; ++k)
            share += holds(table, row, history.red(draw, k)) ? 1 : 0;
        // The blue stands at figure 7, after the six reds, and adds at most one, so a full match
        // is 7 with a blue and 6 without.
        if (table.ballSet().hasBlue && table.fig(row, 7) == history.blue(draw))
            ++share;
        best = std::max(best, share);
    }
    return best;
}

qint64 rowsWhere(const CombinationTable &table, const std::function<bool(qint64 row)> &test)
{
    qint64 count = 0;
    for (qint64 row = 0; row < table.rowCount(); ++row)
        count += test(row) ? 1 : 0;
    return count;
}

} // namespace FormsThroughMenus
