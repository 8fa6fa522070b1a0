/*
 * Drives the analysis hub window and windows opened from it, and checks that their clicks reach
 * the same board as the main window. One main window with the real history serves the tests up to
 * the last; before each test the board and the scripted dialogs are cleared and a new hub is
 * opened. Answers to prompts are queued before the click that needs them. Expected omissions,
 * counts and sums are recounted here from the parsed draws, so they do not depend on the program's
 * own figures. The last test swaps in a main window with an empty history.
 */
#include "analysis/FlexGrid.h"
#include "analysis/FollowMatrixWindow.h"
#include "analysis/ParameterListWindow.h"
#include "analysis/CoOccurrenceWindow.h"
#include "analysis/ProbabilityBar.h"
#include "analysis/AnalysisHubWindow.h"
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "main/NumberBoardPanel.h"
#include "main/SimulationPanel.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/AnalysisTestWindows.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Draws are numbered from 1 and the list from 0, so draw must be between 1 and the number of
// draws; 0 would read before the list.
QSet<int> redsOf(int draw)
{
    const ParsedDraw &parsed = MainWindowFixture::realHistory().at(draw - 1);
    return QSet<int>(parsed.reds.begin(), parsed.reds.end());
}

// Counts back from draw drawCount to the last draw that had the number: 0 if it came in that very
// draw, 3 if it last came in draw 997 of 1000. A number that never came gives drawCount. The
// grids' omission cells are checked against this.
int drawsSinceLast(int number, int drawCount)
{
    for (int j = drawCount; j >= 1; --j)
        if (redsOf(j).contains(number))
            return drawCount - j;
    return drawCount;
}

QColor textColour(const QLabel *label)
{
    // The palette answers for the label's present state, so a disabled label gives its disabled
    // colour. To see the design colour of a disabled label, barsAndCaptions asks for the Active
    // group instead.
    return label->palette().color(QPalette::WindowText);
}

void save(QWidget *widget, const QString &name)
{
    Screenshots::save(*widget, name + QStringLiteral(".png"));
}

// The hub at the size of a desktop with room to spare.
constexpr QSize HubSize(1280, 860);

void clickCell(FlexGrid *grid, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    // cellRect is in viewport coordinates, and a cell scrolled out of view would be clicked
    // outside the viewport. The lower rows of a grid with 2054 draws need the scrolling first.
    grid->scrollTo(grid->cells()->indexOf(row, column));
    QTest::mouseClick(grid->viewport(), button, {}, grid->cellRect(row, column).center());
}

void doubleClickCell(FlexGrid *grid, int row, int column)
{
    grid->scrollTo(grid->cells()->indexOf(row, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, column).center());
}

} // namespace

using namespace AnalysisTestWindows;

class TestAnalysisHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensFromTheMainWindowsCommands();
    void gridsShowEveryDrawWithOmissionsAndAppearances();
    void barsAndCaptions();
    void picksFromTheHubTickTheMainBoard();
    void bankersFromTheHub();
    void blueFromTheHub();
    void appearanceQuery();
    void omissionQueryAndReopening();
    void pickMenusRunTheMainPickers();
    void everyWindowEntryIsEnabled();
    void followMatrixTicksEverywhere();
    void coOccurrenceWindow();
    void parameterListWindow();
    void screenshots();
    // Qt Test runs the slots in the order of declaration. This one replaces the fixture and sets
    // m_hub to null, so a test that needs the real history must stand above it.
    void anEmptyHistoryOpensToo();

private:
    // Both helpers go through m_fixture and are valid only while it is set; the board is reached
    // through the session, so the reference must not be kept beyond the fixture.
    BoardSelection &board() { return m_fixture->session().board(); }
    NumberBoardPanel *mainBoard() { return m_fixture->window()->board(); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Not owned here. Opening another hub from the main window destroys the one before, so a test
    // that does so must store the new pointer before using m_hub again.
    AnalysisHubWindow *m_hub = nullptr;
    // Also gives the rows of the hub's grids: row 0 is the heading, rows 1 to m_drawCount are the
    // draws, then come omissions (+1), appearances (+2) and the selection row (+3). With 2054
    // draws these are rows 2055, 2056 and 2057 of 2058.
    int m_drawCount = 0;
};

