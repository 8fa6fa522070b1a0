#include "analysis/SumTrendZoomWindow.h"

#include "analysis/ChartSeries.h"
#include "analysis/ChartSurface.h"
#include "analysis/EnlargedCharts.h"

#include <QLabel>

SumTrendZoomWindow::SumTrendZoomWindow(const HistoryCache &history, int redMax, bool allBalls, QWidget *parent)
    : ChartWindow(QStringLiteral("frmBigt"), Caption, QSize(11880, 8505), Printing::Offered, parent),
      m_height(EnlargedCharts::sumChartHeight(redMax)), m_allBalls(allBalls)
{
    m_picture = addSurface(QStringLiteral("Picture1"), QRect(0, 0, 11775, 8415));
    m_picture->setScale(EnlargedCharts::PositionWidth, m_height);
    for (int i = 0; i < LabelCount; ++i)
        m_labels[std::size_t(i)] = addValueLabel(m_picture, QStringLiteral("Label14(%1)").arg(i),
                                                 i == 0 ? QSize(405, 135) : QSize(493, 135), i == 0 ? 5.25 : 6,
                                                 QColor(0, 0, 192));
    drawChart(history);
}

QLabel *SumTrendZoomWindow::valueLabel(int index) const
{
    return index >= 0 && index < LabelCount ? m_labels[std::size_t(index)] : nullptr;
}

void SumTrendZoomWindow::drawChart(const HistoryCache &history)
{
    const DrawSeries sums =
        ChartSeries::column(history, m_allBalls ? QStringLiteral("ZnumB") : QStringLiteral("Znum")).value_or(DrawSeries{0});
    m_picture->clear();
    m_picture->draw(EnlargedCharts::sumChart(sums, m_height));
    for (const EnlargedCharts::ValueLabel &place : EnlargedCharts::sumLabels(sums, m_height)) {
        QLabel *label = m_labels[std::size_t(place.index)];
        label->setText(QString::number(place.value));
        m_picture->placeLabel(label, QPointF(place.left, place.top));
        label->show();
    }
}
