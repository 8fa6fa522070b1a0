#include "analysis/HubChartEntries.h"

#include "analysis/AnalysisModes.h"
#include "analysis/PositionTrendZoomWindow.h"
#include "analysis/ParameterChartWindow.h"
#include "analysis/ParameterCharts.h"
#include "analysis/ProbabilityPieWindow.h"
#include "analysis/BallTrendChartWindow.h"
#include "analysis/ParameterTrendWindow.h"
#include "analysis/ParameterDistributionWindow.h"
#include "analysis/SumTrendZoomWindow.h"
#include "analysis/PositionSpreadWindow.h"
#include "app/AppSession.h"
#include "data/Database.h"

#include <QAction>
#include <QMenu>

HubChartEntries::HubChartEntries(AppSession &session, AnalysisModes &modes, QWidget *hub, RunModal runModal)
    : QObject(hub), m_session(session), m_modes(modes), m_hub(hub), m_runModal(std::move(runModal))
{
}

const HistoryCache &HubChartEntries::history()
{
    HistoryCache &cache = m_session.history();
    if (!cache.paramsLoaded()) {
        // A history that cannot be read charts what the cache holds.
        try {
            Database database(m_session.historyDbPath(), Database::Mode::ReadOnly);
            cache.loadHistoryArrays(database);
        } catch (const DatabaseError &) {
        }
    }
    return cache;
}

QList<int> HubChartEntries::redAppearances() const
{
    const auto &counts = m_session.omissions().redAppearCount();
    return QList<int>(counts.begin(), counts.end());
}

void HubChartEntries::add(QMenu *menu, const QString &name, const QString &caption, std::function<void()> open)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(open));
}

void HubChartEntries::addQueryEntries(QMenu *menu)
{
    add(menu, QStringLiteral("mnuGaiv"), QStringLiteral("红球概率统计(&G)"), [this] { openStatistics(); });
    add(menu, QStringLiteral("mnuBt"), QStringLiteral("红球概率饼图(&C)"), [this] {
        m_modes.PieMode = -1;
        openPie();
    });
}

void HubChartEntries::addTrendEntries(QMenu *menu)
{
    const int redMax = m_session.redMax();
    add(menu, QStringLiteral("mnuZshi"), QStringLiteral("全体各位走势分析(&T)"), [this] { openPositionChart(); });
    add(menu, QStringLiteral("mnu3D"), QStringLiteral("全体 3D 走势分析(&N)"), [this] {
        m_modes.PieMode = 0;
        openPositionChart3D();
    });
    add(menu, QStringLiteral("mnuLsheshu"), QStringLiteral("红球和数历史走势(&M)"), [this] { openSumChart(false); });
    add(menu, QStringLiteral("mnuLsheshuB"), QStringLiteral("全体和数历史走势(&E)"), [this] { openSumChart(true); });
    const QList<std::tuple<QString, QString, ParameterChartDescription, bool *, bool>> charts = {
        {QStringLiteral("mnuCsheshu"), QStringLiteral("红球和数参数走势(&I)"), ParameterCharts::sumClasses(), nullptr, false},
        {QStringLiteral("mnuFenbu"), QStringLiteral("红球历史分布走势(&F)"), ParameterCharts::zoneCounts(), nullptr, false},
        {QStringLiteral("mnuDxjo"), QStringLiteral("红球大小奇偶走势(&J)"), ParameterCharts::basicProperties(),
         &m_modes.AllBallsTec1, false},
        {QStringLiteral("mnuDxjoB"), QStringLiteral("全体大小奇偶走势(&O)"), ParameterCharts::basicProperties(),
         &m_modes.AllBallsTec1, true},
        {QStringLiteral("mnuZou"), QStringLiteral("红球差值和数走势(&Z)"), ParameterCharts::gapsAndSums(redMax),
         &m_modes.AllBallsTec3, false},
        {QStringLiteral("mnuZouB"), QStringLiteral("全体差值和数走势(&U)"), ParameterCharts::gapsAndSums(redMax),
         &m_modes.AllBallsTec3, true},
        {QStringLiteral("mnuBcan"), QStringLiteral("红球标准参数走势(&S)"), ParameterCharts::standardParameters(redMax),
         &m_modes.AllBallsTec, false},
        {QStringLiteral("mnuBcanB"), QStringLiteral("全体标准参数走势(&R)"), ParameterCharts::standardParameters(redMax),
         &m_modes.AllBallsTec, true},
        {QStringLiteral("mnuGcan"), QStringLiteral("红球AC值参数走势(&A)"), ParameterCharts::acValue(), nullptr, false},
    };
    for (const auto &[name, caption, description, allBallsSwitch, allBalls] : charts)
        add(menu, name, caption, [this, description, allBallsSwitch, allBalls] {
            openParameterChart(description, allBallsSwitch, allBalls);
        });
    const QList<std::tuple<QString, QString, QString>> trends = {
        {QStringLiteral("mnugwhs"), QStringLiteral("红球个位和值参数走势(&G)"), QStringLiteral("Zgnum")},
        {QStringLiteral("mnujshs"), QStringLiteral("红球奇数和值参数走势(&D)"), QStringLiteral("Zjnum")},
        {QStringLiteral("mnuoshs"), QStringLiteral("红球偶数和值参数走势(&V)"), QStringLiteral("Zonum")},
        {QStringLiteral("mnuxshs"), QStringLiteral("红球小数和值参数走势(&L)"), QStringLiteral("XZnumB")},
        {QStringLiteral("mnudshs"), QStringLiteral("红球大数和值参数走势(&B)"), QStringLiteral("DZnumB")},
        {QStringLiteral("mnuylhs"), QStringLiteral("红球遗漏和值参数走势(&Y)"), QStringLiteral("Zynum")},
        {QStringLiteral("mnuYlZf"), QStringLiteral("红球遗漏极差走势(&Q)"), QStringLiteral("intYljz")},
    };
    for (const auto &[name, caption, field] : trends)
        add(menu, name, caption, [this, field] {
            m_modes.ChartField = field;
            openTrendLine(m_modes.ChartField);
        });
}