void TestAnalysisHub::initTestCase()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->openWithHistory());
    m_drawCount = int(MainWindowFixture::realHistory().size());
    QCOMPARE(m_fixture->session().history().drawCount(), 2054);
}

void TestAnalysisHub::init()
{
    // Cleared before the hub opens, because a new hub shows what is ticked on the board. Dialog
    // answers left over from one test could otherwise be taken by the prompts of the next.
    board().clearRed();
    board().clearBlue();
    m_fixture->dialogs().clear();
    m_hub = openHub(*m_fixture, HubSize);
    QVERIFY(m_hub);
}

void TestAnalysisHub::cleanupTestCase()
{
    m_fixture.reset();
}

void TestAnalysisHub::opensFromTheMainWindowsCommands()
{
    MainWindow *window = m_fixture->window();
    QVERIFY(m_hub->isVisible());
    QVERIFY(!m_hub->isModal());
    QCOMPARE(m_hub->windowTitle(), QStringLiteral("历史分析(号码走势图及概率分布图)"));
    QVERIFY(m_hub->analysisTablesBuilt());
    // The simulation stopped: reset on, start and pause off.
    QVERIFY(!window->simulation()->startButton()->isEnabled());
    QVERIFY(!window->simulation()->pauseButton()->isEnabled());
    QVERIFY(window->simulation()->resetButton()->isEnabled());

    // The button and the toolbar key open a new hub in place of the old one.
    QPointer<AnalysisHubWindow> first = m_hub;
    window->findChild<QPushButton *>(QStringLiteral("Command48"))->click();
    QCoreApplication::processEvents();
    // The QPointer turns null only when the old hub is destroyed, so this tells a replaced hub
    // from a hidden one.
    QVERIFY(first.isNull());
    auto *launcher = window->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"));
    QPointer<AnalysisHubWindow> second = launcher->hub();
    QVERIFY(second && second->isVisible());
    window->toolbar()->buttonByKey(QStringLiteral("ls"))->trigger();
    QCoreApplication::processEvents();
    QVERIFY(second.isNull());
    QVERIFY(launcher->hub());
    QVERIFY(!LaterFeature::isMarked(window->menuEntry(QStringLiteral("mnuSy"))));
    QVERIFY(window->menuEntry(QStringLiteral("mnuSy"))->isEnabled());
}

void TestAnalysisHub::gridsShowEveryDrawWithOmissionsAndAppearances()
{
    FlexGrid *red = m_hub->grid(BallColour::Red);
    FlexGrid *blue = m_hub->grid(BallColour::Blue);
    QCOMPARE(red->objectName(), QStringLiteral("MSFlexGrid1"));
    QCOMPARE(red->table().rowCount(), m_drawCount + 4);
    QCOMPARE(red->table().columnCount(), 34);
    QCOMPARE(blue->table().columnCount(), 17);
    QCOMPARE(red->text(1, 0), QStringLiteral("2013001"));
    QCOMPARE(red->text(m_drawCount, 0), QString::number(MainWindowFixture::realHistory().last().issue));

    // Omission cells, from the stored omission rows, against a count made here.
    for (int i : {2, 1000, m_drawCount}) {
        // For each red n of draw i, the row above must show how long n had been missing. If n last
        // came in draw 996 and comes again in 1000, row 999 shows 3.
        for (int n : redsOf(i)) {
            QCOMPARE(red->text(i, n), QString::number(n));
            // If n came in the draw before too, that cell holds the number itself and no omission.
            if (!redsOf(i - 1).contains(n))
                QCOMPARE(red->text(i - 1, n), QString::number(drawsSinceLast(n, i - 1)));
        }
    }
    // The summary rows: current omissions and appearances over all draws.
    for (int n : {1, 9, 17, 33}) {
        QCOMPARE(red->text(m_drawCount + 1, n), QString::number(drawsSinceLast(n, m_drawCount)));
        int appearances = 0;
        for (int i = 1; i <= m_drawCount; ++i)
            appearances += redsOf(i).contains(n);
        QCOMPARE(red->text(m_drawCount + 2, n), QString::number(appearances));
    }
    QCOMPARE(red->text(m_drawCount + 3, 0), QStringLiteral("拖√胆◎"));
    // Scrolled to the end.
    QCOMPARE(red->verticalScrollBar()->value(), red->verticalScrollBar()->maximum());
}

