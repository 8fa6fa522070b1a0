/*
 * Turns one filter's parameter into a sheet column, by one of two paths. A constructed column
 * computes values straight from packed tickets and leaves the table alone. The static write()
 * builds such a column itself, fills the table's canshu with it, then sends the title and the
 * survivors' values to a sink cell by cell.
 */
#include "workbench/filters/ExportParameterColumn.h"

#include "platform/SpreadsheetSink.h"
#include "workbench/CombinationTable.h"

#include <algorithm>
#include <vector>

bool SpreadsheetCellSink::writeText(int row, int column, const QString &text)
{
    return m_sink.writeText(row, column, text);
}

bool SpreadsheetCellSink::writeNumber(int row, int column, double value)
{
    return m_sink.writeNumber(row, column, value);
}

QString SpreadsheetCellSink::errorText() const
{
    return m_sink.errorText();
}

std::vector<qint64> ExportParameterColumn::survivorsInIdxOrder(const CombinationTable &table)
{
    std::vector<qint64> rows;
    rows.reserve(size_t(table.survivorCount()));
    // A set bit means the row is out, so the clear bits are the survivors.
    const CombinationBits &out = table.unslt();
    for (qint64 row = 0; row < table.rowCount(); ++row)
        if (!out.test(row))
            rows.push_back(row);
    // Rows were gathered in table order, so the sort is needed only when idx does not already rise
    // with the row.
    const auto byIdx = [&table](qint64 a, qint64 b) { return table.idx(a) < table.idx(b); };
    if (!std::is_sorted(rows.begin(), rows.end(), byIdx))
        std::stable_sort(rows.begin(), rows.end(), byIdx);
    return rows;
}

ExportParameterColumn::ExportParameterColumn(const FilterEntry &entry, const FilterContext &context)
    : m_entry(&entry), m_context(context), m_title(entry.columnTitleFor(context.ballSet))
{
    // The hook fills this column's own copy of the context, and it must run before compute(),
    // which only reads that copy.
    if (entry.hooks.prepareContext)
        entry.hooks.prepareContext(m_context);
}

void ExportParameterColumn::compute(const uint64_t *packed, qint64 count, int32_t *values) const
{
    const ParameterFunction function = m_entry->compute;
    for (qint64 i = 0; i < count; ++i)
        values[i] = function(packed[i], m_context);
}

ExportParameterColumn::Result ExportParameterColumn::write(CombinationTable &table, const FilterEntry &entry,
                                                           const FilterContext &inputContext, ExportCellSink &sink,
                                                           int lastColumn)
{
    Result result;
    result.column = lastColumn + 1;
    if (!entry.compute) {
        result.error = QStringLiteral("no parameter for ") + entry.columnTitleFor(table.ballSet());
        return result;
    }
    // The table's ball set replaces the caller's, so values and title follow the table being
    // written.
    FilterContext context = inputContext;
    context.ballSet = table.ballSet();
    const ExportParameterColumn column(entry, context);
    int32_t *canshu = table.writableCanshu().overwriteAll();
    column.compute(table.packedData(), table.rowCount(), canshu);

    if (!sink.writeText(0, result.column, entry.columnTitleFor(table.ballSet()))) {
        result.error = sink.errorText();
        return result;
    }
    int sheetRow = 0;
    // canshu is indexed by table row, not sheet row: with survivors 4 and 9, canshu[4] goes to
    // sheet row 1 and canshu[9] to sheet row 2.
    for (qint64 row : survivorsInIdxOrder(table)) {
        ++sheetRow;
        if (!sink.writeNumber(sheetRow, result.column, canshu[row])) {
            result.error = sink.errorText();
            return result;
        }
        ++result.values;
    }
    result.ok = true;
    return result;
}
