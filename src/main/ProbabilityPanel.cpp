#include "main/ProbabilityPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

ProbabilityPanel::ProbabilityPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProbabilityPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(QStringLiteral("红球出球概率"), this);
    outer->addWidget(group);
    auto *layout = new QGridLayout(group);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);

    // Two columns of 19 keep the bars readable on a laptop screen.
    constexpr int PerColumn = 19;
    for (int number = 1; number <= Numbers; ++number) {
        const int row = (number - 1) % PerColumn;
        const int column = (number - 1) / PerColumn * 2;
        auto *caption = new QLabel(QStringLiteral("%1的概率:").arg(number, 2, 10, QLatin1Char('0')), group);
        layout->addWidget(caption, row, column);

        auto *box = new QFrame(group);
        box->setObjectName(QStringLiteral("Picture2(%1)").arg(number));
        box->setFrameShape(QFrame::StyledPanel);
        box->setFrameShadow(QFrame::Sunken);
        box->setAutoFillBackground(true);
        // White while in use; a number outside the pool keeps the style's grey.
        QPalette white = box->palette();
        white.setColor(QPalette::Active, QPalette::Window, Qt::white);
        white.setColor(QPalette::Inactive, QPalette::Window, Qt::white);
        box->setPalette(white);
        box->setMinimumWidth(64);
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("Label6(%1)").arg(number));
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        auto *cover = new QVBoxLayout(box);
        cover->setContentsMargins(2, 0, 2, 0);
        cover->addWidget(label);
        box->setMinimumHeight(label->fontMetrics().height() + 2);
        box->setMaximumHeight(2 * label->fontMetrics().height());
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(box, row, column + 1);

        m_captions[std::size_t(number)] = caption;
        m_bars[std::size_t(number)] = box;
        m_labels[std::size_t(number)] = label;
    }
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
}

void ProbabilityPanel::enableUpTo(int redMax)
{
    for (int number = 1; number <= Numbers; ++number) {
        m_bars[std::size_t(number)]->setEnabled(number <= redMax);
        m_labels[std::size_t(number)]->setEnabled(number <= redMax);
        m_captions[std::size_t(number)]->setEnabled(number <= redMax);
    }
}