void TestAnalysisHub::barsAndCaptions()
{
    const OmissionState &state = m_fixture->session().omissions();
    QLabel *value = m_hub->barLabel(BallColour::Red, 1);
    QCOMPARE(value->objectName(), QStringLiteral("Label6(1)"));
    // Formatted with up to 15 significant digits, so a label rounded to a few places would fail.
    QCOMPARE(value->text(), QString::number(state.redProbability()[1], 'g', 15));
    QVERIFY(m_hub->bar(BallColour::Red, 1)->fill() > 0.5);   // about 3.03 %
    QCOMPARE(m_hub->bar(BallColour::Blue, 5)->fill(), 1.0);  // blues about 6 %
    // Above the pools: empty, unclickable, design colours.
    QVERIFY(!m_hub->barLabel(BallColour::Red, 34)->isEnabled());
    QCOMPARE(m_hub->barLabel(BallColour::Red, 34)->text(), QString());
    // Outside the pool the caption keeps its design colour for the enabled
    // look but is disabled, and so drawn in the style's grey.
    QCOMPARE(m_hub->captionLabel(BallColour::Red, 34)->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(128, 0, 0));
    QVERIFY(!m_hub->captionLabel(BallColour::Red, 34)->isEnabled());
    QCOMPARE(m_hub->captionLabel(BallColour::Red, 34)->text(), QStringLiteral("34概率:"));
    QCOMPARE(m_hub->captionLabel(BallColour::Blue, 17)->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(0, 0, 128));
    QVERIFY(!m_hub->captionLabel(BallColour::Blue, 17)->isEnabled());
    QVERIFY(!m_hub->barLabel(BallColour::Blue, 17)->isEnabled());
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Red, 5)), QColor(0, 0, 0));
    QCOMPARE(m_hub->captionLabel(BallColour::Red, 5)->toolTip(), QString());
    QCOMPARE(value->toolTip(), AnalysisHubWindow::BoardTip);
    // Each caption stands beside its bar at any size.
    m_hub->resize(1900, 1100);
    QCoreApplication::processEvents();
    QLabel *caption = m_hub->captionLabel(BallColour::Red, 12);
    ProbabilityBar *bar = m_hub->bar(BallColour::Red, 12);
    QCOMPARE(caption->y(), bar->y());
    // The caption's box begins left of the bar and runs in under its left edge, so overlapping
    // boxes alone are no error; the loop below therefore measures the text.
    QVERIFY(caption->geometry().right() > bar->x());
    QVERIFY(caption->x() < bar->x());
    // No grid or bar covers a caption's text, the last row of each blue column
    // above the red grid included, at the design size and larger.
    for (const QSize size : {QSize(1366, 740), QSize(1900, 1100)}) {
        m_hub->resize(size);
        QCoreApplication::processEvents();
        for (const auto &[colour, count] : {std::pair{BallColour::Red, AnalysisHubWindow::RedLabels},
                                            std::pair{BallColour::Blue, AnalysisHubWindow::BlueLabels}}) {
            for (int n = 1; n <= count; ++n) {
                QLabel *label = m_hub->captionLabel(colour, n);
                const QSize text = label->fontMetrics().size(0, label->text());
                // The rectangle the text really takes inside its label, from alignment and font.
                const QRect textPlace = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text,
                                                            label->geometry());
                const QObjectList siblings = label->parentWidget()->children();
                // Children are kept in stacking order, so only the siblings after the label can
                // lie over it. Other labels are passed over, and so are hidden widgets.
                for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
                    auto *above = qobject_cast<QWidget *>(siblings.at(i));
                    if (above && above->isVisible() && !qobject_cast<QLabel *>(above))
                        QVERIFY2(!above->geometry().intersects(textPlace),
                                 qPrintable(label->text() + QLatin1Char(' ') + above->objectName()));
                }
            }
        }
    }
}

