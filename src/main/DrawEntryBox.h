#pragma once

#include "platform/MaskedEdit.h"

// One of the seven entry boxes of the newest draw: two digit places that show
// the prompt character "_" while empty. The player types over the places; a
// place left empty stays "_", so "4_" and "_4" can be told from "04".
// Wherever the player clicks into the box, typing starts at its first place,
// as after Tab; a digit typed into a full box starts the number anew.
class DrawEntryBox : public MaskedEdit
{
    Q_OBJECT

public:
    static constexpr QChar Prompt = u'_';

    explicit DrawEntryBox(QWidget *parent = nullptr);

    // "##" or "99": two digit places; an empty mask frees the box.
    void setDigitPlaces(const QString &mask);
    // Both places, "_" where nothing was typed.
    QString places() const;
    bool hasEmptyPlace() const { return places().contains(Prompt); }
    // The typed number; only meaningful when no place is empty.
    int number() const { return text().toInt(); }
    // Mask cleared, text emptied, mask set again: "__".
    void empty();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
