#include "analysis/AnalysisHubWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "analysis/FollowMatrixWindow.h"
#include "analysis/ParameterListWindow.h"
#include "analysis/CoOccurrenceWindow.h"
#include "analysis/HubChartEntries.h"
#include "analysis/HubSelection.h"
#include "analysis/HubTrendGrid.h"
#include "analysis/MainStartControls.h"
#include "analysis/NumberQuestions.h"
#include "analysis/ProbabilityBar.h"
#include "analysis/TrendGridWindow.h"
#include "analysis/TrendGrids.h"
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "data/Database.h"
#include "platform/Dialogs.h"
#include "platform/SongFont.h"

#include <QAction>
#include <QDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = CellTable::TwipsPerPixel;
const QColor RedCaptionDesign(128, 0, 0);
const QColor BlueCaptionDesign(0, 0, 128);
const QColor TickedRed(255, 0, 0);
const QColor BankerGreen(0, 255, 0);
const QColor TickedBlue(0, 0, 255);
const QColor Unmarked(0, 0, 0);
// Text of a number outside the pool: grey, and still readable on the grey canvas.
const QColor UnusedGrey(128, 128, 128);

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The colour of an enabled label; a disabled one (a number outside the pool)
// is drawn grey.
void colourText(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, UnusedGrey);
    label->setPalette(palette);
}

} // namespace

AnalysisHubWindow::AnalysisHubWindow(MainWindowControls &mainWindow, AppSession &session, AnalysisModes &modes, QWidget *parent)
    : QMainWindow(parent), m_main(mainWindow), m_session(session),
      m_selection(std::make_unique<HubSelection>(session.board())),
      m_startControls(std::make_unique<MainStartControls>(mainWindow)), m_modes(modes), m_redMax(session.redMax()),
      m_blueMax(session.blueMax())
{
    m_charts = new HubChartEntries(session, m_modes, this, [this](QDialog *window) { runModal(window); });
    setObjectName(QStringLiteral("frmpic"));
    setWindowTitle(QStringLiteral("历史分析(号码走势图及概率分布图)"));
    setFont(songFont(10.5));
    buildControls();
    buildMenus();
    load();
    connect(&m_session.board(), &BoardSelection::changed, this, &AnalysisHubWindow::followBoard);
    // The design size until the window is fitted to the screen.
    resize(int(DesignWidthTwips / TwipsPerPixel), int(DesignHeightTwips / TwipsPerPixel) + menuBar()->sizeHint().height());
}

AnalysisHubWindow::~AnalysisHubWindow() = default;

FlexGrid *AnalysisHubWindow::grid(BallColour colour) const
{
    return colour == BallColour::Red ? m_redGrid : m_blueGrid;
}

int AnalysisHubWindow::pool(BallColour colour) const
{
    return colour == BallColour::Red ? m_redMax : m_blueMax;
}

QLabel *AnalysisHubWindow::captionLabel(BallColour colour, int n) const
{
    if (colour == BallColour::Red)
        return n >= 1 && n <= RedLabels ? m_redCaptions[std::size_t(n)] : nullptr;
    return n >= 1 && n <= BlueLabels ? m_blueCaptions[std::size_t(n)] : nullptr;
}

QLabel *AnalysisHubWindow::barLabel(BallColour colour, int n) const
{
    if (colour == BallColour::Red)
        return n >= 1 && n <= RedLabels ? m_redBarLabels[std::size_t(n)] : nullptr;
    return n >= 1 && n <= BlueLabels ? m_blueBarLabels[std::size_t(n)] : nullptr;
}

ProbabilityBar *AnalysisHubWindow::bar(BallColour colour, int n) const
{
    if (colour == BallColour::Red)
        return n >= 1 && n <= RedLabels ? m_redBars[std::size_t(n)] : nullptr;
    return n >= 1 && n <= BlueLabels ? m_blueBars[std::size_t(n)] : nullptr;
}

// ------------------------------------------------------------------ building

