/*
 * Feeds the print files from the grid model, so they get the rows on view in the same order.
 * Reading the rows in sequence suits the model's tableRow(), which steps from one survivor to the
 * next.
 */
#include "workbench/SurvivorRowSource.h"

#include "workbench/SurvivorGridModel.h"

qint64 SurvivorRowSource::rowCount() const
{
    return m_model.table() ? m_model.shownCount() : 0;
}

CombinationRowSource::Row SurvivorRowSource::row(qint64 index) const
{
    Row numbers{};
    const std::shared_ptr<const CombinationTable> table = m_model.table();
    const qint64 tableRow = m_model.tableRow(int(index));
    if (!table || tableRow < 0)
        return numbers;
    // Limited by both the ball set and the array; the places left over keep their 0, as does the
    // whole row when the index is outside the grid.
    const int figs = std::min<int>(table->ballSet().figCount(), int(numbers.size()));
    for (int fig = 1; fig <= figs; ++fig)
        numbers[size_t(fig - 1)] = table->fig(tableRow, fig);
    return numbers;
}
