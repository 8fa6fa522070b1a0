#include "main/NumberBoardPanel.h"

#include "platform/LaterFeature.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A list of ticked numbers: a sunken strip of two lines that keeps its size
// whatever it lists. It takes the width the board gives it and wraps a long
// list, so ticking every number moves neither the board's edge nor its buttons.
QLabel *listLabel(const QString &name, QWidget *parent)
{
    QLabel *label = namedLabel(name, QString(), parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFixedHeight(2 * label->fontMetrics().lineSpacing() + 6);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" 30 31 32 33 ")));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

QLabel *countLabel(const QString &name, QWidget *parent)
{
    QLabel *label = namedLabel(name, QStringLiteral("0"), parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 10);
    return label;
}

QPushButton *bulkButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    LaterFeature::mark(button);
    return button;
}

} // namespace

NumberBoardPanel::NumberBoardPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NumberBoard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildRedBoard());
    layout->addWidget(buildBlueBoard());
}

QCheckBox *NumberBoardPanel::numberBox(const QString &name, int number, const QColor &colour)
{
    auto *box = new QCheckBox(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')), this);
    box->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(number));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    box->setPalette(palette);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

QWidget *NumberBoardPanel::buildRedBoard()
{
    auto *group = new QGroupBox(QStringLiteral("红球选号"), this);
    group->setObjectName(QStringLiteral("RedBoard"));
    auto *layout = new QVBoxLayout(group);

    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(4);
    boxes->setVerticalSpacing(2);
    constexpr int PerRow = 10;
    for (int number = 1; number <= RedNumbers; ++number) {
        m_red[std::size_t(number)] = numberBox(QStringLiteral("Command1"), number, Red);
        boxes->addWidget(m_red[std::size_t(number)], (number - 1) / PerRow, (number - 1) % PerRow);
    }
    layout->addLayout(boxes);

    auto *lists = new QGridLayout;
    lists->addWidget(namedLabel(QStringLiteral("Label9(1)"), QStringLiteral("拖:"), group), 0, 0);
    lists->addWidget(listLabel(QStringLiteral("Label100"), group), 0, 1);
    lists->addWidget(countLabel(QStringLiteral("Label5"), group), 0, 2);
    lists->addWidget(namedLabel(QStringLiteral("Label9(2)"), QStringLiteral("胆:"), group), 1, 0);
    lists->addWidget(listLabel(QStringLiteral("Label8"), group), 1, 1);
    lists->addWidget(countLabel(QStringLiteral("Label19"), group), 1, 2);
    lists->setColumnStretch(1, 1);
    layout->addLayout(lists);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bulkButton(QStringLiteral("Command41"), QStringLiteral("全选(&C)"), group));
    buttons->addWidget(bulkButton(QStringLiteral("Command42"), QStringLiteral("反选(&F)"), group));
    buttons->addWidget(bulkButton(QStringLiteral("Command45"), QStringLiteral("重选(&R)"), group));
    layout->addLayout(buttons);
    return group;
}

QWidget *NumberBoardPanel::buildBlueBoard()
{
    auto *group = new QGroupBox(QStringLiteral("蓝球选号"), this);
    group->setObjectName(QStringLiteral("BlueBoard"));
    auto *layout = new QVBoxLayout(group);

    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(4);
    boxes->setVerticalSpacing(2);
    constexpr int PerRow = 10;
    for (int number = 1; number <= BlueNumbers; ++number) {
        m_blue[std::size_t(number)] = numberBox(QStringLiteral("Command2"), number, Blue);
        boxes->addWidget(m_blue[std::size_t(number)], (number - 1) / PerRow, (number - 1) % PerRow);
    }
    layout->addLayout(boxes);

    auto *row = new QHBoxLayout;
    row->addWidget(namedLabel(QStringLiteral("BlueListCaption"), QStringLiteral("蓝:"), group));
    row->addWidget(listLabel(QStringLiteral("Label3"), group), 1);
    row->addWidget(countLabel(QStringLiteral("Label15"), group));
    row->addSpacing(12);
    row->addWidget(bulkButton(QStringLiteral("Command141"), QStringLiteral("全选(&G)"), group));
    row->addWidget(bulkButton(QStringLiteral("Command142"), QStringLiteral("反选(&N)"), group));
    row->addWidget(bulkButton(QStringLiteral("Command145"), QStringLiteral("重选(&K)"), group));
    layout->addLayout(row);
    return group;
}

void NumberBoardPanel::enablePools(int redMax, int blueMax)
{
    for (int number = 1; number <= RedNumbers; ++number)
        m_red[std::size_t(number)]->setEnabled(number <= redMax);
    for (int number = 1; number <= BlueNumbers; ++number)
        m_blue[std::size_t(number)]->setEnabled(number <= blueMax);
}
