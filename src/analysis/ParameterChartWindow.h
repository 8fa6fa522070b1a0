#pragma once

#include "analysis/ChartWindow.h"
#include "analysis/ParameterChartDescription.h"

class ChartSurface;
class HistoryCache;

// The window of every parameter chart: its pictures, level lines, series and
// labels come from its description; the all-ball switch of the opening entry
// picks the twin columns.
class ParameterChartWindow : public ChartWindow
{
    Q_OBJECT

public:
    ParameterChartWindow(const ParameterChartDescription &description, const HistoryCache &history, bool allBalls,
                         QWidget *parent = nullptr);

    const ParameterChartDescription &description() const { return m_description; }
    ChartSurface *surface(const QString &name) const;
    QList<ChartSurface *> surfaces() const { return m_surfaces; }
    bool allBalls() const { return m_allBalls; }
    // The column a picture charts in this window's mode.
    QString chartedColumn(const ParameterChartDescription::Surface &surface) const;

    // Clears every picture and draws level lines and series afresh.
    void drawCharts();

Q_SIGNALS:
    // A picture with a click action was clicked (either button, after the release).
    void chartClicked(ParameterChartDescription::Click action);

protected:
    bool event(QEvent *event) override;

private:
    void drawSeries(ChartSurface *target, const ParameterChartDescription::Surface &surface);

    ParameterChartDescription m_description;
    const HistoryCache &m_history;
    bool m_allBalls;
    QList<ChartSurface *> m_surfaces;
};
