#include "analysis/ParameterDistributionWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/CountAxis.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

ParameterDistributionWindow::ParameterDistributionWindow(const HistoryCache &history, const QString &chartField, QWidget *parent)
    : QDialog(parent), m_history(history), m_field(chartField)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("frm3Dtj"), QStringLiteral("参数分布统计分析条形图"), true);
    auto *chart = new QChart;
    chart->legend()->setVisible(false);
    chart->setBackgroundRoundness(0);
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("MSChart1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(800, 560));
}

bool ParameterDistributionWindow::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        showParameter(m_field);
    return handled;
}

void ParameterDistributionWindow::showParameter(const QString &field)
{
    ++m_fillings;
    m_distribution = ValueDistribution::of(m_history, field).value_or(ValueDistribution{});
    QChart *chart = m_view->chart();
    chart->removeAllSeries();
    const QList<QAbstractAxis *> axes = chart->axes();
    for (QAbstractAxis *axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }

    m_series = new QBarSeries;
    int highest = 0;
    for (int column = 0; column < m_distribution.columns(); ++column) {
        auto *set = new QBarSet(m_distribution.columnLabels.value(column));
        for (int count : m_distribution.counts.at(column)) {
            *set << count;
            highest = std::max(highest, count);
        }
        m_series->append(set);
    }
    chart->addSeries(m_series);
    // Bar r stands at x = r under its value; with many values every few of
    // them is named, so that each name stays readable.
    auto *categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categories->setRange(-0.5, std::max(m_distribution.rows(), 1) - 0.5);
    categories->setGridLineVisible(false);
    const int every = std::max(1, (m_distribution.rows() + 14) / 15);
    for (int row = 0; row < m_distribution.rows(); row += every)
        categories->append(m_distribution.rowLabels.at(row), row);
    chart->addAxis(categories, Qt::AlignBottom);
    m_series->attachAxis(categories);
    auto *values = new QValueAxis;
    CountAxis::apply(values, highest);
    chart->addAxis(values, Qt::AlignLeft);
    m_series->attachAxis(values);
    // Several series side by side need their names; one needs none.
    chart->legend()->setVisible(m_distribution.columns() > 1);
    chart->legend()->setAlignment(Qt::AlignRight);
}
