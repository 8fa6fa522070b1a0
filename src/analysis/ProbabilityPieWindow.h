#pragma once

#include <QDialog>
#include <QList>

class QChartView;
class QPieSeries;

// "历史号码概率饼形图": how the appearances of the red numbers share out, one
// slice per red number (PieMode −1) or four range slices (any other mode),
// with the chart's own slice names C1, C2, … in the legend.
class ProbabilityPieWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PieChartType = 14;

    // `appearances`: element n is the number of draws red n appeared in.
    ProbabilityPieWindow(const QList<int> &appearances, int redMax, int pieMode, QWidget *parent = nullptr);

    QChartView *chartView() const { return m_view; }
    // The legend beside the pie: one entry a slice, C1, C2, … in its colour.
    QWidget *legend() const { return m_legend; }
    QPieSeries *series() const { return m_series; }
    // The slice sizes, in column order.
    QList<int> slices() const { return m_slices; }
    int chartType() const { return PieChartType; }

private:
    QWidget *buildLegend();

    QChartView *m_view = nullptr;
    QWidget *m_legend = nullptr;
    QPieSeries *m_series = nullptr;
    QList<int> m_slices;
};
