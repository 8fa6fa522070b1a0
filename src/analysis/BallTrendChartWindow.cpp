#include "analysis/BallTrendChartWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/ChartSeries.h"
#include "analysis/CountAxis.h"
#include "analysis/ObliqueChart.h"
#include "data/HistoryCache.h"

#include <QStackedBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLegend>
#include <QLineSeries>
#include <QRadioButton>
#include <QStackedWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Positions = 7;
constexpr std::array<int, BallTrendChartWindow::Options> OptionTypes = {0, 2, 6, 1, 3, 4, 6, 0, 2, 4, 1, 3};

ObliqueChart::Kind kindOf(int code)
{
    switch (code) {
    case 0:
        return ObliqueChart::Kind::Bar;
    case 4:
        return ObliqueChart::Kind::Area;
    case 6:
        return ObliqueChart::Kind::Step;
    default:
        return ObliqueChart::Kind::Line;
    }
}

// The balls by position: the six reds in ascending order, then the blue.
QStringList seriesNames()
{
    QStringList names;
    for (int p = 1; p < Positions; ++p)
        names << QStringLiteral("红%1").arg(p);
    names << QStringLiteral("蓝球");
    return names;
}

// Draw d stands at x = d − 1; its name R<d> is written under as many draws as fit.
QCategoryAxis *drawAxis(int rows)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(-0.5, std::max(rows, 1) - 0.5);
    const int every = std::max(1, (rows + 9) / 10);
    for (int row = 0; row < rows; row += every)
        axis->append(ObliqueChart::categoryName(row), row);
    axis->setGridLineVisible(false);
    return axis;
}

QValueAxis *valueAxis()
{
    auto *axis = new QValueAxis;
    axis->setRange(0, 40);
    axis->setTickCount(9);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

} // namespace

BallTrendChartWindow::BallTrendChartWindow(const HistoryCache &history, QWidget *parent)
    : QDialog(parent)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("frm3D"), QStringLiteral("历史号码走势3D跟踪显示"), true);
    m_rows = history.drawCount();
    for (int p = 1; p <= Positions; ++p) {
        const DrawSeries series = ChartSeries::position(history, p);
        m_values.append(QList<int>(series.begin() + 1, series.end()));
    }

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("MSChart1"));
    m_oblique = new ObliqueChart(m_stack);
    m_oblique->setObjectName(QStringLiteral("ObliqueChart"));
    m_oblique->setData(m_values, seriesNames());
    m_stack->addWidget(m_oblique);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    const QStringList captions = {
        QStringLiteral("3D条形(时变)"), QStringLiteral("3D折线(时变)"), QStringLiteral("3D梯形(时变)"),
        QStringLiteral("2D条形(时变)"), QStringLiteral("2D折线(时变)"), QStringLiteral("3D面积(时变)"),
        QStringLiteral("3D梯形(位变)"), QStringLiteral("3D条形(位变)"), QStringLiteral("3D折线(位变)"),
        QStringLiteral("3D面积(位变)"), QStringLiteral("2D条形(位变)"), QStringLiteral("2D折线(位变)")};
    for (int index = 0; index < Options; ++index) {
        auto *button = new QRadioButton(captions.at(index), frame);
        button->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        grid->addWidget(button, index / 6, index % 6);
        connect(button, &QRadioButton::clicked, this, [this, index] { setChartType(typeOfOption(index)); });
        m_options[std::size_t(index)] = button;
    }
    // The chart opens as a 3D line: its option shows so.
    m_options[1]->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_stack, 1);
    layout->addWidget(frame);
    setChartType(2);
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(960, 660));
}

QRadioButton *BallTrendChartWindow::option(int index) const
{
    return index >= 0 && index < Options ? m_options[std::size_t(index)] : nullptr;
}

int BallTrendChartWindow::typeOfOption(int index)
{
    return index >= 0 && index < Options ? OptionTypes[std::size_t(index)] : 2;
}

QWidget *BallTrendChartWindow::chartWidget() const
{
    return m_stack->currentWidget();
}

void BallTrendChartWindow::setChartType(int code)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_chartType = code;
    if (code == 1) {
        m_stack->setCurrentWidget(barView());
    } else if (code == 3) {
        m_stack->setCurrentWidget(lineView());
    } else {
        m_oblique->setKind(kindOf(code));
        m_stack->setCurrentWidget(m_oblique);
    }
    QGuiApplication::restoreOverrideCursor();
}

QChartView *BallTrendChartWindow::newView(QChart *chart, const QString &name)
{
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setBackgroundRoundness(0);
    auto *view = new QChartView(chart, m_stack);
    view->setObjectName(name);
    m_stack->addWidget(view);
    return view;
}

QChartView *BallTrendChartWindow::barView()
{
    if (m_bars)
        return m_bars;
    // With a bar a draw, seven bars side by side in one draw's width would be
    // thinner than a pixel and paint over each other; stacked, each ball
    // keeps a band of its own colour in every draw's bar.
    auto *series = new QStackedBarSeries;
    series->setBarWidth(1.0);
    const QStringList names = seriesNames();
    int highest = 0;
    for (int row = 0; row < m_rows; ++row) {
        int total = 0;
        for (int p = 0; p < Positions; ++p)
            total += m_values.at(p).at(row);
        highest = std::max(highest, total);
    }
    for (int p = 0; p < Positions; ++p) {
        auto *set = new QBarSet(names.at(p));
        set->setColor(ObliqueChart::seriesColour(p));
        set->setBorderColor(ObliqueChart::seriesColour(p));
        QList<qreal> values(m_values.at(p).begin(), m_values.at(p).end());
        set->append(values);
        series->append(set);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    QCategoryAxis *draws = drawAxis(m_rows);
    chart->addAxis(draws, Qt::AlignBottom);
    series->attachAxis(draws);
    auto *values = new QValueAxis;
    CountAxis::apply(values, highest);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    m_bars = newView(chart, QStringLiteral("BarChart"));
    return m_bars;
}

QChartView *BallTrendChartWindow::lineView()
{
    if (m_lines)
        return m_lines;
    auto *chart = new QChart;
    QCategoryAxis *draws = drawAxis(m_rows);
    QValueAxis *values = valueAxis();
    chart->addAxis(draws, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    const QStringList names = seriesNames();
    for (int p = 0; p < Positions; ++p) {
        auto *series = new QLineSeries;
        series->setName(names.at(p));
        series->setColor(ObliqueChart::seriesColour(p));
        QList<QPointF> points;
        points.reserve(m_rows);
        for (int row = 0; row < m_rows; ++row)
            points.append(QPointF(row, m_values.at(p).at(row)));
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(draws);
        series->attachAxis(values);
    }
    m_lines = newView(chart, QStringLiteral("LineChart"));
    return m_lines;
}
