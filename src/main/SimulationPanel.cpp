#include "main/SimulationPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *simulationButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The simulation enables them once a selection can be simulated.
    button->setEnabled(false);
    return button;
}

QLabel *slotLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(label->font());
    label->setMinimumSize(metrics.horizontalAdvance(QStringLiteral("88")) + 8, metrics.height() + 6);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return label;
}

QPixmap legendLine(const QColor &colour)
{
    QPixmap line(24, 10);
    line.fill(Qt::transparent);
    QPainter painter(&line);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(1, 5, 23, 5);
    return line;
}

} // namespace

SimulationPanel::SimulationPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SimulationPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(QStringLiteral("摇奖分析"), this);
    group->setObjectName(QStringLiteral("SimulationGroup"));
    outer->addWidget(group);
    auto *layout = new QVBoxLayout(group);

    auto *buttons = new QHBoxLayout;
    m_start = simulationButton(QStringLiteral("ComSta"), QStringLiteral("开始(&S)"), group);
    m_pause = simulationButton(QStringLiteral("ComSpd"), QStringLiteral("暂停(&P)"), group);
    m_reset = simulationButton(QStringLiteral("ComRst"), QStringLiteral("重置(&Z)"), group);
    buttons->addWidget(m_start);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    layout->addLayout(buttons);

    layout->addWidget(buildNumberRow(QStringLiteral("红球机选:"), QStringLiteral("Label1")));
    layout->addWidget(buildNumberRow(QStringLiteral("红球预测:"), QStringLiteral("Label2")));

    auto *chartRow = new QHBoxLayout;
    m_trend = new QFrame(group);
    m_trend->setObjectName(QStringLiteral("Picture3"));
    m_trend->setFrameShape(QFrame::StyledPanel);
    m_trend->setFrameShadow(QFrame::Sunken);
    m_trend->setAutoFillBackground(true);
    QPalette white = m_trend->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_trend->setPalette(white);
    m_trend->setMinimumHeight(120);
    m_trend->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    chartRow->addWidget(m_trend, 1);
    chartRow->addWidget(buildLegend());
    chartRow->addWidget(buildSidePanel());
    layout->addLayout(chartRow, 1);
}

QWidget *SimulationPanel::buildNumberRow(const QString &caption, const QString &labelName)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(caption, row));
    for (int index = 0; index < Slots; ++index)
        layout->addWidget(slotLabel(QStringLiteral("%1(%2)").arg(labelName).arg(index), row));
    return row;
}

QColor SimulationPanel::trendColour(int position)
{
    static const std::array<QColor, 7> palette = {QColor(0, 0, 0),     QColor(0, 0, 255),   QColor(0, 255, 255),
                                                  QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 0, 255),
                                                  QColor(255, 0, 0)};
    return palette[std::size_t(((position % 7) + 7) % 7)];
}

QWidget *SimulationPanel::buildLegend()
{
    auto *legend = new QWidget(this);
    auto *layout = new QGridLayout(legend);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setVerticalSpacing(1);
    for (int position = 0; position < 7; ++position) {
        auto *line = new QLabel(legend);
        line->setPixmap(legendLine(trendColour(position)));
        layout->addWidget(line, position, 0);
        layout->addWidget(new QLabel(QStringLiteral("%1位走势").arg(position + 1), legend), position, 1);
    }
    layout->setRowStretch(7, 1);
    return legend;
}

QWidget *SimulationPanel::buildSidePanel()
{
    m_side = new QFrame(this);
    m_side->setObjectName(QStringLiteral("Picture4"));
    m_side->setFrameShape(QFrame::StyledPanel);
    m_side->setFrameShadow(QFrame::Sunken);
    m_side->setMouseTracking(true);
    auto *layout = new QVBoxLayout(m_side);
    m_countCaption = new QLabel(QStringLiteral("次数"), m_side);
    m_countCaption->setObjectName(QStringLiteral("Label10"));
    m_countCaption->setAlignment(Qt::AlignCenter);
    m_countCaption->setMouseTracking(true);
    auto *count = new QLabel(QStringLiteral("0"), m_side);
    count->setObjectName(QStringLiteral("Label11"));
    count->setAlignment(Qt::AlignCenter);
    count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("888888")));
    layout->addWidget(m_countCaption);
    layout->addWidget(count);
    layout->addStretch();
    return m_side;
}