void HubChartEntries::addStatisticsEntries(QMenu *menu)
{
    QMenu *positions = menu->addMenu(QStringLiteral("各位号码统计(&T)"));
    positions->setObjectName(QStringLiteral("mnuTjweiMenu"));
    const QStringList positionCaptions = {QStringLiteral("红球第一位统计(&O)"), QStringLiteral("红球第二位统计(&W)"),
                                          QStringLiteral("红球第三位统计(&T)"), QStringLiteral("红球第四位统计(&F)"),
                                          QStringLiteral("红球第五位统计(&V)"), QStringLiteral("红球第六位统计(&X)"),
                                          QStringLiteral("蓝色球统计(&B)")};
    const auto distribution = [this](const QString &field) {
        return [this, field] {
            m_modes.ChartField = field;
            openDistribution(m_modes.ChartField);
        };
    };
    for (int k = 1; k <= 7; ++k)
        add(positions, QStringLiteral("mnuTjwei(%1)").arg(k), positionCaptions.at(k - 1),
            distribution(QStringLiteral("fig%1").arg(k)));
    const QList<std::tuple<QString, QString, QString>> entries = {
        {QStringLiteral("mnuTjheshu"), QStringLiteral("红球各位和数统计(&S)"), QStringLiteral("Znum")},
        {QStringLiteral("mnuTjheshuR"), QStringLiteral("全体各位和数统计(&A)"), QStringLiteral("ZnumB")},
        {QStringLiteral("mnuTjqujian"), QStringLiteral("红球区间分布统计(&Q)"), QStringLiteral("Qnum")},
        {QStringLiteral("mnuTjchonghao"), QStringLiteral("红球历史重上统计(&C)"), QStringLiteral("Cnum")},
        {QStringLiteral("mnuTjchonghaoR"), QStringLiteral("全体历史重上统计(&L)"), QStringLiteral("CnumB")},
        {QStringLiteral("mnuTjoushu"), QStringLiteral("红球历史偶数统计(&O)"), QStringLiteral("Onum")},
        {QStringLiteral("mnuTjoushuR"), QStringLiteral("全体历史偶数统计(&E)"), QStringLiteral("OnumB")},
        {QStringLiteral("mnuTjdashu"), QStringLiteral("红球历史大数统计(&B)"), QStringLiteral("Mornum")},
        {QStringLiteral("mnuTjdashuR"), QStringLiteral("全体历史大数统计(&H)"), QStringLiteral("MornumB")},
        {QStringLiteral("mnuTjshunhao"), QStringLiteral("红球历史连号统计(&K)"), QStringLiteral("Lnum")},
        {QStringLiteral("mnuTjgaolian"), QStringLiteral("红球历史连阶统计(&N)"), QStringLiteral("Lxnum")},
        {QStringLiteral("mnuTjchuizhou"), QStringLiteral("红球首尾差值统计(&U)"), QStringLiteral("Apzounum")},
        {QStringLiteral("mnuTjzuizhou"), QStringLiteral("红球最大差值统计(&Z)"), QStringLiteral("Mxzounum")},
        {QStringLiteral("mnuTjac"), QStringLiteral("红球历史AC值统计(&F)"), QStringLiteral("Fcodp")},
        {QStringLiteral("mnuTjgetong"), QStringLiteral("红球个位同号统计(&G)"), QStringLiteral("Modenum")},
        {QStringLiteral("mnuTjhege"), QStringLiteral("红球和数个位统计(&M)"), QStringLiteral("Sumgwnum")},
        {QStringLiteral("mnuTjhegeR"), QStringLiteral("全体和数个位统计(&J)"), QStringLiteral("SumgwnumB")},
        {QStringLiteral("mnuTjheda"), QStringLiteral("红球个位大数统计(&D)"), QStringLiteral("Bignum")},
        {QStringLiteral("mnuzsgwh"), QStringLiteral("红球个位和值参数统计(&W)"), QStringLiteral("Zgnum")},
        {QStringLiteral("mnuzsjsh"), QStringLiteral("红球奇数和值参数统计(&V)"), QStringLiteral("Zjnum")},
        {QStringLiteral("mnuzsosh"), QStringLiteral("红球偶数和值参数统计(&I)"), QStringLiteral("Zonum")},
        {QStringLiteral("mnuzsxsh"), QStringLiteral("红球小数和值参数统计(&X)"), QStringLiteral("XZnumB")},
        {QStringLiteral("mnuzsdsh"), QStringLiteral("红球大数和值参数统计(&R)"), QStringLiteral("DZnumB")},
        {QStringLiteral("mnuzsylh"), QStringLiteral("红球遗漏和值参数统计(&Y)"), QStringLiteral("Zynum")},
        {QStringLiteral("mnuYlZfT"), QStringLiteral("红球遗漏极差统计(&P)"), QStringLiteral("intYljz")},
    };
    for (const auto &[name, caption, field] : entries)
        add(menu, name, caption, distribution(field));
}

