#include "main/DrawEntryBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

DrawEntryBox::DrawEntryBox(QWidget *parent) : MaskedEdit(parent)
{
    setDigitPlaces(QStringLiteral("##"));
    setAlignment(Qt::AlignCenter);
}

void DrawEntryBox::setDigitPlaces(const QString &mask)
{
    if (mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    // Each place of the mask takes one digit or stays empty, shown as the prompt.
    QString places;
    places.fill(u'9', mask.size());
    setInputMask(places + QLatin1Char(';') + Prompt);
}

QString DrawEntryBox::places() const
{
    return displayText();
}

void DrawEntryBox::empty()
{
    setDigitPlaces(QString());
    setText(QString());
    setDigitPlaces(QStringLiteral("99"));
}

void DrawEntryBox::focusInEvent(QFocusEvent *event)
{
    MaskedEdit::focusInEvent(event);
    // Typing starts at the first place and writes over what is there.
    setCursorPosition(0);
}

void DrawEntryBox::mousePressEvent(QMouseEvent *event)
{
    MaskedEdit::mousePressEvent(event);
    // A click on the second place of an empty box would make "03" into "_0"
    // and shift every later digit into the next box.
    if (event->button() == Qt::LeftButton) {
        deselect();
        setCursorPosition(0);
    }
}

void DrawEntryBox::mouseReleaseEvent(QMouseEvent *event)
{
    MaskedEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        deselect();
        setCursorPosition(0);
    }
}

void DrawEntryBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9';
    if (digit && !inputMask().isEmpty() && !hasEmptyPlace()) {
        // A full box takes a new number: the digit is its first place, the
        // second waits, and one change is announced, never an empty box.
        setText(typed);
        setCursorPosition(1);
        event->accept();
        return;
    }
    MaskedEdit::keyPressEvent(event);
}