void AnalysisHubWindow::buildControls()
{
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("HubCanvas"));
    m_canvas->setAutoFillBackground(true);
    QPalette palette = m_canvas->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    m_canvas->setPalette(palette);
    m_canvas->installEventFilter(this);
    setCentralWidget(m_canvas);
    buildBars(BallColour::Red);
    buildBars(BallColour::Blue);
    buildGrid(BallColour::Red);
    buildGrid(BallColour::Blue);
    // The last caption of each blue column reaches into the red grid below it;
    // on top, it keeps its bottom pixels, and clicks still reach the grid.
    for (QLabel *caption : m_redCaptions)
        if (caption)
            raiseCaption(caption);
    for (QLabel *caption : m_blueCaptions)
        if (caption)
            raiseCaption(caption);
}

void AnalysisHubWindow::raiseCaption(QLabel *caption)
{
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->raise();
}

void AnalysisHubWindow::buildBars(BallColour colour)
{
    const bool red = colour == BallColour::Red;
    const int count = red ? RedLabels : BlueLabels;
    const int perColumn = red ? 10 : 5;
    const int firstTop = red ? 45 : 2205;
    for (int k = 1; k <= count; ++k) {
        const int left = 3000 * ((k - 1) / perColumn);
        const int top = firstTop + 210 * ((k - 1) % perColumn);

        auto *caption = new QLabel(QStringLiteral("%1概率:").arg(k, 2, 10, QLatin1Char('0')), m_canvas);
        caption->setObjectName(indexed(red ? "Label4" : "Label14", k));
        colourText(caption, red ? RedCaptionDesign : BlueCaptionDesign);
        place(caption, QRect(left, top, 945, 255), 9);

        auto *box = new ProbabilityBar(m_canvas);
        box->setObjectName(indexed(red ? "Picture2" : "Picture12", k));
        place(box, QRect(left + 600, top, 2265, 198), 0);

        auto *value = new QLabel(box);
        value->setObjectName(indexed(red ? "Label6" : "Label16", k));
        value->setToolTip(BoardTip);
        colourText(value, QColor(255, 0, 0));
        value->installEventFilter(this);
        place(value, QRect(0, 0, 2205, 165), 7.5);

        if (red) {
            m_redCaptions[std::size_t(k)] = caption;
            m_redBars[std::size_t(k)] = box;
            m_redBarLabels[std::size_t(k)] = value;
        } else {
            m_blueCaptions[std::size_t(k)] = caption;
            m_blueBars[std::size_t(k)] = box;
            m_blueBarLabels[std::size_t(k)] = value;
        }
    }
}

void AnalysisHubWindow::buildGrid(BallColour colour)
{
    const bool red = colour == BallColour::Red;
    auto *grid = new FlexGrid(m_canvas);
    grid->setObjectName(red ? QStringLiteral("MSFlexGrid1") : QStringLiteral("MSFlexGrid2"));
    grid->setToolTip(BoardTip);
    const QColor text = red ? QColor(255, 0, 0) : QColor(0, 0, 255);
    grid->setCellStyle({text, QColor(), text});
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(%1,%2,%3); }")
                            .arg(text.red())
                            .arg(text.green())
                            .arg(text.blue()));
    place(grid, QRect(0, red ? 3240 : 5760, 14775, 2535), 7.5);
    connect(grid, &FlexGrid::cellReleased, this,
            [this, colour](int row, int column, Qt::MouseButton button, const QPoint &globalPosition) {
                if (row != HubTrendGrid::selectionRow(m_drawCount) || column < 1 || column > pool(colour))
                    return;
                if (colour == BallColour::Red)
                    redReleased(column, button, globalPosition);
                else
                    blueClicked(column);
            });
    connect(grid, &FlexGrid::cellDoubleClicked, this, [this, colour](int row, int) {
        if (row == HubTrendGrid::appearanceRow(m_drawCount))
            queryAppearances(colour);
        else if (row == HubTrendGrid::omissionRow(m_drawCount))
            queryOmissions(colour);
    });
    (red ? m_redGrid : m_blueGrid) = grid;
}

void AnalysisHubWindow::place(QWidget *widget, const QRect &twips, double pointSize)
{
    m_placed.append({widget, twips, pointSize});
}

