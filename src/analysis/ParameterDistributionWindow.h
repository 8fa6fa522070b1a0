#pragma once

#include "analysis/ValueDistribution.h"

#include <QDialog>

class HistoryCache;
class QBarSeries;
class QChartView;

// "参数分布统计分析条形图": how often each value of one parameter occurs over
// the whole history, one bar per value (the four zone counts side by side
// for "Qnum"); filled again at every activation.
class ParameterDistributionWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int BarChartType = 1;

    ParameterDistributionWindow(const HistoryCache &history, const QString &chartField, QWidget *parent = nullptr);

    // Fills the chart for a field; a name the history does not know leaves it empty.
    void showParameter(const QString &field);

    const ValueDistribution &distribution() const { return m_distribution; }
    QChartView *chartView() const { return m_view; }
    QBarSeries *series() const { return m_series; }
    int chartType() const { return BarChartType; }
    int fillings() const { return m_fillings; }

protected:
    bool event(QEvent *event) override;

private:
    const HistoryCache &m_history;
    QString m_field;
    ValueDistribution m_distribution;
    QChartView *m_view = nullptr;
    QBarSeries *m_series = nullptr;
    int m_fillings = 0;
};
