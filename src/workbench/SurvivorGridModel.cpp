/*
 * Maps grid rows to rows of a combination table and serves their cells to a Qt view. refresh()
 * copies the marks and builds from them either survivor counts per block or, for the numbers order
 * and the idx window, an explicit row list; tableRow() then answers each lookup from whichever was
 * built. Cell contents come from the live table, while the choice of rows stays with the copied
 * marks until the next refresh. The optional columns follow the numbers in a fixed order: mark,
 * parameter, reason.
 */
#include "workbench/SurvivorGridModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <bit>
#include <limits>

namespace {

// The n-th (from 0) zero bit of a word whose zero bits number more than n.
int nthZero(uint64_t word, qint64 n)
{
    // Each step clears the lowest set bit. For a word ending in 0101 the zero bits are 1, 3, 4 and
    // up; with n = 1, bit 1 is dropped and 3 is returned.
    uint64_t zeros = ~word;
    for (qint64 i = 0; i < n; ++i)
        zeros &= zeros - 1;
    return std::countr_zero(zeros);
}

} // namespace

SurvivorGridModel::SurvivorGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void SurvivorGridModel::setTable(std::shared_ptr<const CombinationTable> table)
{
    m_table = std::move(table);
    // Headers are set before refresh(), whose reset makes the view read them again. Custom texts
    // outlast a change of table.
    if (!m_customHeaders)
        m_headers = m_table ? refreshHeaders(m_table->ballSet()) : QStringList();
    refresh();
}

QStringList SurvivorGridModel::refreshHeaders(CombinationBallSet ballSet)
{
    QStringList headers{QStringLiteral("号码索引")};
    for (int fig = 1; fig <= ballSet.redCount; ++fig)
        headers << (ballSet.hasBlue ? QStringLiteral("%1位").arg(fig) : QStringLiteral("红%1位").arg(fig));
    if (ballSet.hasBlue)
        headers << QStringLiteral("蓝球");
    return headers;
}

void SurvivorGridModel::setRowChoice(RowChoice choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    refresh();
}

void SurvivorGridModel::setOrder(Order order)
{
    if (order == m_order)
        return;
    m_order = order;
    refresh();
}

void SurvivorGridModel::setParameterColumn(bool shown, const QString &title)
{
    // Only the columns change: the row index is not rebuilt, so rows marked since the last refresh
    // stay on view.
    beginResetModel();
    m_parameterShown = shown;
    m_parameterTitle = title;
    endResetModel();
}

void SurvivorGridModel::setReasonColumn(bool shown, const QString &title)
{
    beginResetModel();
    m_reasonShown = shown;
    m_reasonTitle = title;
    endResetModel();
}

void SurvivorGridModel::setMarkColumn(bool shown)
{
    if (shown == m_markShown)
        return;
    beginResetModel();
    m_markShown = shown;
    endResetModel();
}