void TestAnalysisHub::picksFromTheHubTickTheMainBoard()
{
    MainWindow *window = m_fixture->window();
    FlexGrid *red = m_hub->grid(BallColour::Red);
    const int selection = m_drawCount + 3;
    clickCell(red, selection, 12);
    QVERIFY(board().redTicked(12));
    QVERIFY(mainBoard()->redBox(12)->isChecked());
    QCOMPARE(red->text(selection, 12), QStringLiteral("√"));
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Red, 12)), QColor(255, 0, 0));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label100"))->text(), QStringLiteral(" 12"));

    // The bar label is the same board.
    QTest::mouseClick(m_hub->barLabel(BallColour::Red, 5), Qt::LeftButton);
    // The board keeps the order of ticking, so 12 stands before 5.
    QCOMPARE(board().reds(), (std::vector<int>{12, 5}));
    QCOMPARE(red->text(selection, 5), QStringLiteral("√"));

    // Unticking from the grid.
    clickCell(red, selection, 12);
    QVERIFY(!mainBoard()->redBox(12)->isChecked());
    QCOMPARE(red->text(selection, 12), QString());
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Red, 12)), QColor(0, 0, 0));

    // A click in a draw row changes nothing.
    clickCell(red, 100, 7);
    QVERIFY(!board().redTicked(7));

    // Eight reds: the start rule enables the button and the menu entry.
    for (int n : {1, 2, 3, 4, 6, 7, 8})
        clickCell(red, selection, n);
    // 12 was unticked above and 5 is still ticked, so these seven make eight.
    QCOMPARE(board().redCount(), 8);
    QVERIFY(window->simulation()->startButton()->isEnabled());
    QVERIFY(window->menuEntry(QStringLiteral("meuSta"))->isEnabled());
    QCOMPARE(board().betCount(), 28);   // C(8, 6), no blue
    QVERIFY(window->statusPanel(3)->text().contains(QStringLiteral("28注")));
    // The main board's own clicks show in the hub too.
    mainBoard()->redBox(20)->click();
    QCOMPARE(red->text(selection, 20), QStringLiteral("√"));
}

void TestAnalysisHub::bankersFromTheHub()
{
    MainWindow *window = m_fixture->window();
    FlexGrid *red = m_hub->grid(BallColour::Red);
    const int selection = m_drawCount + 3;
    clickCell(red, selection, 9);
    // The popup is answered during the click that opens it, so the choice has to be queued first.
    // 0 takes the first entry, here the only one.
    m_fixture->dialogs().answerPopup(0);
    clickCell(red, selection, 9, Qt::RightButton);
    QCOMPARE(m_fixture->dialogs().shown().last().items, QStringList{AnalysisHubWindow::BankerEntry});
    // A number is either a banker or a ticked red: marking 9 takes its tick away on the board and
    // on the main window.
    QVERIFY(board().bankerMarked(9));
    QVERIFY(!board().redTicked(9));
    QVERIFY(!mainBoard()->redBox(9)->isChecked());
    QCOMPARE(red->text(selection, 9), QStringLiteral("◎"));
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Red, 9)), QColor(0, 255, 0));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label8"))->text(), QStringLiteral(" 9"));

    // A left click on the banker makes it a ticked red again.
    clickCell(red, selection, 9);
    QVERIFY(!board().bankerMarked(9));
    QCOMPARE(red->text(selection, 9), QStringLiteral("√"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label8"))->text(), QString());

    // The banker menu on the bar label.
    m_fixture->dialogs().answerPopup(0);
    QTest::mouseClick(m_hub->barLabel(BallColour::Red, 30), Qt::RightButton);
    QVERIFY(board().bankerMarked(30));
}

void TestAnalysisHub::blueFromTheHub()
{
    MainWindow *window = m_fixture->window();
    FlexGrid *blue = m_hub->grid(BallColour::Blue);
    const int selection = m_drawCount + 3;
    QTest::mouseClick(m_hub->barLabel(BallColour::Blue, 3), Qt::LeftButton);
    QVERIFY(mainBoard()->blueBox(3)->isChecked());
    QCOMPARE(blue->text(selection, 3), QStringLiteral("√"));
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Blue, 3)), QColor(0, 0, 255));
    // Any button in the selection row toggles.
    clickCell(blue, selection, 11, Qt::RightButton);
    QVERIFY(board().blueTicked(11));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral(" 3 11"));
    clickCell(blue, selection, 3);
    QVERIFY(!board().blueTicked(3));
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Blue, 3)), QColor(0, 0, 0));
    // Reopened, the hub paints the ticked blue captions red.
    m_hub = openHub(*m_fixture, HubSize);
    QVERIFY(m_hub);
    QCOMPARE(textColour(m_hub->captionLabel(BallColour::Blue, 11)), QColor(255, 0, 0));
    QCOMPARE(m_hub->grid(BallColour::Blue)->text(selection, 11), QStringLiteral("√"));
}

