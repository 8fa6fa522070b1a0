#pragma once

#include "board/FrequencyPicker.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The draw-range dialog of the frequency picks: all draws, an issue interval,
// or the latest draws. "确定(&K)" only hides it, so the choice and the boxes
// stay for the next pick; the close box unloads it (the owner deletes it and
// the pick counts all draws).
class DrawRangeDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the interval with the first and the last stored issue; the latest
    // draws start at 100 and "所有期数检索" is selected.
    DrawRangeDialog(qint32 firstIssue, qint32 lastIssue, QWidget *parent = nullptr);

    // The values of the three boxes, recomputed whenever one of them changes.
    qint32 XhLngMin = 0;
    qint32 XhLngMax = 0;
    qint32 XhlngQs = 0;

    DrawRange range() const;

    QRadioButton *option(int index) const { return m_options.at(std::size_t(index)); }
    QLineEdit *box(int index) const { return m_boxes.at(std::size_t(index)); }

    // The numeric value of the leading digits of a box text (empty gives 0),
    // kept within 32 bits.
    static qint32 leadingNumber(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recompute();

    std::array<QRadioButton *, 3> m_options{};
    std::array<QLineEdit *, 3> m_boxes{};
    QPushButton *m_ok = nullptr;
};
