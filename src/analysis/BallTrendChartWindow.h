#pragma once

#include <QDialog>
#include <QList>
#include <array>

class HistoryCache;
class ObliqueChart;
class QChartView;
class QRadioButton;
class QStackedWidget;

// "历史号码走势3D跟踪显示": every draw by ball position, seven series (the six
// reds in ascending order and the blue) named 红1..红6 and 蓝球, and R1, R2, …
// for the draws; twelve options switch the chart type. The 2D types are Qt
// charts (the bars stacked, so that every ball shows), the 3D types an
// oblique projection.
class BallTrendChartWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Options = 12;

    explicit BallTrendChartWindow(const HistoryCache &history, QWidget *parent = nullptr);

    QRadioButton *option(int index) const;   // Option1(0..11)
    int chartType() const { return m_chartType; }
    // The chart type code of option `index`.
    static int typeOfOption(int index);
    // Shows the data in a chart type: 0 3D bar, 1 2D bar, 2 3D line, 3 2D line, 4 3D area, 6 3D step.
    void setChartType(int code);
    // The widget showing the chart now.
    QWidget *chartWidget() const;
    int rows() const { return m_rows; }

private:
    QChartView *barView();
    QChartView *lineView();
    QChartView *newView(class QChart *chart, const QString &name);

    QList<QList<int>> m_values;   // [position][draw]
    int m_rows = 0;
    int m_chartType = 2;
    QStackedWidget *m_stack = nullptr;
    ObliqueChart *m_oblique = nullptr;
    QChartView *m_bars = nullptr;
    QChartView *m_lines = nullptr;
    std::array<QRadioButton *, Options> m_options{};
};