void AnalysisHubWindow::layoutControls()
{
    const double fx = m_canvas->width() / (DesignWidthTwips / TwipsPerPixel);
    const double fy = m_canvas->height() / (DesignHeightTwips / TwipsPerPixel);
    for (const Placed &placed : m_placed) {
        const QRectF pixels(placed.twips.x() / TwipsPerPixel * fx, placed.twips.y() / TwipsPerPixel * fy,
                            placed.twips.width() / TwipsPerPixel * fx, placed.twips.height() / TwipsPerPixel * fy);
        placed.widget->setGeometry(pixels.toRect());
        if (placed.pointSize > 0) {
            QFont font = songFont(std::max(placed.pointSize * fx, 4.0));
            placed.widget->setFont(font);
            if (auto *grid = qobject_cast<FlexGrid *>(placed.widget)) {
                grid->horizontalHeader()->setFont(font);
                grid->verticalHeader()->setFont(font);
                grid->setRowHeight(QFontMetrics(font).height() + 2);
            }
        }
    }
}

// ------------------------------------------------------------------ menus

QMenu *AnalysisHubWindow::addMenu(const QString &name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

void AnalysisHubWindow::addWindowEntry(QMenu *menu, const QString &name, const QString &caption, std::function<void()> open)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(open));
}

void AnalysisHubWindow::addPickEntry(QMenu *menu, const QString &name, const QString &caption, MainWindowControls::BoardPick pick,
                          BallColour colour)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, pick, colour] { runPick(pick, colour); });
}

void AnalysisHubWindow::buildMenus()
{
    QMenu *query = addMenu(QStringLiteral("mnuCanshu"), QStringLiteral("参数查询和概率(&R)"));
    addWindowEntry(query, QStringLiteral("mnuCcha"), QStringLiteral("参数查询(&Q)"), [this] { openParameterList(); });
    addWindowEntry(query, QStringLiteral("mnuXg"), QStringLiteral("红球相关统计(&O)"), [this] { openCoOccurrence(); });
    addWindowEntry(query, indexed("mnuFljp", 0), QStringLiteral("红球跟随统计(&F)"), [this] { openFollowMatrix(0); });
    addWindowEntry(query, indexed("mnuFljp", 1), QStringLiteral("红球跳变统计(&J)"), [this] { openFollowMatrix(1); });
    m_charts->addQueryEntries(query);

    m_charts->addTrendEntries(addMenu(QStringLiteral("mnuLszs"), QStringLiteral("历史走势分析(&S)")));
    m_charts->addStatisticsEntries(addMenu(QStringLiteral("mnuCstj"), QStringLiteral("参数分布统计分析(&T)")));

    QMenu *picks = addMenu(QStringLiteral("mnuXhgl"), QStringLiteral("选号管理(&M)"));
    QMenu *redPicks = picks->addMenu(QStringLiteral("红球概率遗漏选号(&R)"));
    redPicks->setObjectName(QStringLiteral("mnuRedPick"));
    addPickEntry(redPicks, QStringLiteral("mnuHihg"), QStringLiteral("选择多个高频号码(&H)"), MainWindowControls::BoardPick::RedHighFrequency,
                 BallColour::Red);
    addPickEntry(redPicks, QStringLiteral("mnuLow"), QStringLiteral("选择多个低频号码(&L)"), MainWindowControls::BoardPick::RedLowFrequency,
                 BallColour::Red);
    redPicks->addSeparator();
    addPickEntry(redPicks, QStringLiteral("mnuYHigh"), QStringLiteral("选择遗漏高次号码(&I)"),
                 MainWindowControls::BoardPick::RedLongOmission, BallColour::Red);
    addPickEntry(redPicks, QStringLiteral("mnuYLow"), QStringLiteral("选择遗漏低次号码(&W)"), MainWindowControls::BoardPick::RedShortOmission,
                 BallColour::Red);
    picks->addSeparator();
    QMenu *bluePicks = picks->addMenu(QStringLiteral("蓝球概率遗漏选号(&B)"));
    bluePicks->setObjectName(QStringLiteral("mnuBluePick"));
    addPickEntry(bluePicks, QStringLiteral("mnuHihgB"), QStringLiteral("选择多个高频号码(&H)"),
                 MainWindowControls::BoardPick::BlueHighFrequency, BallColour::Blue);
    addPickEntry(bluePicks, QStringLiteral("mnuLowB"), QStringLiteral("选择多个低频号码(&L)"),
                 MainWindowControls::BoardPick::BlueLowFrequency, BallColour::Blue);
    bluePicks->addSeparator();
    addPickEntry(bluePicks, QStringLiteral("mnuYHighB"), QStringLiteral("选择遗漏高次号码(&I)"),
                 MainWindowControls::BoardPick::BlueLongOmission, BallColour::Blue);
    addPickEntry(bluePicks, QStringLiteral("mnuYLowB"), QStringLiteral("选择遗漏低次号码(&W)"),
                 MainWindowControls::BoardPick::BlueShortOmission, BallColour::Blue);

    QMenu *tables = addMenu(QStringLiteral("mnuBgzs"), QStringLiteral("红球表格走势分析(&B)"));
    addWindowEntry(tables, QStringLiteral("mnu3qu"), QStringLiteral("3区间表格走势(&Q)"),
                   [this] { openTrendGrid(TrendGrids::threeZones()); });
    addWindowEntry(tables, QStringLiteral("mnuBianBz"), QStringLiteral("边号表格走势(&B)"),
                   [this] { openTrendGrid(TrendGrids::edgeNumbers()); });
    addWindowEntry(tables, QStringLiteral("mnuChongBz"), QStringLiteral("重号表格走势(&C)"),
                   [this] { openTrendGrid(TrendGrids::repeats()); });
    addWindowEntry(tables, QStringLiteral("mnuLianBz"), QStringLiteral("连号表格走势(&L)"),
                   [this] { openTrendGrid(TrendGrids::consecutivePairs()); });
    addWindowEntry(tables, QStringLiteral("mnuJoLianBz"), QStringLiteral("奇偶连号表格走势(&J)"),
                   [this] { openTrendGrid(TrendGrids::stepTwoNeighbours()); });
    addWindowEntry(tables, QStringLiteral("mnuWeiBz"), QStringLiteral("尾号表格走势(&W)"),
                   [this] { openTrendGrid(TrendGrids::tails()); });
    const char *modeCaptions[] = {"奇数表格走势(&I)", "偶数表格走势(&O)", "大数表格走势(&D)", "小数表格走势(&X)"};
    for (int mode = 0; mode <= 3; ++mode)
        addWindowEntry(tables, indexed("mnuJodx", mode), QString::fromUtf8(modeCaptions[mode]),
                       [this, mode] { openOddEvenTrendGrid(mode); });
    addWindowEntry(tables, QStringLiteral("mnuYlbg"), QStringLiteral("遗漏表格走势(&R)"),
                   [this] { openTrendGrid(TrendGrids::omissionClasses()); });
    addWindowEntry(tables, QStringLiteral("mnu10Bg"), QStringLiteral("10期出现次数表格走势(&V)"),
                   [this] { openTrendGrid(TrendGrids::tenDrawAppearances()); });
}

