#include "analysis/ProbabilityPieWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/ValueDistribution.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPieSeries>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

ProbabilityPieWindow::ProbabilityPieWindow(const QList<int> &appearances, int redMax, int pieMode, QWidget *parent)
    : QDialog(parent)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("firCir"), QStringLiteral("历史号码概率饼形图"), true);
    m_slices = pieMode == -1 ? PieShares::perNumber(appearances, redMax) : PieShares::perRange(appearances);

    m_series = new QPieSeries;
    const int slices = int(m_slices.size());
    const QStringList names = pieMode == -1 ? PieShares::numberNames(slices) : PieShares::rangeNames(redMax);
    for (int column = 0; column < slices; ++column) {
        QPieSlice *slice = m_series->append(names.value(column), m_slices.at(column));
        // Neighbouring slices in clearly different colours, around the colour wheel.
        slice->setColor(QColor::fromHsv((column * 360 / std::max(slices, 1) + (column % 2) * 180) % 360, 200, 230));
        slice->setBorderColor(Qt::white);
    }
    auto *chart = new QChart;
    chart->addSeries(m_series);
    // The chart's own legend runs out of room with one slice a number; the
    // legend beside it sets its names in columns instead.
    chart->legend()->setVisible(false);
    chart->setBackgroundRoundness(0);

    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("MSChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_legend = buildLegend();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_legend);
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(760, 540));
}

QWidget *ProbabilityPieWindow::buildLegend()
{
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("Legend"));
    legend->setAutoFillBackground(true);
    QPalette palette = legend->palette();
    palette.setColor(QPalette::Window, Qt::white);
    legend->setPalette(palette);
    auto *grid = new QGridLayout(legend);
    grid->setContentsMargins(8, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    constexpr int PerColumn = 20;
    const QList<QPieSlice *> slices = m_series->slices();
    for (int i = 0; i < slices.size(); ++i) {
        auto *swatch = new QLabel(legend);
        swatch->setFixedSize(10, 10);
        swatch->setAutoFillBackground(true);
        QPalette colour = swatch->palette();
        colour.setColor(QPalette::Window, slices.at(i)->color());
        swatch->setPalette(colour);
        auto *name = new QLabel(slices.at(i)->label(), legend);
        name->setObjectName(QStringLiteral("LegendEntry"));
        grid->addWidget(swatch, i % PerColumn, 2 * (i / PerColumn));
        grid->addWidget(name, i % PerColumn, 2 * (i / PerColumn) + 1);
    }
    grid->setRowStretch(PerColumn, 1);
    return legend;
}