void TestAnalysisHub::appearanceQuery()
{
    FlexGrid *red = m_hub->grid(BallColour::Red);
    const int row = m_drawCount + 2;
    const QString before = red->text(row, 5);
    // Letters: "请输入数字", Cancel leaves the row as it was.
    m_fixture->dialogs().answerInput(QStringLiteral("abc"));
    // The queue runs in the order prompt, message, prompt: Cancel in the message ends the query,
    // while OK, used further down, asks again.
    m_fixture->dialogs().answerMessage(Dialogs::Cancel);
    doubleClickCell(red, row, 5);
    QCOMPARE(m_fixture->dialogs().lastMessage(), QStringLiteral("请输入数字"));
    QCOMPARE(red->text(row, 5), before);
    // The prompt proposes the number of all draws, the stretch the row covers on opening.
    QCOMPARE(m_fixture->dialogs().shown().first().proposal, QString::number(m_drawCount));

    // The newest draw only: after a refused negative answered with OK.
    m_fixture->dialogs().answerInput(QStringLiteral("-3"));
    m_fixture->dialogs().answerMessage(Dialogs::Ok);
    m_fixture->dialogs().answerInput(QStringLiteral("1"));
    doubleClickCell(red, row, 5);
    QCOMPARE(m_fixture->dialogs().lastMessage(), QStringLiteral("请输入一个正数"));
    // With a stretch of one draw the count is 1 for its six reds and 0 for the rest. The
    // double-click was in column 5, but the whole row is recounted.
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(red->text(row, n), redsOf(m_drawCount).contains(n) ? QStringLiteral("1") : QStringLiteral("0"));

    // A double-click elsewhere asks nothing.
    m_fixture->dialogs().clear();
    doubleClickCell(red, 50, 5);
    QVERIFY(m_fixture->dialogs().shown().isEmpty());
}

void TestAnalysisHub::omissionQueryAndReopening()
{
    FlexGrid *red = m_hub->grid(BallColour::Red);
    const int row = m_drawCount + 1;
    const int past = 1000;
    // The prompt takes an issue, not a draw number; draw 1000 stands at index 999 of the list.
    m_fixture->dialogs().answerInput(QString::number(MainWindowFixture::realHistory().at(past - 1).issue));
    doubleClickCell(red, row, 3);
    for (int n : {1, 3, 22, 33})
        QCOMPARE(red->text(row, n), QString::number(drawsSinceLast(n, past)));
    // The query changes the session's omission state as well as the grid, so other readers of that
    // state see the older draw until a hub is opened again.
    QCOMPARE(m_fixture->session().omissions().redOmission()[22], drawsSinceLast(22, past));

    // "0" leaves at once; an unknown issue changes nothing.
    m_fixture->dialogs().answerInput(QStringLiteral("0"));
    doubleClickCell(red, row, 3);
    m_fixture->dialogs().answerInput(QStringLiteral("00"));
    doubleClickCell(red, row, 3);
    QCOMPARE(red->text(row, 22), QString::number(drawsSinceLast(22, past)));

    // The next opening shows the newest omissions again.
    m_hub = openHub(*m_fixture, HubSize);
    QVERIFY(m_hub);
    QCOMPARE(m_hub->grid(BallColour::Red)->text(row, 22), QString::number(drawsSinceLast(22, m_drawCount)));
    QCOMPARE(m_fixture->session().omissions().redOmission()[22], drawsSinceLast(22, m_drawCount));
}

