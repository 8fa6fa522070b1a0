#include "analysis/ProbabilityBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

ProbabilityBar::ProbabilityBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProbabilityBar::setFill(double share)
{
    m_fill = std::clamp(share, 0.0, 1.0);
    update();
}

void ProbabilityBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A bar of a number outside the pool is flat in the window's colour: unused.
    painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Button : QPalette::Window));
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int width = int(inside.width() * m_fill + 0.5);
    if (width > 0)
        painter.fillRect(QRect(inside.topLeft(), QSize(width, inside.height())), QColor(0, 0, 255));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}