// ------------------------------------------------------------------ the load

void AnalysisHubWindow::load()
{
    m_tablesBuilt = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    readOmissionRows();
    m_drawCount = m_session.history().drawCount();
    fillGrid(BallColour::Red);
    fillGrid(BallColour::Blue);

    // The red list in ascending order, as every analysis window shows it.
    m_selection->sortReds();
    paintRedMarks();
    showAppearances(BallColour::Red, 0);
    showAppearances(BallColour::Blue, 0);
    paintBlueMarks(true);

    // The newest omissions again, whatever an earlier query left.
    if (const OmissionRow *newest = m_redRows.newest())
        m_session.omissions().restoreRedOmissions(*newest);
    if (const OmissionRow *newest = m_blueRows.newest())
        m_session.omissions().restoreBlueOmissions(*newest);
    showOmissions(BallColour::Red);
    showOmissions(BallColour::Blue);
    showBars();
    QGuiApplication::restoreOverrideCursor();
    m_tablesBuilt = true;
}

void AnalysisHubWindow::readOmissionRows()
{
    // A history database that cannot be read leaves the omission cells
    // empty; the load shows no message of its own.
    try {
        Database history(m_session.historyDbPath(), Database::Mode::ReadOnly);
        if (!m_session.history().paramsLoaded())
            m_session.history().loadHistoryArrays(history);
        m_redRows = OmissionRows::read(history, BallColour::Red);
        m_blueRows = OmissionRows::read(history, BallColour::Blue);
    } catch (const DatabaseError &) {
    }
}

void AnalysisHubWindow::fillGrid(BallColour colour)
{
    FlexGrid *target = grid(colour);
    target->setUpdatesEnabled(false);
    target->setTable(HubTrendGrid::build(m_session.history(), colour == BallColour::Red ? m_redRows : m_blueRows,
                                         colour, pool(colour)));
    target->setUpdatesEnabled(true);
    target->scrollToLastRow();
}