void TestAnalysisHub::pickMenusRunTheMainPickers()
{
    m_fixture->dialogs().answerInput(QStringLiteral("12"));
    m_hub->findChild<QAction *>(QStringLiteral("mnuYHigh"))->trigger();
    QCOMPARE(m_fixture->dialogs().shown().last().title, QStringLiteral("高次遗漏选号"));
    // The 12 typed in is a lower limit that counts itself: a red missing for exactly 12 draws is
    // picked.
    std::vector<int> expected;
    for (int n = 1; n <= 33; ++n)
        if (drawsSinceLast(n, m_drawCount) >= 12)
            expected.push_back(n);
    // Keeps the comparison from passing on two empty lists.
    QVERIFY(!expected.empty());
    // Ticked on the main board and listed in ascending order.
    QCOMPARE(board().reds(), expected);
    for (int n : expected) {
        QVERIFY(mainBoard()->redBox(n)->isChecked());
        QCOMPARE(m_hub->grid(BallColour::Red)->text(m_drawCount + 3, n), QStringLiteral("√"));
    }
}

void TestAnalysisHub::everyWindowEntryIsEnabled()
{
    // The chart windows are here: nothing of the hub waits for a later version.
    for (QAction *action : m_hub->findChildren<QAction *>()) {
        // Entries without an object name are left out, so a new entry has to be named to be
        // covered.
        if (action->objectName().isEmpty())
            continue;
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY2(!LaterFeature::isMarked(action), qPrintable(action->objectName()));
    }
    for (const char *name : {"mnuGaiv", "mnuBt", "mnuZshi", "mnuYlZf", "mnuTjwei(7)", "mnuTjheshu", "mnuYlZfT", "mnuCcha",
                             "mnuXg", "mnuFljp(0)", "mnuFljp(1)", "mnuJodx(3)", "mnu10Bg", "mnuHihgB"})
        QVERIFY2(m_hub->findChild<QAction *>(QString::fromLatin1(name)), name);
    // In menu order.
    QStringList trends;
    for (QAction *action : m_hub->findChild<QMenu *>(QStringLiteral("mnuLszs"))->actions())
        trends << action->objectName();
    // actions() also returns separators, so adding one changes this count and the positions below
    // it.
    QCOMPARE(trends.size(), 20);
    QCOMPARE(trends.first(), QStringLiteral("mnuZshi"));
    QCOMPARE(trends.at(12), QStringLiteral("mnuGcan"));
    QCOMPARE(trends.last(), QStringLiteral("mnuYlZf"));
    QStringList statistics;
    for (QAction *action : m_hub->findChild<QMenu *>(QStringLiteral("mnuCstj"))->actions())
        statistics << action->objectName();
    QCOMPARE(statistics.size(), 26);
    QCOMPARE(statistics.at(1), QStringLiteral("mnuTjheshu"));
    QCOMPARE(m_hub->findChild<QMenu *>(QStringLiteral("mnuTjweiMenu"))->actions().size(), 7);
    QStringList menus;
    for (QAction *action : m_hub->menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("参数查询和概率(&R)"), QStringLiteral("历史走势分析(&S)"),
                                 QStringLiteral("参数分布统计分析(&T)"), QStringLiteral("选号管理(&M)"),
                                 QStringLiteral("红球表格走势分析(&B)")}));
}


