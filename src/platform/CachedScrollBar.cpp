#include "platform/CachedScrollBar.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void CachedScrollBar::installOn(QAbstractScrollArea *area)
{
    area->setVerticalScrollBar(new CachedScrollBar(Qt::Vertical));
    area->setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
}

CachedScrollBar::Look CachedScrollBar::currentLook() const
{
    Look look;
    look.size = size();
    look.pixelRatio = devicePixelRatioF();
    look.minimum = minimum();
    look.maximum = maximum();
    look.position = sliderPosition();
    look.pageStep = pageStep();
    look.singleStep = singleStep();
    look.orientation = orientation();
    look.direction = layoutDirection();
    look.inverted = invertedAppearance();
    look.enabled = isEnabled();
    look.active = isActiveWindow();
    look.focused = hasFocus();
    look.palette = palette().cacheKey();
    look.style = style();
    return look;
}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    const Look look = currentLook();
    if (m_picture.isNull() || !(look == m_look)) {
        m_picture = QPixmap(look.size * look.pixelRatio);
        m_picture.setDevicePixelRatio(look.pixelRatio);
        m_picture.fill(Qt::transparent);
        // As the bar paints itself with no part hovered or pressed.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        QPainter painter(&m_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        m_look = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
