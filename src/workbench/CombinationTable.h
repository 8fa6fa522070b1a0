#pragma once

#include "workbench/CombinationBallSet.h"
#include "workbench/CombinationBits.h"
#include "workbench/CombinationIntColumn.h"
#include "workbench/LargeBlocks.h"
#include "workbench/ReasonLog.h"

#include <QString>
#include <cstdint>
#include <atomic>
#include <memory>
#include <vector>

// A vector element type that is left uninitialised on resize: the generators
// write every one of tens of millions of words themselves, from several
// threads, so zero-filling first would only cost a pass over the memory.
template <typename T>
struct UninitialisedAllocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    using std::allocator<T>::allocator;
    // Large vectors take huge pages (LargeBlocks).
    T *allocate(std::size_t n) { return static_cast<T *>(LargeBlocks::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { LargeBlocks::release(p, n * sizeof(T)); }
    template <typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// One combination table (`zuhe`, `zuheR`, `zuheRote`, …) in memory, column by
// column. A row's numbers are one packed word (PackedTicket); `idx` follows a
// rule (running number, or one number per group of rows: the blues of one
// ticket) unless imported rows bring numbers of their own; the flags are bit
// columns; `canshu`, `Errnum`, `JSqihao` and `SKnum` take memory only once
// written; `Fliter` is the reason log. `Numstring` is never stored: the
// filters that need it build it from the numbers.
//
// A table is used by one thread at a time. Reach it through CombinationStore;
// the writable accessors mark what a step changed, so that the store persists
// only that.
class CombinationTable
{
public:
    using BallVector = std::vector<uint64_t, UninitialisedAllocator<uint64_t>>;
    enum class IdxRule : quint8 { Running, Grouped, Explicit };

    // What a step changed, for persisting.
    enum Part : quint32 {
        PartUnslt = 1u << 0,
        PartPreunslt = 1u << 1,
        PartTmpunslt = 1u << 2,
        PartGpslt = 1u << 3,
        PartCanshu = 1u << 4,
        PartErrnum = 1u << 5,
        PartJSqihao = 1u << 6,
        PartSKnum = 1u << 7,
        PartReasons = 1u << 8,
        AllStepParts = (1u << 9) - 1,
    };

    explicit CombinationTable(CombinationBallSet ballSet = CombinationBallSet::fullTicket());

    CombinationBallSet ballSet() const { return m_ballSet; }
    qint64 rowCount() const { return m_rows; }

    // --- Building (generators and imports) ---
    // `rows` rows whose numbers the caller then writes, every one of them,
    // through ballsForWrite(); marks false, other columns empty, idx running.
    void allocateRows(qint64 rows);
    uint64_t *ballsForWrite();
    void setIdxRunning();
    // Rows 0..n-1 get idx 1, the next n idx 2, and so on (n >= 1).
    void setIdxGrouped(int rowsPerIdx);
    void setExplicitIdx(std::vector<int32_t> idx);
    // Adds one row (imports, templates); figs beyond the ball set are ignored.
    void appendRow(uint64_t packed, int idx);

    // --- Rows ---
    uint64_t packed(qint64 row) const { return (*m_balls)[size_t(row)]; }
    const uint64_t *packedData() const { return m_balls->data(); }
    // The numbers never change once generated, so writers of the file share
    // them instead of copying; a later write copies first.
    std::shared_ptr<const BallVector> sharedBalls() const { return m_balls; }
    // fig counts from 1 (fig7 is the blue of a full ticket).
    int fig(qint64 row, int fig) const { return PackedTicket::ball((*m_balls)[size_t(row)], fig); }
    int idx(qint64 row) const;
    IdxRule idxRule() const { return m_idxRule; }
    int idxGroup() const { return m_idxGroup; }
    const std::vector<int32_t> &explicitIdx() const { return m_explicitIdx; }
    // Every row with this idx, in table order.
    std::vector<qint64> rowsWithIdx(int idx) const;

    // --- Step columns ---
    const CombinationBits &unslt() const { return m_unslt; }
    const CombinationBits &preunslt() const { return m_preunslt; }
    const CombinationBits &tmpunslt() const { return m_tmpunslt; }
    const CombinationBits &gpslt() const { return m_gpslt; }
    CombinationBits &writableUnslt() { m_dirty |= PartUnslt; return m_unslt; }
    CombinationBits &writablePreunslt() { m_dirty |= PartPreunslt; return m_preunslt; }
    CombinationBits &writableTmpunslt() { m_dirty |= PartTmpunslt; return m_tmpunslt; }
    CombinationBits &writableGpslt() { m_dirty |= PartGpslt; return m_gpslt; }

    const CombinationIntColumn &canshu() const { return m_canshu; }
    const CombinationIntColumn &errnum() const { return m_errnum; }
    const CombinationIntColumn &jsqihao() const { return m_jsqihao; }
    const CombinationIntColumn &sknum() const { return m_sknum; }
    CombinationIntColumn &writableCanshu() { m_dirty |= PartCanshu; return m_canshu; }
    CombinationIntColumn &writableErrnum() { m_dirty |= PartErrnum; return m_errnum; }
    CombinationIntColumn &writableJSqihao() { m_dirty |= PartJSqihao; return m_jsqihao; }
    CombinationIntColumn &writableSKnum() { m_dirty |= PartSKnum; return m_sknum; }

    const ReasonLog &reasons() const { return m_reasons; }
    ReasonLog &writableReasons() { m_dirty |= PartReasons; return m_reasons; }
    // The row's `Fliter` (null when nothing ever wrote it).
    QString fliter(qint64 row) const { return m_reasons.text(*this, row); }

    qint64 survivorCount() const { return m_rows - m_unslt.count(); }

    // --- Bookkeeping of the store ---
    QString name() const { return m_name; }
    // Read and set under the store's lock, but also read by the window's
    // thread while the store's writer renumbers a table (atomic).
    quint64 version() const { return m_version.value.load(std::memory_order_acquire); }
    void setName(const QString &name) { m_name = name; }
    void setVersion(quint64 version) { m_version.value.store(version, std::memory_order_release); }
    quint32 dirtyParts() const { return m_dirty; }
    void markDirty(quint32 parts) { m_dirty |= parts; }
    void clearDirty() { m_dirty = 0; }

    // Same numbers, idx, marks, columns and reasons (not name or version).
    bool sameContent(const CombinationTable &other) const;

private:
    void resizeColumns(qint64 rows);
    void detachBalls();

    CombinationBallSet m_ballSet;
    qint64 m_rows = 0;
    std::shared_ptr<BallVector> m_balls = std::make_shared<BallVector>();
    IdxRule m_idxRule = IdxRule::Running;
    int m_idxGroup = 1;
    std::vector<int32_t> m_explicitIdx;
    CombinationBits m_unslt, m_preunslt, m_tmpunslt, m_gpslt;
    CombinationIntColumn m_canshu, m_errnum, m_jsqihao, m_sknum;
    ReasonLog m_reasons;
    QString m_name;
    // Copies as a plain number (a copy of a table is a table of its own).
    struct Version
    {
        std::atomic<quint64> value{0};
        Version() = default;
        Version(const Version &other) : value(other.value.load(std::memory_order_acquire)) {}
        Version &operator=(const Version &other)
        {
            value.store(other.value.load(std::memory_order_acquire), std::memory_order_release);
            return *this;
        }
    };
    Version m_version;
    quint32 m_dirty = AllStepParts;
};