void SurvivorGridModel::setHeaderTexts(const QStringList &texts)
{
    m_customHeaders = !texts.isEmpty();
    m_headers = m_customHeaders || !m_table ? texts : refreshHeaders(m_table->ballSet());
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void SurvivorGridModel::refresh()
{
    beginResetModel();
    rebuildIndex();
    endResetModel();
}

void SurvivorGridModel::marksChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Only notes the bounds. refresh() must follow before any row is read, because tableRow() goes to
// the listed rows as soon as m_windowed is set; the same holds after clearIdxWindow(), when the
// block counts are needed again.
void SurvivorGridModel::setIdxWindow(qint64 low, qint64 high)
{
    m_windowed = true;
    m_windowLow = low;
    m_windowHigh = high;
}

void SurvivorGridModel::clearIdxWindow()
{
    m_windowed = false;
}

void SurvivorGridModel::rebuildIndex()
{
    m_blockStart.clear();
    // Swapping with an empty vector gives the memory back, which clear() would not; the list can
    // hold an entry for every table row.
    std::vector<uint32_t>().swap(m_listedRows);
    m_marks = CombinationBits();
    m_cachedGridRow = m_cachedTableRow = -1;
    m_shown = 0;
    if (!m_table)
        return;
    // This copy is what keeps rows in place between refreshes. With AllRows it stays empty and
    // must not be tested.
    if (m_choice != RowChoice::AllRows)
        m_marks = m_table->unslt();
    // The rows out are listed as the survivors of the inverse marks.
    if (m_choice == RowChoice::RowsOut)
        m_marks.invert();
    // A window returns before the sorting below, so a page keeps table order even under
    // Order::Numbers.
    if (m_windowed) {
        listWindowRows();
        return;
    }
    const qint64 rows = m_table->rowCount();
    if (m_choice == RowChoice::AllRows) {
        m_shown = rows;
    } else {
        const uint64_t *words = m_marks.words();
        const qint64 wordCount = m_marks.wordCount();
        m_blockStart.reserve(size_t(wordCount / BlockWords + 1));
        qint64 survivors = 0;
        for (qint64 w = 0; w < wordCount; ++w) {
            if (w % BlockWords == 0)
                m_blockStart.push_back(survivors);
            // The last word may be partly used: with 100 rows the second word stands for 36, and 5
            // marks there leave 31 survivors. The count relies on the bits past the last row being
            // zero.
            const qint64 rowsInWord = std::min<qint64>(64, rows - w * 64);
            survivors += rowsInWord - std::popcount(words[w]);
        }
        m_shown = survivors;
    }
    if (m_order == Order::Numbers && m_shown > 0) {
        // The wheel grid orders by fig1, fig2, …: the packed words sort the same way.
        std::vector<std::pair<uint64_t, uint32_t>> keyed;
        keyed.reserve(size_t(m_shown));
        for (qint64 k = 0; k < m_shown; ++k) {
            const qint64 row = m_choice == RowChoice::AllRows ? k : survivorRow(k);
            keyed.emplace_back(m_table->packed(row), uint32_t(row));
        }
        // Pairs compare by packed word, then by row, so equal tickets keep their table order.
        std::sort(keyed.begin(), keyed.end());
        m_listedRows.reserve(keyed.size());
        for (const auto &entry : keyed)
            m_listedRows.push_back(entry.second);
    }
}

std::pair<qint64, qint64> SurvivorGridModel::windowRowRange() const
{
    const qint64 rows = m_table->rowCount();
    // No idx is below 1; a window below that or empty holds no row.
    const qint64 low = std::max<qint64>(m_windowLow, 1);
    if (m_windowHigh < low)
        return {0, 0};
    switch (m_table->idxRule()) {
    case CombinationTable::IdxRule::Running:
        // Here idx is the row plus 1: a window of 51 to 100 gives rows [50, 100).
        return {std::min(low - 1, rows), std::min(m_windowHigh, rows)};
    case CombinationTable::IdxRule::Grouped: {
        const qint64 group = m_table->idxGroup();
        // Here each idx covers a group of rows: with groups of 5, idx 3 to 4 gives rows [10, 20).
        // Comparing with rows / group before multiplying keeps huge bounds from overflowing, and
        // the min below cuts a partly filled last group at the table's end.
        const qint64 first = low - 1 > rows / group ? rows : (low - 1) * group;
        const qint64 end = m_windowHigh > rows / group ? rows : std::min(m_windowHigh * group, rows);
        return {first, std::max(first, end)};
    }
    case CombinationTable::IdxRule::Explicit:
        break;
    }
    // Explicit idx values promise no order, so the whole table is the range and listWindowRows()
    // checks each row's idx.
    return {0, rows};
}

bool SurvivorGridModel::isShown(qint64 row) const
{
    return m_choice == RowChoice::AllRows || !m_marks.test(row);
}

void SurvivorGridModel::listWindowRows()
{
    const auto [first, end] = windowRowRange();
    const bool explicitIdx = m_table->idxRule() == CombinationTable::IdxRule::Explicit;
    for (qint64 row = first; row < end; ++row) {
        if (!isShown(row))
            continue;
        if (explicitIdx) {
            const qint64 idx = m_table->idx(row);
            if (idx < m_windowLow || idx > m_windowHigh)
                continue;
        }
        m_listedRows.push_back(uint32_t(row));
    }
    m_shown = qint64(m_listedRows.size());
}

qint64 SurvivorGridModel::survivorRow(qint64 k) const
{
    // Finds the last block whose starting count is not above k. With starts 0, 40, 40, 90 and k =
    // 40 that is block 2: block 1 holds no survivor and is passed over. The loop then walks words,
    // subtracting their survivors, until the remainder falls inside one.
    const auto block = std::upper_bound(m_blockStart.begin(), m_blockStart.end(), k) - m_blockStart.begin() - 1;
    qint64 remaining = k - m_blockStart[size_t(block)];
    const uint64_t *words = m_marks.words();
    const qint64 rows = m_table->rowCount();
    for (qint64 w = qint64(block) * BlockWords; w < m_marks.wordCount(); ++w) {
        const qint64 rowsInWord = std::min<qint64>(64, rows - w * 64);
        const qint64 inHere = rowsInWord - std::popcount(words[w]);
        if (remaining < inHere)
            return w * 64 + nthZero(words[w], remaining);
        remaining -= inHere;
    }
    return -1;
}

qint64 SurvivorGridModel::nextSurvivor(qint64 fromRow) const
{
    const qint64 rows = m_table->rowCount();
    const uint64_t *words = m_marks.words();
    for (qint64 w = fromRow >> 6; w < m_marks.wordCount(); ++w) {
        uint64_t zeros = ~words[w];
        // In the first word the rows before fromRow are masked off: for row 70 that is word 1 with
        // its lowest 6 bits cleared.
        if (w == fromRow >> 6)
            zeros &= ~uint64_t(0) << (fromRow & 63);
        if (zeros) {
            const qint64 row = w * 64 + std::countr_zero(zeros);
            // Unused bits past the last row also read as zeros in the marks, so a hit there means
            // that no survivor is left.
            return row < rows ? row : -1;
        }
    }
    return -1;
}

qint64 SurvivorGridModel::tableRow(int gridRow) const
{
    if (!m_table || gridRow < 0 || gridRow >= m_shown)
        return -1;
    // One remembered row serves all the cells of a grid row, as data() asks anew for every column
    // and role. The cache changes inside a const method, so threads must not share a model without
    // locking.
    if (gridRow == m_cachedGridRow)
        return m_cachedTableRow;
    qint64 row;
    if (m_order == Order::Numbers || m_windowed)
        row = m_listedRows[size_t(gridRow)];
    else if (m_choice == RowChoice::AllRows)
        row = gridRow;
    else if (m_cachedGridRow >= 0 && gridRow == m_cachedGridRow + 1)
        // Painting and printing walk the rows in order.
        row = nextSurvivor(m_cachedTableRow + 1);
    else
        row = survivorRow(gridRow);
    m_cachedGridRow = gridRow;
    m_cachedTableRow = row;
    return row;
}

int SurvivorGridModel::numberColumns() const
{
    return m_table ? m_table->ballSet().figCount() : 0;
}

int SurvivorGridModel::markColumn() const
{
    return m_markShown && m_table ? 1 + numberColumns() : -1;
}

int SurvivorGridModel::parameterColumn() const
{
    return m_parameterShown && m_table ? 1 + numberColumns() + (m_markShown ? 1 : 0) : -1;
}

// With 7 number columns and everything shown, mark is column 8, parameter 9 and reason 10; hiding
// the mark moves the other two one to the left.
int SurvivorGridModel::reasonColumn() const
{
    if (!m_reasonShown || !m_table)
        return -1;
    return 1 + numberColumns() + (m_markShown ? 1 : 0) + (m_parameterShown ? 1 : 0);
}

int SurvivorGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Qt counts rows in int, so a larger count is capped here; shownCount() gives the full one.
    return int(std::min<qint64>(m_shown, std::numeric_limits<int>::max()));
}

int SurvivorGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    return 1 + numberColumns() + (m_markShown ? 1 : 0) + (m_parameterShown ? 1 : 0) + (m_reasonShown ? 1 : 0);
}

QVariant SurvivorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_table)
        return {};
    const qint64 row = tableRow(index.row());
    if (row < 0)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return m_table->idx(row);
        if (column <= numberColumns())
            return m_table->fig(row, column);
        // Hidden columns report -1, which no valid index has, so these comparisons need no
        // separate test for being shown. The mark is read from the live table, so marksChanged()
        // is enough to update it.
        if (column == markColumn())
            // A bit column reads "True" or "False".
            return m_table->unslt().test(row) ? QStringLiteral("True") : QStringLiteral("False");
        if (column == parameterColumn()) {
            // A row without a value shows an empty cell, not 0.
            const auto value = m_table->canshu().value(row);
            return value ? QVariant(*value) : QVariant();
        }
        if (column == reasonColumn())
            return m_table->fliter(row);
        return {};
    case Qt::TextAlignmentRole:
        return column == reasonColumn() ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    case Qt::ForegroundRole:
        // A ticket out but still on view (taken out by hand, or the show-all
        // view) has a grey idx cell.
        if (column == 0 && m_table->unslt().test(row))
            return QBrush(QColor(178, 178, 178));
        return {};
    default:
        return {};
    }
}

QVariant SurvivorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The reasons column is wide: its title stands where its text begins.
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section == reasonColumn() && section >= 0)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == parameterColumn())
        return m_parameterTitle;
    if (section == reasonColumn())
        return m_reasonTitle;
    // The mark column takes its title from here too, as the text after the number columns; a list
    // too short for it leaves the title empty.
    if (section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return {};
}
