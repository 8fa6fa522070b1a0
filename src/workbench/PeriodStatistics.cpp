/*
 * Turns a pick in a period list into a start index in the draw history and has the panel refill
 * the boxes of the matching rows from there. The panel and the history are only referred to, so
 * both must outlive this object.
 */
#include "workbench/PeriodStatistics.h"

#include "data/HistoryCache.h"
#include "workbench/FilterPanel.h"

#include <QComboBox>

#include <limits>

PeriodStatistics::PeriodStatistics(FilterPanel *panel, const HistoryCache &history, QObject *parent)
    : QObject(parent), m_panel(panel), m_history(history)
{
    setObjectName(QStringLiteral("PeriodStatistics"));
    for (int k = 0; k < panel->registry().periodListCount(); ++k)
        if (QComboBox *list = panel->periodList(k))
            // A pick, also of the entry shown; filling the list picks nothing.
            connect(list, &QComboBox::activated, this, [this, k] { pick(k); });
}

// With 3000 draws a window of 50 starts at 2950; with 30 draws it starts at -20. The subtraction
// is done in 64 bits so that it cannot overflow before the range test.
std::optional<int> PeriodStatistics::startIndex(int drawCount, int windowLength)
{
    if (windowLength == 0)
        return 0;
    const qint64 start = qint64(drawCount) - windowLength;
    if (start < std::numeric_limits<int16_t>::min() || start > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int(start);
}

void PeriodStatistics::pick(int k)
{
    const QComboBox *list = m_panel->periodList(k);
    if (!list || list->currentIndex() < 0)
        return;
    // The window length is the entry's data, not its caption; an entry without a number there
    // changes nothing.
    bool isNumber = false;
    const int windowLength = list->currentData().toInt(&isNumber);
    if (!isNumber)
        return;
    const std::optional<int> idxFrom = startIndex(m_history.drawCount(), windowLength);
    if (!idxFrom)
        return;
    // The mode is read once, for every row of an all-parameter pick alike.
    const bool listMode = m_panel->listMode();
    // No row has 20 as its own list, so the two conditions never compete.
    for (const ParameterRow &row : m_panel->registry().rows())
        if (k == ParameterRegistry::AllParametersPeriodList || row.periodList == k)
            fill(row, *idxFrom, listMode);
}

void PeriodStatistics::fill(const ParameterRow &row, int idxFrom, bool listMode)
{
    if (listMode)
        m_panel->fillFrequentValues(row, m_history, idxFrom);
    else
        m_panel->fillRange(row, m_history, idxFrom);
}