void TestAnalysisHub::followMatrixTicksEverywhere()
{
    MainWindow *window = m_fixture->window();
    // Ticked on the main board while the hub is open: 30, then 5.
    mainBoard()->redBox(30)->click();
    mainBoard()->redBox(5)->click();
    QCOMPARE(board().reds(), (std::vector<int>{30, 5}));
    const bool startBefore = window->simulation()->startButton()->isEnabled();
    std::vector<int> listedOnOpening;
    QString caption;
    QString headings;
    // A failed check inside the callback only leaves the callback, and a callback that never ran
    // would fail nothing; this flag shows that the window did open and was of the right type.
    bool opened = false;
    // The callback is set before the trigger further down, and works on the window while it is
    // open. What it copies into the outer variables is checked after the trigger returns.
    whenHubWindowOpens(m_hub, [&](QDialog *dialog) {
        auto *follow = qobject_cast<FollowMatrixWindow *>(dialog);
        QVERIFY(follow);
        opened = true;
        FlexGrid *grid = follow->grid();
        // Opening the matrix has put the reds in ascending order: ticked as 30, 5, they read 5, 30
        // here.
        listedOnOpening = board().reds();
        // The matrix has 44 rows, so 43 is the last and serves as its selection row.
        QCOMPARE(grid->text(43, 30), QStringLiteral("√"));
        // Leaves no red ticked, so that the count of 1 after the clicks below can only be 12.
        board().clearRed();
        caption = grid->text(35, 0);
        headings = grid->text(36, 0);
        QCOMPARE(grid->table().rowCount(), 44);
        // A count cell of column 12 ticks 12 everywhere.
        clickCell(grid, 5, 12);
        QVERIFY(board().redTicked(12));
        QCOMPARE(grid->text(43, 12), QStringLiteral("√"));
        QCOMPARE(m_hub->grid(BallColour::Red)->text(m_drawCount + 3, 12), QStringLiteral("√"));
        QVERIFY(mainBoard()->redBox(12)->isChecked());
        // The heading column is no number.
        QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(board().redCount(), 1);
        // The banker menu from the matrix.
        m_fixture->dialogs().answerPopup(0);
        clickCell(grid, 40, 12, Qt::RightButton);
        QVERIFY(board().bankerMarked(12));
        QCOMPARE(grid->text(43, 12), QStringLiteral("◎"));
        QCOMPARE(textColour(m_hub->captionLabel(BallColour::Red, 12)), QColor(0, 255, 0));
        save(follow, QStringLiteral("FrmGs"));
    });
    m_hub->findChild<QAction *>(QStringLiteral("mnuFljp(1)"))->trigger();
    QVERIFY(opened);
    QCOMPARE(listedOnOpening, (std::vector<int>{5, 30}));
    // The lag counts from 0: lag 1 goes with the caption for two draws back. The reference draw is
    // then number 2053 of 2054, at index 2052, and its first red is the first heading.
    QCOMPARE(m_hub->modes().FollowLag, 1);
    QCOMPARE(caption, QStringLiteral("上2期跟随"));
    // The reference draw of the jump is the one before the newest.
    QCOMPARE(headings, QString::number(MainWindowFixture::realHistory().at(m_drawCount - 2).reds[0]));
    // The matrix leaves the simulation's start controls alone.
    QCOMPARE(window->simulation()->startButton()->isEnabled(), startBefore);
}

void TestAnalysisHub::coOccurrenceWindow()
{
    QString pairCell;
    QString tripleCell;
    QStringList messages;
    whenHubWindowOpens(m_hub, [&](QDialog *dialog) {
        auto *table = qobject_cast<CoOccurrenceWindow *>(dialog);
        QVERIFY(table);
        // Row 2, column 1 counts the draws that hold both 1 and 2; later the same cell counts
        // those that hold 7 as well.
        pairCell = table->grid()->text(2, 1);
        // "3项相关": 40 is outside the pool, then 7.
        m_fixture->dialogs().answerPopup(1);
        // 40 is refused with a message, OK brings the prompt back, and 7 is taken. The answers
        // must be queued in this order.
        m_fixture->dialogs().answerInput(QStringLiteral("40"));
        m_fixture->dialogs().answerMessage(Dialogs::Ok);
        m_fixture->dialogs().answerInput(QStringLiteral("7"));
        QTest::mousePress(table->grid()->viewport(), Qt::RightButton, {}, table->grid()->cellRect(3, 2).center());
        QTest::mouseRelease(table->grid()->viewport(), Qt::RightButton, {}, table->grid()->cellRect(3, 2).center());
        tripleCell = table->grid()->text(2, 1);
        messages = m_fixture->dialogs().messageTexts();
        // Cancel leaves the table as it is.
        table->showTriples();
        QCOMPARE(table->grid()->text(2, 1), tripleCell);
        save(table, QStringLiteral("FrmXg"));
    });
    m_hub->findChild<QAction *>(QStringLiteral("mnuXg"))->trigger();
    int both = 0;
    int withSeven = 0;
    for (int i = 1; i <= m_drawCount; ++i) {
        const QSet<int> reds = redsOf(i);
        both += reds.contains(1) && reds.contains(2);
        withSeven += reds.contains(1) && reds.contains(2) && reds.contains(7);
    }
    QCOMPARE(pairCell, QString::number(both));
    QCOMPARE(tripleCell, QString::number(withSeven));
    QVERIFY(messages.contains(QStringLiteral("请输入1~33之间的数字")));
}