void AnalysisHubWindow::showAppearances(BallColour colour, int since)
{
    FlexGrid *target = grid(colour);
    const QList<int> counts = HubTrendGrid::appearances(m_session.history(), colour, pool(colour), since);
    const int row = HubTrendGrid::appearanceRow(m_drawCount);
    for (int n = 1; n <= pool(colour); ++n)
        target->setText(row, n, QString::number(counts.at(n)));
}

void AnalysisHubWindow::showOmissions(BallColour colour)
{
    FlexGrid *target = grid(colour);
    const int row = HubTrendGrid::omissionRow(m_drawCount);
    const OmissionState &state = m_session.omissions();
    for (int n = 1; n <= pool(colour); ++n) {
        const int omission = colour == BallColour::Red ? state.redOmission()[std::size_t(n)]
                                                       : state.blueOmission()[std::size_t(n)];
        target->setText(row, n, QString::number(omission));
    }
}

void AnalysisHubWindow::showBars()
{
    const OmissionState &state = m_session.omissions();
    for (int n = 1; n <= RedLabels; ++n) {
        const bool inPool = n <= m_redMax;
        m_redBarLabels[std::size_t(n)]->setEnabled(inPool);
        // The numbers above the pool look unused, caption and bar alike.
        m_redCaptions[std::size_t(n)]->setEnabled(inPool);
        m_redBars[std::size_t(n)]->setEnabled(inPool);
        if (!inPool)
            continue;
        const double percent = state.redProbability()[std::size_t(n)];
        m_redBarLabels[std::size_t(n)]->setText(HubTrendGrid::probabilityText(percent));
        m_redBars[std::size_t(n)]->setFill(HubTrendGrid::barFill(BallColour::Red, percent));
    }
    for (int n = 1; n <= BlueLabels; ++n) {
        const bool inPool = n <= m_blueMax;
        m_blueBarLabels[std::size_t(n)]->setEnabled(inPool);
        m_blueCaptions[std::size_t(n)]->setEnabled(inPool);
        m_blueBars[std::size_t(n)]->setEnabled(inPool);
        if (!inPool)
            continue;
        const double percent = state.blueProbability()[std::size_t(n)];
        m_blueBarLabels[std::size_t(n)]->setText(HubTrendGrid::probabilityText(percent));
        m_blueBars[std::size_t(n)]->setFill(HubTrendGrid::barFill(BallColour::Blue, percent));
    }
}

// ------------------------------------------------------------------ marks

void AnalysisHubWindow::paintRedMarks()
{
    const BoardSelection &board = m_session.board();
    const int row = HubTrendGrid::selectionRow(m_drawCount);
    for (int n = 1; n <= m_redMax; ++n) {
        QString mark;
        QColor caption = Unmarked;
        if (board.redTicked(n)) {
            mark = QStringLiteral("√");
            caption = TickedRed;
        } else if (board.bankerMarked(n)) {
            mark = QStringLiteral("◎");
            caption = BankerGreen;
        }
        m_redGrid->setText(row, n, mark);
        colourText(m_redCaptions[std::size_t(n)], caption);
    }
}

void AnalysisHubWindow::paintBlueMarks(bool atLoad)
{
    const BoardSelection &board = m_session.board();
    const int row = HubTrendGrid::selectionRow(m_drawCount);
    for (int n = 1; n <= m_blueMax; ++n) {
        const bool ticked = board.blueTicked(n);
        m_blueGrid->setText(row, n, ticked ? QStringLiteral("√") : QString());
        QLabel *caption = m_blueCaptions[std::size_t(n)];
        if (!ticked) {
            colourText(caption, Unmarked);
        } else if (atLoad) {
            colourText(caption, TickedRed);
        } else if (!m_blueCaptionTicked[std::size_t(n)]) {
            // A new tick shows blue; a caption already showing a tick keeps its colour.
            colourText(caption, TickedBlue);
        }
        m_blueCaptionTicked[std::size_t(n)] = ticked;
    }
}

void AnalysisHubWindow::followBoard(const BoardChange &)
{
    paintRedMarks();
    paintBlueMarks(false);
}

// ------------------------------------------------------------------ the board

