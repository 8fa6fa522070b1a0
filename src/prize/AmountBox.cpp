#include "prize/AmountBox.h"

#include <QKeyEvent>

AmountBox::AmountBox(QWidget *parent) : QLineEdit(parent)
{
}

void AmountBox::showAmount(qint32 amount)
{
    m_patterned = false;
    setInputMask(QString());
    setText(QString::number(amount));
}

std::optional<qint32> AmountBox::amount() const
{
    const QString digits = text();
    if (digits.isEmpty() || (m_patterned && digits.size() != Places))
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint32 value = digits.toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

void AmountBox::switchToPlaces()
{
    // The places start empty: the player types the whole amount anew.
    m_patterned = true;
    clear();
    setInputMask(QStringLiteral("9999999;_"));
    setCursorPosition(0);
}

void AmountBox::keyPressEvent(QKeyEvent *event)
{
    // Keys that edit (they carry text, Backspace too); moving the cursor does not switch.
    if (!m_patterned && !event->text().isEmpty())
        switchToPlaces();
    QLineEdit::keyPressEvent(event);
}
