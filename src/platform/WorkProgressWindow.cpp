/*
 * Reports the progress of long work as a line of text above a bar. The total given at construction
 * picks the mode: above 0 the bar runs over a fixed number of steps, otherwise its range is 0 to
 * 0, which Qt draws as a moving bar. Each setDone call refreshes text and bar together.
 */
#include "platform/WorkProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The bar counts in thousandths, so that totals past the bar's int range fit.
constexpr int BarSteps = 1000;

} // namespace

WorkProgressWindow::WorkProgressWindow(QWidget *parent, const QString &title, const QString &caption, qint64 total)
    : QDialog(parent), m_caption(caption), m_total(std::max<qint64>(total, 0))
{
    setObjectName(QStringLiteral("WorkProgress"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblProgress"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("barProgress"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, m_total > 0 ? BarSteps : 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setMinimumWidth(360);
    setDone(0);
}

void WorkProgressWindow::setDone(qint64 rows)
{
    m_done = rows;
    m_text->setText(text());
    // Multiplying before dividing keeps the fraction: 50 of 200 rows give 50 * 1000 / 200 = 250.
    // The clamp holds a count past the total at 1000.
    if (m_total > 0)
        m_bar->setValue(int(std::clamp<qint64>(rows * BarSteps / m_total, 0, BarSteps)));
}

QString WorkProgressWindow::text() const
{
    if (m_total <= 0)
        return m_caption;
    return QStringLiteral("%1（已完成%2行，共%3行）").arg(m_caption).arg(m_done).arg(m_total);
}
