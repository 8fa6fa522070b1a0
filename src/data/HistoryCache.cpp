#include "data/HistoryCache.h"

#include "data/Database.h"
#include "data/TextNumbers.h"

#include <QHash>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A staged field that gave nothing; no kept value can be this, as numbers
// must fit in 32 bits above it and parameters in 16 bits.
constexpr int32_t Absent = std::numeric_limits<int32_t>::min();

const QStringList &parameterNames()
{
    static const QStringList names = DrawColumns::parameterColumns();
    return names;
}

const QHash<QString, int> &parameterIndexByLowerName()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> byName;
        const QStringList &names = parameterNames();
        for (int i = 0; i < names.size(); ++i)
            byName.insert(names.at(i).toLower(), i);
        return byName;
    }();
    return index;
}

std::vector<bool> flagColumns()
{
    std::vector<bool> flags;
    for (const QString &name : parameterNames())
        flags.push_back(DrawColumns::isFlagColumn(name));
    return flags;
}

std::optional<int64_t> roundedHalfToEven(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return std::nullopt;
    return int64_t(std::nearbyint(value));   // default rounding mode: half to even
}

// The whole number a field holds: an integer as it is, a real or a number
// written as text rounded half to even; nothing for NULL, blobs and text that
// is not a number.
std::optional<int64_t> wholeNumberIn(sqlite3_value *field)
{
    switch (sqlite3_value_type(field)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(field);
    case SQLITE_FLOAT:
        return roundedHalfToEven(sqlite3_value_double(field));
    case SQLITE_TEXT: {
        const auto text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(field)));
        if (const std::optional<double> number = TextNumbers::strict(text))
            return roundedHalfToEven(*number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool fitsInt16(int64_t v)
{
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool fitsInt32(int64_t v)
{
    return v > std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

struct StatementCloser
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementCloser>;

[[noreturn]] void failOn(Database &db, const QString &sql, int code)
{
    throw DatabaseError::of(code, sql, db.path(), QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

} // namespace

// The rows of one load, read completely before any of them reaches the cache,
// so that a failed load leaves the previous contents untouched.
struct HistoryCache::Staged
{
    int slotsPerRow = NumberColumns + int(parameterNames().size());
    int rowCount = 0;
    // rowCount * slotsPerRow: the eight numbers, then the parameters; Absent
    // where the field gave nothing.
    std::vector<int32_t> values;
};

HistoryCache::HistoryCache()
    : m_draws(size_t(Capacity) + 1, DrawNumbers{}),
      m_parameters(size_t(columnCount()) * (size_t(Capacity) + 1), 0)
{
}

int HistoryCache::columnCount()
{
    return int(parameterNames().size());
}

int HistoryCache::columnIndex(const QString &column)
{
    return parameterIndexByLowerName().value(column.toLower(), -1);
}

QString HistoryCache::columnName(int columnIndex)
{
    return parameterNames().value(columnIndex);
}

int HistoryCache::value(int columnIndex, int draw) const
{
    if (columnIndex < 0 || columnIndex >= columnCount())
        return 0;
    return m_parameters[size_t(columnIndex) * (size_t(Capacity) + 1) + size_t(slot(draw))];
}

int HistoryCache::value(const QString &column, int draw) const
{
    return value(columnIndex(column), draw);
}

std::span<const int16_t> HistoryCache::values(int columnIndex) const
{
    if (columnIndex < 0 || columnIndex >= columnCount())
        return {};
    return std::span<const int16_t>(m_parameters).subspan(size_t(columnIndex) * (size_t(Capacity) + 1),
                                                           size_t(m_drawCount) + 1);
}

std::span<const int16_t> HistoryCache::values(const QString &column) const
{
    return values(columnIndex(column));
}

int HistoryCache::checkedWritable(int draw)
{
    if (draw < 1 || draw > Capacity)
        throw std::out_of_range("draw index outside 1..32767");
    return draw;
}

void HistoryCache::storeParameter(int columnIndex, int draw, int value)
{
    static const std::vector<bool> flags = flagColumns();
    const int16_t stored = flags[size_t(columnIndex)] ? int16_t(value != 0 ? 1 : 0) : int16_t(value);
    m_parameters[size_t(columnIndex) * (size_t(Capacity) + 1) + size_t(draw)] = stored;
}

void HistoryCache::setDraw(int draw, int issue, const std::array<int, RedCount> &reds, int blue,
                           std::span<const int16_t> params)
{
    if (params.size() != size_t(columnCount()))
        throw std::invalid_argument("one value per parameter column expected");
    checkedWritable(draw);
    m_draws[size_t(draw)] = {issue, reds[0], reds[1], reds[2], reds[3], reds[4], reds[5], blue};
    for (int c = 0; c < columnCount(); ++c)
        storeParameter(c, draw, params[size_t(c)]);
}

void HistoryCache::setDraw(int draw, int issue, const std::array<int, RedCount> &reds, int blue,
                           std::span<const int> params)
{
    if (params.size() != size_t(columnCount()))
        throw std::invalid_argument("one value per parameter column expected");
    std::vector<int16_t> narrowed(params.begin(), params.end());
    setDraw(draw, issue, reds, blue, std::span<const int16_t>(narrowed));
}

void HistoryCache::setDrawCount(int count)
{
    if (count < 0 || count > Capacity)
        throw std::out_of_range("draw count outside 0..32767");
    m_drawCount = count;
}

void HistoryCache::loadHistoryArrays(Database &db)
{
    if (!db.isOpen())
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("数据库未打开：[fig]"));

    // The row total rides along as a constant first column, so that one
    // statement (one snapshot) both sizes the load and delivers the rows.
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM [main].[fig]) AS [RowTotal], * FROM [main].[fig]");
    sqlite3_stmt *raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &raw, nullptr);
    StatementHandle stmt(raw);
    if (rc != SQLITE_OK)
        failOn(db, sql, rc);

    // Which slot of a staged row each result column feeds (-1: not read; the
    // Idx is not read either, the position is the index).
    Staged staged;
    const int resultColumns = sqlite3_column_count(stmt.get());
    std::vector<int> slotOfColumn(size_t(resultColumns), -1);
    for (int c = 1; c < resultColumns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt.get(), c)).toLower();
        if (name.size() == 4 && name.startsWith(QLatin1String("fig")) && name.at(3) >= QLatin1Char('0')
            && name.at(3) <= QLatin1Char('7')) {
            slotOfColumn[size_t(c)] = name.at(3).unicode() - '0';
        } else if (const int index = parameterIndexByLowerName().value(name, -1); index >= 0) {
            slotOfColumn[size_t(c)] = NumberColumns + index;
        }
    }
    static const std::vector<bool> flags = flagColumns();

    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (staged.rowCount == 0) {
            const int64_t total = sqlite3_column_int64(stmt.get(), 0);
            if (total > Capacity)
                throw DatabaseError(SQLITE_TOOBIG,
                                    QStringLiteral("历史号码共 %1 期，超过了程序能容纳的 %2 期，未载入（%3）")
                                        .arg(total)
                                        .arg(Capacity)
                                        .arg(db.path()));
            staged.values.reserve(size_t(total) * size_t(staged.slotsPerRow));
        }
        if (staged.rowCount == Capacity)   // rows added since the count was taken
            throw DatabaseError(SQLITE_TOOBIG, QStringLiteral("历史号码超过了程序能容纳的 %1 期，未载入（%2）")
                                                   .arg(Capacity)
                                                   .arg(db.path()));
        ++staged.rowCount;
        const size_t rowStart = staged.values.size();
        staged.values.resize(rowStart + size_t(staged.slotsPerRow), Absent);
        int32_t *row = staged.values.data() + rowStart;
        for (int c = 1; c < resultColumns; ++c) {
            const int target = slotOfColumn[size_t(c)];
            if (target < 0)
                continue;
            const std::optional<int64_t> number = wholeNumberIn(sqlite3_column_value(stmt.get(), c));
            if (!number)
                continue;
            if (target < NumberColumns) {
                if (fitsInt32(*number))
                    row[target] = int32_t(*number);
            } else if (flags[size_t(target - NumberColumns)]) {
                row[target] = *number != 0 ? 1 : 0;
            } else if (fitsInt16(*number)) {
                row[target] = int32_t(*number);
            }
        }
    }
    if (rc != SQLITE_DONE)
        failOn(db, sql, rc);

    commit(staged);
}

void HistoryCache::commit(const Staged &staged)
{
    const size_t stride = size_t(Capacity) + 1;
    for (int r = 0; r < staged.rowCount; ++r) {
        const int draw = r + 1;
        const int32_t *row = staged.values.data() + size_t(r) * size_t(staged.slotsPerRow);
        DrawNumbers &numbers = m_draws[size_t(draw)];
        for (int k = 0; k < NumberColumns; ++k) {
            if (row[k] != Absent)
                numbers[size_t(k)] = row[k];
        }
        for (int c = 0; c < columnCount(); ++c) {
            const int32_t v = row[NumberColumns + c];
            if (v != Absent)
                m_parameters[size_t(c) * stride + size_t(draw)] = int16_t(v);
        }
    }
    m_drawCount = staged.rowCount;
    m_paramsLoaded = true;
}
