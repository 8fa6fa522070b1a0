#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints cells of plain text as the standard delegate does, but lays out each
// text once: the standard one shapes every cell's text afresh at every paint,
// which is most of the cost of repainting a page of a grid of numbers after
// each step. The background, selection and focus come from the style as
// before; only the text is drawn from the cache of laid-out texts. A text
// that does not fit its cell (to be elided or wrapped), a text of several
// lines and a cell with a check box or an icon go to the standard delegate.
class PlainTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    // A page of a grid shows a few hundred distinct texts; the cache is
    // emptied when it grows past this (the idx column alone can show
    // millions over a session).
    static constexpr qsizetype CacheLimit = 4096;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font;
};