void AnalysisHubWindow::applyStartRule(bool allowed)
{
    // The board's own rules have set the start controls; the hub puts the
    // toolbar key back and sets the button and the menu entry by its rule.
    m_startControls->restore();
    m_startControls->setButtonAndMenu(allowed);
}

void AnalysisHubWindow::redReleased(int n, Qt::MouseButton button, const QPoint &globalPosition)
{
    if (n < 1 || n > m_redMax)
        return;
    m_startControls->capture();
    const HubSelection::Button pressed = AnalysisWindowFrame::buttonOf(button);
    const bool allowed = m_selection->redReleased(n, pressed, [this, globalPosition] {
        return Dialogs::instance().popupChoice(this, {BankerEntry}, globalPosition) == 0;
    });
    if (pressed == HubSelection::Button::Left)
        m_redGrid->setCurrentCell(HubTrendGrid::selectionRow(m_drawCount), n);
    applyStartRule(allowed);
}

void AnalysisHubWindow::blueClicked(int n)
{
    if (n < 1 || n > m_blueMax)
        return;
    m_startControls->capture();
    m_blueGrid->setCurrentCell(HubTrendGrid::selectionRow(m_drawCount), n);
    applyStartRule(m_selection->blueClicked(n));
}

bool AnalysisHubWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::Resize) {
        layoutControls();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int n = 1; n <= RedLabels; ++n) {
            if (watched == m_redBarLabels[std::size_t(n)]) {
                redReleased(n, mouse->button(), mouse->globalPosition().toPoint());
                return true;
            }
        }
        for (int n = 1; n <= BlueLabels; ++n) {
            if (watched == m_blueBarLabels[std::size_t(n)]) {
                if (mouse->button() == Qt::LeftButton)
                    blueClicked(n);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ summary queries

void AnalysisHubWindow::queryAppearances(BallColour colour)
{
    const std::optional<double> latest = NumberQuestions::latestDraws(this, m_drawCount);
    if (!latest)
        return;
    FlexGrid *target = grid(colour);
    target->setUpdatesEnabled(false);
    showAppearances(colour, HubTrendGrid::appearanceStart(*latest, m_session.history().drawCount()));
    target->setUpdatesEnabled(true);
}

void AnalysisHubWindow::queryOmissions(BallColour colour)
{
    const std::optional<double> issue = NumberQuestions::omissionIssue(this, m_drawCount);
    if (!issue)
        return;
    FlexGrid *target = grid(colour);
    target->setUpdatesEnabled(false);
    const double wanted = std::nearbyint(*issue);
    const OmissionRows &rows = colour == BallColour::Red ? m_redRows : m_blueRows;
    // An issue not in the table changes nothing: the row shows the omissions held.
    if (std::abs(wanted) < 9.2e18) {
        if (const OmissionRow *row = rows.withIssue((long long)(wanted))) {
            if (colour == BallColour::Red)
                m_session.omissions().restoreRedOmissions(*row);
            else
                m_session.omissions().restoreBlueOmissions(*row);
        }
    }
    showOmissions(colour);
    target->setUpdatesEnabled(true);
}

// ------------------------------------------------------------------ windows

void AnalysisHubWindow::runModal(QDialog *window)
{
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    emit windowOpened(window);
    window->exec();
    delete window;
}

void AnalysisHubWindow::openParameterList()
{
    runModal(new ParameterListWindow(m_session.history(), this));
}

void AnalysisHubWindow::openCoOccurrence()
{
    runModal(new CoOccurrenceWindow(m_session.history(), m_redMax, this));
}

void AnalysisHubWindow::openFollowMatrix(int followLag)
{
    m_modes.FollowLag = followLag;
    runModal(new FollowMatrixWindow(m_session, &m_main, m_modes.FollowLag, this));
}

void AnalysisHubWindow::openTrendGrid(const TrendGridDescription &description)
{
    runModal(new TrendGridWindow(description, m_session.history(), m_session.redMax(), this));
}

void AnalysisHubWindow::openOddEvenTrendGrid(int mode)
{
    m_modes.OddEvenTrendMode = mode;
    openTrendGrid(TrendGrids::oddEvenBigSmall(m_modes.OddEvenTrendMode));
}

void AnalysisHubWindow::runPick(MainWindowControls::BoardPick pick, BallColour colour)
{
    m_main.runBoardPick(pick);
    if (colour == BallColour::Red)
        m_selection->sortReds();
}
