#pragma once

#include "analysis/ChartWindow.h"
#include "analysis/TrendAxis.h"

#include <array>

class ChartSurface;
class HistoryCache;
class QLabel;

// "参数走势": one parameter of the newest 240 draws as a blue line on a scale
// of eleven tiers, with value labels on the right and issue labels below.
// Every activation draws afresh from the history cache.
class ParameterTrendWindow : public ChartWindow
{
    Q_OBJECT

public:
    static constexpr int ValueLabels = 31;

    ParameterTrendWindow(const HistoryCache &history, const QString &chartField, QWidget *parent = nullptr);

    ChartSurface *picture() const { return m_picture; }
    QLabel *valueLabel(int i) const;   // Label7(0..30)
    QLabel *issueLabel(int i) const;   // Label8(0..12)
    int windowMax() const { return m_windowMax; }
    int axisTop() const { return m_tier.axisTop; }

    // Reads the newest maximum, draws the scale, then the series of the field.
    void drawChart();
    // The series and issue labels of a field on the scale set.
    void showParameter(const QString &field);

protected:
    bool event(QEvent *event) override;

private:
    void drawTrendAxes();

    const HistoryCache &m_history;
    QString m_field;
    int m_windowMax = 0;
    TrendAxis::Tier m_tier;
    ChartSurface *m_picture = nullptr;
    std::array<QLabel *, ValueLabels> m_valueLabels{};
    std::array<QLabel *, TrendAxis::IssueLabels> m_issueLabels{};
};
