#include "platform/CachedScrollBar.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The painting engine hands a fill of more than about a hundred lines to its
// pool of threads; a band of this many lines it fills itself.
constexpr int BandHeight = 48;

} // namespace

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
        // As the bar paints itself with no part hovered or pressed, in bands
        // short enough that the engine fills them on this thread.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        QPainter picture(&m_picture);
        picture.setCompositionMode(QPainter::CompositionMode_Source);
        QImage band(QSize(look.size.width(), BandHeight) * look.pixelRatio, QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(look.pixelRatio);
        for (int top = 0; top < look.size.height(); top += BandHeight) {
            band.fill(Qt::transparent);
            {
                QPainter painter(&band);
                painter.translate(0, -top);
                style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            }
            picture.drawImage(QPoint(0, top), band);
        }
        m_look = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
