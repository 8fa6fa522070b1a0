#pragma once

#include "analysis/ParameterChartDescription.h"

#include <QObject>
#include <QPointer>
#include <functional>

class AppSession;
class HistoryCache;
class QDialog;
class QMenu;
class QWidget;
struct AnalysisModes;

// The hub's entries that open the chart windows: each stores its mode, then
// opens its window modally over the hub. The parameter charts open the
// enlarged sum chart and the pie beside themselves.
class HubChartEntries : public QObject
{
    Q_OBJECT

public:
    using RunModal = std::function<void(QDialog *window)>;

    HubChartEntries(AppSession &session, AnalysisModes &modes, QWidget *hub, RunModal runModal);

    // "红球概率统计(&G)" and "红球概率饼图(&C)" of "参数查询和概率(&R)".
    void addQueryEntries(QMenu *menu);
    // The twenty entries of "历史走势分析(&S)".
    void addTrendEntries(QMenu *menu);
    // "各位号码统计(&T)" and the distribution entries of "参数分布统计分析(&T)".
    void addStatisticsEntries(QMenu *menu);

    void openPositionChart();
    void openSumChart(bool allBalls);
    void openParameterChart(const ParameterChartDescription &description, bool *allBallsSwitch, bool allBalls);
    void openPie();
    void openPositionChart3D();
    void openDistribution(const QString &field);
    void openTrendLine(const QString &field);
    void openStatistics();

Q_SIGNALS:
    // A window opened beside a chart window, not modal.
    void besideOpened(QDialog *window);

private:
    // The history cache, loaded first when it is not.
    const HistoryCache &history();
    QList<int> redAppearances() const;
    void add(QMenu *menu, const QString &name, const QString &caption, std::function<void()> open);
    void openBeside(QDialog *owner, QPointer<QDialog> &slot, const std::function<QDialog *(QWidget *parent)> &create);

    AppSession &m_session;
    AnalysisModes &m_modes;
    QWidget *m_hub;
    RunModal m_runModal;
    QPointer<QDialog> m_besideSumChart;
    QPointer<QDialog> m_besidePie;
};
