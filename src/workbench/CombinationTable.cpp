/*
 * Builds and compares a combination table held as columns: one packed 64-bit value per row, plus
 * flag, integer and reason columns of the same length. A generator first calls allocateRows, then
 * fills the rows through ballsForWrite and picks an idx rule; the order matters, because
 * allocateRows resets the rule to running. appendRow grows the table one row at a time instead.
 * The idx of a row is computed from the rule where possible and stored per row only for the
 * explicit rule.
 */
#include "workbench/CombinationTable.h"

#include "workbench/CopyOnWrite.h"

#include <stdexcept>

CombinationTable::CombinationTable(CombinationBallSet ballSet) : m_ballSet(ballSet)
{
    if (!ballSet.isValid())
        throw std::invalid_argument("ball set does not fit a packed row");
}

void CombinationTable::resizeColumns(qint64 rows)
{
    // The packed rows and the explicit idx list are not resized here; the caller must bring them
    // to the same length.
    m_rows = rows;
    m_unslt.resize(rows);
    m_preunslt.resize(rows);
    m_tmpunslt.resize(rows);
    m_gpslt.resize(rows);
    m_canshu.resize(rows);
    m_errnum.resize(rows);
    m_jsqihao.resize(rows);
    m_sknum.resize(rows);
    m_reasons.resize(rows);
}

void CombinationTable::allocateRows(qint64 rows)
{
    if (rows < 0)
        throw std::invalid_argument("negative row count");
    m_balls = std::make_shared<BallVector>(size_t(rows));
    // Fresh columns replace the old ones before the resize, so no marks of earlier rows carry
    // over.
    m_unslt = CombinationBits();
    m_preunslt = CombinationBits();
    m_tmpunslt = CombinationBits();
    m_gpslt = CombinationBits();
    m_canshu = CombinationIntColumn();
    m_errnum = CombinationIntColumn();
    m_jsqihao = CombinationIntColumn();
    m_sknum = CombinationIntColumn();
    m_reasons = ReasonLog();
    resizeColumns(rows);
    setIdxRunning();
    m_dirty = AllStepParts;
}

uint64_t *CombinationTable::ballsForWrite()
{
    detachBalls();
    return m_balls->data();
}

void CombinationTable::detachBalls()
{
    // Copies the rows only when they are shared, so another holder of the vector keeps seeing its
    // rows unchanged.
    if (CopyOnWrite::isShared(m_balls))
        m_balls = std::make_shared<BallVector>(*m_balls);
}

void CombinationTable::setIdxRunning()
{
    m_idxRule = IdxRule::Running;
    m_idxGroup = 1;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<int32_t>().swap(m_explicitIdx);
}

void CombinationTable::setIdxGrouped(int rowsPerIdx)
{
    if (rowsPerIdx < 1)
        throw std::invalid_argument("a group holds at least one row");
    if (rowsPerIdx == 1) {
        setIdxRunning();
        return;
    }
    m_idxRule = IdxRule::Grouped;
    m_idxGroup = rowsPerIdx;
    std::vector<int32_t>().swap(m_explicitIdx);
}

void CombinationTable::setExplicitIdx(std::vector<int32_t> idx)
{
    if (qint64(idx.size()) != m_rows)
        throw std::invalid_argument("one idx per row");
    m_idxRule = IdxRule::Explicit;
    m_idxGroup = 1;
    m_explicitIdx = std::move(idx);
}

void CombinationTable::appendRow(uint64_t packed, int idx)
{
    const int figs = m_ballSet.figCount();
    // Clears the bits below the last used figure, so that leftovers there cannot make equal rows
    // differ in sameContent.
    if (figs < CombinationBallSet::MaxFigs)
        packed &= ~((uint64_t(1) << PackedTicket::shiftOf(figs)) - 1);
    // Must run before the row count grows. With groups of 3 and 4 rows, the next idx is 2;
    // appending 5 instead writes out 1, 1, 1, 2 and then adds 5.
    if (m_idxRule != IdxRule::Explicit && idx != this->idx(m_rows)) {
        std::vector<int32_t> explicitIdx(static_cast<size_t>(m_rows));
        for (qint64 row = 0; row < m_rows; ++row)
            explicitIdx[size_t(row)] = this->idx(row);
        m_explicitIdx = std::move(explicitIdx);
        m_idxRule = IdxRule::Explicit;
        m_idxGroup = 1;
    }
    if (m_idxRule == IdxRule::Explicit)
        m_explicitIdx.push_back(idx);
    detachBalls();
    m_balls->push_back(packed);
    resizeColumns(m_rows + 1);
    m_dirty = AllStepParts;
}

int CombinationTable::idx(qint64 row) const
{
    switch (m_idxRule) {
    case IdxRule::Running:
        return int(row + 1);
    case IdxRule::Grouped:
        return int(row / m_idxGroup + 1);
    case IdxRule::Explicit:
        return m_explicitIdx[size_t(row)];
    }
    return 0;
}

std::vector<qint64> CombinationTable::rowsWithIdx(int idx) const
{
    std::vector<qint64> rows;
    switch (m_idxRule) {
    case IdxRule::Running:
        if (idx >= 1 && idx <= m_rows)
            rows.push_back(idx - 1);
        break;
    case IdxRule::Grouped:
        // With groups of 3 and 5 rows, idx 2 gives rows 3 and 4; the last group may be short. The
        // 64-bit product avoids int overflow.
        if (idx >= 1)
            for (qint64 row = qint64(idx - 1) * m_idxGroup; row < qint64(idx) * m_idxGroup && row < m_rows; ++row)
                rows.push_back(row);
        break;
    case IdxRule::Explicit:
        for (qint64 row = 0; row < m_rows; ++row)
            if (m_explicitIdx[size_t(row)] == idx)
                rows.push_back(row);
        break;
    }
    return rows;
}

bool CombinationTable::sameContent(const CombinationTable &other) const
{
    if (!(m_ballSet == other.m_ballSet) || m_rows != other.m_rows)
        return false;
    // Compares idx values, not rules, so a running table equals an explicit one listing 1, 2, 3
    // and so on.
    for (qint64 row = 0; row < m_rows; ++row)
        if (packed(row) != other.packed(row) || idx(row) != other.idx(row))
            return false;
    return m_unslt == other.m_unslt && m_preunslt == other.m_preunslt && m_tmpunslt == other.m_tmpunslt
        && m_gpslt == other.m_gpslt && m_canshu == other.m_canshu && m_errnum == other.m_errnum
        && m_jsqihao == other.m_jsqihao && m_sknum == other.m_sknum && m_reasons == other.m_reasons;
}