void TestAnalysisHub::parameterListWindow()
{
    int rows = 0;
    QString header;
    QString firstSum;
    QString lastSum;
    whenHubWindowOpens(m_hub, [&](QDialog *dialog) {
        auto *list = qobject_cast<ParameterListWindow *>(dialog);
        QVERIFY(list);
        FlexGrid *grid = list->grid();
        rows = grid->table().rowCount();
        header = grid->text(0, 12);
        // The double-click sorts by this column in ascending order, so the smallest sum comes to
        // row 1 and the largest to the last row. The sort has to go by value: as text, 102 would
        // come before 99.
        doubleClickCell(grid, 10, 12);   // "红各码和"
        firstSum = grid->text(1, 12);
        lastSum = grid->text(rows - 1, 12);
        QCOMPARE(grid->text(0, 12), QStringLiteral("红各码和"));
        save(list, QStringLiteral("FrmJcsarr"));
    });
    m_hub->findChild<QAction *>(QStringLiteral("mnuCcha"))->trigger();
    QCOMPARE(rows, m_drawCount + 1);
    QCOMPARE(header, QStringLiteral("红各码和"));
    // Both starting values lie outside the possible sums, which run from 21 to 183 for six
    // different reds up to 33.
    int smallest = 999;
    int largest = 0;
    for (const ParsedDraw &draw : MainWindowFixture::realHistory()) {
        int sum = 0;
        for (int red : draw.reds)
            sum += red;
        smallest = std::min(smallest, sum);
        largest = std::max(largest, sum);
    }
    QCOMPARE(firstSum, QString::number(smallest));
    QCOMPARE(lastSum, QString::number(largest));
}

void TestAnalysisHub::screenshots()
{
    board().clearRed();
    // Ticks, a banker and a blue are set before the hub opens, so the picture shows how it paints
    // a board that is already filled.
    for (int n : {3, 8, 15, 22, 27, 31})
        board().redClick(n);
    board().toggleBanker(11);
    board().blueClick(6);
    m_hub = openHub(*m_fixture, HubSize);
    QVERIFY(m_hub);
    save(m_hub, QStringLiteral("hub"));
    // At the offscreen screen's own work area too.
    m_hub->resize(m_hub->screen()->availableGeometry().size());
    QCoreApplication::processEvents();
    save(m_hub, QStringLiteral("hub-workarea"));
}

void TestAnalysisHub::anEmptyHistoryOpensToo()
{
    // The pointer must not be used once the old fixture goes, so it is dropped first. The new
    // fixture is built before the assignment destroys the old one, so both exist for a moment.
    m_hub = nullptr;
    m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("空历史"));
    MainWindow *window = m_fixture->open();
    QVERIFY(window);
    window->toolbar()->buttonByKey(QStringLiteral("ls"))->trigger();
    AnalysisHubWindow *hub = window->findChild<AnalysisLauncher *>()->hub();
    QVERIFY(hub);
    // The heading and three summary rows remain without draws, so the selection row is 3.
    // m_drawCount still holds 2054 here and must not be used for row numbers.
    QCOMPARE(hub->grid(BallColour::Red)->table().rowCount(), 4);
    QCOMPARE(hub->grid(BallColour::Red)->text(2, 7), QStringLiteral("0"));   // no appearances
    QTest::mouseClick(hub->barLabel(BallColour::Red, 7), Qt::LeftButton);
    QVERIFY(m_fixture->session().board().redTicked(7));
    QCOMPARE(hub->grid(BallColour::Red)->text(3, 7), QStringLiteral("√"));
    int rows = 0;
    whenHubWindowOpens(hub, [&](QDialog *dialog) { rows = qobject_cast<FollowMatrixWindow *>(dialog)->grid()->table().rowCount(); });
    hub->findChild<QAction *>(QStringLiteral("mnuFljp(0)"))->trigger();
    // The matrix has the same 44 rows as with the full history.
    QCOMPARE(rows, 44);
}

QTEST_MAIN(TestAnalysisHub)
#include "TestAnalysisHub.moc"
