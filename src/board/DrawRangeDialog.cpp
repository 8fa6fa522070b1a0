/*
 * Lets the user choose which draws a frequency pick counts, through three radio buttons and three
 * number boxes. Each edit of a box runs recompute(), which parses the texts into the public
 * integers, and range() pairs those integers with the mode of the checked button. Input is held to
 * digits in two places: the event filter refuses keys before a box sees them, and the validator
 * covers text that arrives without typing.
 */
#include "board/DrawRangeDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

DrawRangeDialog::DrawRangeDialog(qint32 firstIssue, qint32 lastIssue, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmXhfw"));
    setWindowTitle(QStringLiteral("frmXhfw"));
    setModal(true);

    auto *frame = new QGroupBox(QStringLiteral("高/低频选号范围设定"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    const QStringList captions = {QStringLiteral("所有期数检索"), QStringLiteral("指定区间检索"),
                                  QStringLiteral("指定期数检索")};
    // A box's index is not its row: option 1 uses boxes 0 and 1 as the ends of its interval,
    // option 2 uses box 2, and option 0 has none. So the boxes are only created here and placed in
    // rows 1 and 2 after the loop.
    for (int index = 0; index < 3; ++index) {
        auto *option = new QRadioButton(captions.at(index), frame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        grid->addWidget(option, index, 0);
        m_options[std::size_t(index)] = option;

        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
        box->setMaxLength(10);
        // Pasted text obeys the same rule as typed text: digits only.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("8888888888")) + 12);
        box->installEventFilter(this);
        m_boxes[std::size_t(index)] = box;
    }
    auto *interval = new QHBoxLayout;
    interval->addWidget(m_boxes[0]);
    interval->addWidget(caption(QStringLiteral("Label1"), QStringLiteral("到"), frame));
    interval->addWidget(m_boxes[1]);
    interval->addStretch();
    grid->addLayout(interval, 1, 1);
    auto *latest = new QHBoxLayout;
    latest->addWidget(caption(QStringLiteral("Label2"), QStringLiteral("前"), frame));
    latest->addWidget(m_boxes[2]);
    latest->addWidget(caption(QStringLiteral("Label3"), QStringLiteral("期"), frame));
    latest->addStretch();
    grid->addLayout(latest, 2, 1);

    m_ok = new QPushButton(QStringLiteral("确定(&K)"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    // Connected only once all three boxes exist, because recompute() reads every box whichever one
    // changed. While the first text is set, the boxes still empty count as 0.
    for (QLineEdit *box : m_boxes)
        connect(box, &QLineEdit::textChanged, this, &DrawRangeDialog::recompute);
    m_boxes[0]->setText(QString::number(firstIssue));
    m_boxes[1]->setText(QString::number(lastIssue));
    m_boxes[2]->setText(QStringLiteral("100"));
    m_options[0]->setChecked(true);
    recompute();
}

// Stops at the first character that is not 0 to 9, so "12a3" gives 12.
qint32 DrawRangeDialog::leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
        // "2147483648" reaches 214748364, then 2147483648 with its last digit, and returns
        // 2147483647.
        if (value > std::numeric_limits<qint32>::max())
            return std::numeric_limits<qint32>::max();
    }
    return qint32(value);
}

void DrawRangeDialog::recompute()
{
    XhLngMin = leadingNumber(m_boxes[0]->text());
    XhLngMax = leadingNumber(m_boxes[1]->text());
    XhlngQs = leadingNumber(m_boxes[2]->text());
}

// With option 0 checked the mode keeps the default of DrawRange. All three numbers are filled in
// whatever the mode, so a reader must go by the mode to know which apply.
DrawRange DrawRangeDialog::range() const
{
    DrawRange range;
    if (m_options[1]->isChecked())
        range.mode = DrawRange::Mode::IssueInterval;
    else if (m_options[2]->isChecked())
        range.mode = DrawRange::Mode::LatestDraws;
    range.firstIssue = XhLngMin;
    range.lastIssue = XhLngMax;
    range.latestDraws = XhlngQs;
    return range;
}

bool DrawRangeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Typed characters other than digits, Backspace among them, are refused
        // with a beep; keys that type nothing (arrows, Delete, Tab) pass.
        const bool typesCharacter = !text.isEmpty() && (text.at(0).isPrint() || key->key() == Qt::Key_Backspace);
        const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
        // Ctrl combinations pass so that shortcuts such as paste still reach the box. Enter passes
        // too, since its text is a control character and not printable, and can trigger the
        // default button.
        if (typesCharacter && !digit && !(key->modifiers() & Qt::ControlModifier)) {
            QApplication::beep();
            // Returning true ends the event here, so the box never receives the refused key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
