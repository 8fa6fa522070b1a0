#include "workbench/CombinationIntColumn.h"

#include "workbench/CopyOnWrite.h"
#include "workbench/LargeBlocks.h"

#include <algorithm>
#include <stdexcept>

void CombinationIntColumn::allocateUninitialized()
{
    // Left uninitialised on purpose: the pages are first touched by whoever
    // fills them (the filters fill them on every core at once).
    m_values = LargeBlocks::array<int32_t>(size_t(m_rows));
}

void CombinationIntColumn::resize(qint64 rows)
{
    if (rows < 0)
        throw std::invalid_argument("negative row count");
    if (!m_values) {
        m_rows = rows;
        return;
    }
    std::shared_ptr<int32_t[]> old = std::move(m_values);
    const qint64 kept = std::min(rows, m_rows);
    m_rows = rows;
    allocateUninitialized();
    std::copy(old.get(), old.get() + kept, m_values.get());
    std::fill(m_values.get() + kept, m_values.get() + rows, Null);
}

int32_t *CombinationIntColumn::data()
{
    if (m_rows == 0)
        return m_values.get();
    if (!m_values) {
        allocateUninitialized();
        std::fill(m_values.get(), m_values.get() + m_rows, Null);
    } else if (CopyOnWrite::isShared(m_values)) {
        std::shared_ptr<int32_t[]> shared = std::move(m_values);
        allocateUninitialized();
        std::copy(shared.get(), shared.get() + m_rows, m_values.get());
    }
    return m_values.get();
}

int32_t *CombinationIntColumn::overwriteAll()
{
    if (m_rows > 0 && (!m_values || CopyOnWrite::isShared(m_values)))
        allocateUninitialized();
    return m_values.get();
}

void CombinationIntColumn::fill(int32_t value)
{
    if (value == Null) {
        clear();
        return;
    }
    int32_t *values = overwriteAll();
    std::fill(values, values + m_rows, value);
}

void CombinationIntColumn::clear()
{
    m_values.reset();
}

void CombinationIntColumn::adopt(std::vector<int32_t> values)
{
    if (!values.empty() && qint64(values.size()) != m_rows)
        throw std::invalid_argument("column image of the wrong length");
    if (values.empty()) {
        m_values.reset();
        return;
    }
    // Keeps the loaded block itself rather than copying it.
    auto holder = std::make_shared<std::vector<int32_t>>(std::move(values));
    m_values = std::shared_ptr<int32_t[]>(holder, holder->data());
}

void CombinationIntColumn::adopt(std::shared_ptr<int32_t[]> values)
{
    m_values = m_rows > 0 ? std::move(values) : nullptr;
}

bool operator==(const CombinationIntColumn &a, const CombinationIntColumn &b)
{
    if (a.m_rows != b.m_rows)
        return false;
    for (qint64 row = 0; row < a.m_rows; ++row)
        if (a.raw(row) != b.raw(row))
            return false;
    return true;
}