void HubChartEntries::openPositionChart()
{
    m_runModal(new PositionTrendZoomWindow(history(), m_session.redMax(), m_session.blueMax(), m_modes.BigChartPosition, m_hub));
}

void HubChartEntries::openSumChart(bool allBalls)
{
    m_modes.AllBallsBigt = allBalls;
    m_runModal(new SumTrendZoomWindow(history(), m_session.redMax(), m_modes.AllBallsBigt, m_hub));
}

void HubChartEntries::openParameterChart(const ParameterChartDescription &description, bool *allBallsSwitch,
                                         bool allBalls)
{
    if (allBallsSwitch)
        *allBallsSwitch = allBalls;
    auto *window = new ParameterChartWindow(description, history(), allBallsSwitch && *allBallsSwitch, m_hub);
    connect(window, &ParameterChartWindow::chartClicked, this, [this, window](ParameterChartDescription::Click click) {
        if (click == ParameterChartDescription::Click::OpenSumChart) {
            // The enlarged chart follows the switch the hub last set for it.
            openBeside(window, m_besideSumChart, [this](QWidget *parent) {
                return new SumTrendZoomWindow(history(), m_session.redMax(), m_modes.AllBallsBigt, parent);
            });
        } else if (click == ParameterChartDescription::Click::OpenPie) {
            m_modes.PieMode = 0;
            openBeside(window, m_besidePie, [this](QWidget *parent) {
                return new ProbabilityPieWindow(redAppearances(), m_session.redMax(), m_modes.PieMode, parent);
            });
        }
    });
    m_runModal(window);
}

void HubChartEntries::openBeside(QDialog *owner, QPointer<QDialog> &slot,
                                 const std::function<QDialog *(QWidget *parent)> &create)
{
    // Shown again, a window that is still open comes to the front as it is.
    if (slot) {
        slot->raise();
        slot->activateWindow();
        return;
    }
    QDialog *window = create(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    slot = window;
    // Both windows stay usable side by side; the one beside outlives its opener.
    connect(owner, &QDialog::finished, window, [this, window] {
        window->setParent(m_hub, window->windowFlags());
        window->show();
    });
    window->show();
    emit besideOpened(window);
}

void HubChartEntries::openPie()
{
    m_runModal(new ProbabilityPieWindow(redAppearances(), m_session.redMax(), m_modes.PieMode, m_hub));
}

void HubChartEntries::openPositionChart3D()
{
    m_runModal(new BallTrendChartWindow(history(), m_hub));
}

void HubChartEntries::openDistribution(const QString &field)
{
    m_runModal(new ParameterDistributionWindow(history(), field, m_hub));
}

void HubChartEntries::openTrendLine(const QString &field)
{
    m_runModal(new ParameterTrendWindow(history(), field, m_hub));
}

void HubChartEntries::openStatistics()
{
    m_runModal(new PositionSpreadWindow(history(), m_session.redMax(), m_session.blueMax(), m_hub));
}
