#include "platform/PlainTextDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

const QStaticText &PlainTextDelegate::laidOut(const QString &text, const QFont &font) const
{
    if (font != m_font || m_texts.size() >= CacheLimit) {
        m_texts.clear();
        m_font = font;
    }
    auto found = m_texts.find(text);
    if (found == m_texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = m_texts.insert(text, laid);
    }
    return *found;
}

void PlainTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Wrapping (a table view's default) changes nothing for a line that fits.
    constexpr auto Standard = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // The selected and current cells (a handful on a page) keep the standard
    // drawing of their highlighted text.
    constexpr auto StandardStates = QStyle::State_Editing | QStyle::State_Selected | QStyle::State_HasFocus;
    if (opt.text.isEmpty() || (opt.features & Standard) || (opt.state & StandardStates)
        || opt.text.contains(QLatin1Char('\n'))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The text's room: the cell less the style's margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = textRect.adjusted(margin, 0, -margin, 0);
    const QStaticText &text = laidOut(opt.text, opt.font);
    const QSizeF size = text.size();
    if (size.width() > room.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // A plain cell has nothing but its text to draw: no background of its
    // own, no highlight, no focus frame. Any other goes through the style.
    const bool plain = opt.backgroundBrush.style() == Qt::NoBrush
        && !(opt.features & QStyleOptionViewItem::Alternate) && !(opt.state & QStyle::State_MouseOver);
    if (!plain) {
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    // Where the standard delegate puts it: a line as wide as the room, placed
    // by the cell's alignment, the text aligned within that line.
    const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    const QRect line = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                           QSize(room.width(), int(size.height())), room);
    qreal x = line.x();
    if (alignment & Qt::AlignHCenter)
        x += (room.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x += room.width() - size.width();

    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, QPalette::Text));
    painter->drawStaticText(QPointF(x, line.y()), text);
    painter->restore();
}
