/*
 * Keeps for each table row the id of the last step that set its reason, and builds the text on
 * request by applying the later append and prefix steps to it. Steps from replace() and the modify
 * functions pass through addEntry(), which may renumber or widen the log; only then are heads
 * written. Head blocks can be shared between copies of a log, so a writer builds a new block
 * unless it holds the old one alone. Texts also depend on a process-wide registry of renderers,
 * guarded by one mutex. serializeSteps() and restore() turn the steps into bytes and back.
 */
#include "workbench/ReasonLog.h"

#include "platform/ParallelWork.h"
#include "workbench/CopyOnWrite.h"
#include "workbench/LargeBlocks.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <stdexcept>
#include <thread>

namespace {

constexpr quint32 StepsMagic = 0x5a524c0a;   // "ZRL\n"
constexpr quint32 StepsFormat = 1;
constexpr ReasonLog::StepId NarrowLimit = std::numeric_limits<uint16_t>::max();

struct RendererEntry
{
    ReasonRenderer render;
    ReasonMembership membership;
};

// Built on the first call, so registerRenderer() also works from static initialisers that run
// before those of this file.
QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, RendererEntry> &registry()
{
    static QHash<QString, RendererEntry> renderers;
    return renderers;
}

// Returns a copy, so the functions run after the lock is released and may look up renderers
// themselves. An unknown key gives an entry with two empty functions, which callers test before
// calling.
RendererEntry rendererFor(const QString &key)
{
    QMutexLocker lock(&registryMutex());
    return registry().value(key);
}

// The field order is the stored format: operator>> must read the same sequence. Comparing two logs
// also goes through these bytes, so a field missing here would not count as a difference.
QDataStream &operator<<(QDataStream &out, const ReasonStep &step)
{
    return out << quint8(step.kind) << step.renderer << step.text << step.caption << step.parameter
               << step.boundsText << step.keepMode << step.tickedPositions << step.extra;
}

QDataStream &operator>>(QDataStream &in, ReasonStep &step)
{
    quint8 kind = 0;
    in >> kind >> step.renderer >> step.text >> step.caption >> step.parameter >> step.boundsText
        >> step.keepMode >> step.tickedPositions >> step.extra;
    // Clear (3) is the highest kind accepted, so None (4) is refused like an unknown number. The
    // step is filled in regardless; readers must check the stream status before using it.
    if (kind > quint8(ReasonStep::Kind::Clear))
        in.setStatus(QDataStream::ReadCorruptData);
    step.kind = ReasonStep::Kind(kind);
    return in;
}

// Left uninitialised on purpose: whoever builds the heads writes every one.
template <typename T>
std::shared_ptr<T[]> unfilledHeads(qint64 rows)
{
    return LargeBlocks::array<T>(size_t(rows));
}

// Whether a snapshot (the file writer's, typically) still reads these heads.
template <typename T>
bool isShared(const std::shared_ptr<T[]> &heads)
{
    return CopyOnWrite::isShared(heads);
}

// New heads, each one map(old head) (old heads 0 when there are none), built
// in one pass on every core.
template <typename To, typename From, typename Map>
std::shared_ptr<To[]> mappedHeads(const std::shared_ptr<From[]> &old, qint64 rows, Map map)
{
    std::shared_ptr<To[]> fresh = unfilledHeads<To>(rows);
    To *out = fresh.get();
    const From *in = old.get();
    ParallelWork::forEachRowChunk(rows, [&](qint64 begin, qint64 end) {
        if (in) {
            for (qint64 r = begin; r < end; ++r)
                out[r] = To(map(in[r]));
        } else {
            std::fill(out + begin, out + end, To(map(From(0))));
        }
    });
    return fresh;
}

// Heads that this log alone holds, ready to be written.
template <typename T>
T *writableHeads(std::shared_ptr<T[]> &heads, qint64 rows)
{
    if (!heads || isShared(heads))
        heads = mappedHeads<T>(heads, rows, [](T h) { return h; });
    return heads.get();
}

// The rows set in bits get id. Heads that are missing or shared are built
// afresh in the same pass, so nothing is zero-filled or copied beforehand.
template <typename T>
void setHeadsWhere(std::shared_ptr<T[]> &heads, qint64 rows, const CombinationBits &bits, T id)
{
    if (heads && !isShared(heads)) {
        // A step can write millions of heads: on every core.
        T *out = heads.get();
        bits.forEachSetRow([out, id](qint64 row) { out[row] = id; });
        return;
    }
    // Every slot of the uninitialised block gets written, set or not, provided bits covers exactly
    // rows, which replace() has checked. Heads {1, 1, 2} with the middle row set and id 3 become
    // {1, 3, 2}, while other holders keep the old block.
    std::shared_ptr<T[]> fresh = unfilledHeads<T>(rows);
    T *out = fresh.get();
    if (const T *in = heads.get())
        bits.forEachRow([out, in, id](qint64 row, bool set) { out[row] = set ? id : in[row]; });
    else
        bits.forEachRow([out, id](qint64 row, bool set) { out[row] = set ? id : T(0); });
    heads = std::move(fresh);
}

// Keeps the heads of rows kept; new rows get 0.
template <typename T>
void resizeHeads(std::shared_ptr<T[]> &heads, qint64 oldRows, qint64 rows)
{
    if (!heads)
        return;
    if (rows == 0) {
        heads.reset();
        return;
    }
    std::shared_ptr<T[]> fresh = unfilledHeads<T>(rows);
    const qint64 kept = std::min(oldRows, rows);
    std::copy(heads.get(), heads.get() + kept, fresh.get());
    std::fill(fresh.get() + kept, fresh.get() + rows, T(0));
    heads = std::move(fresh);
}

} // namespace

ReasonStep ReasonStep::fixed(Kind kind, const QString &text)
{
    ReasonStep step;
    step.kind = kind;
    step.text = text;
    return step;
}

// Allocates no heads: a log that only receives append and prefix steps works without them.
ReasonLog::ReasonLog(qint64 rows) : m_rows(rows)
{
}

void ReasonLog::resize(qint64 rows)
{
    if (rows < 0)
        throw std::invalid_argument("negative row count");
    // At most one of the two blocks exists, and a null one is left alone, so both calls are made
    // whatever m_wide says. m_rows changes last because it is still needed as the old length.
    resizeHeads(m_heads16, m_rows, rows);
    resizeHeads(m_heads32, m_rows, rows);
    m_rows = rows;
}

bool ReasonLog::isModifier(ReasonStep::Kind kind)
{
    return kind == ReasonStep::Kind::Append || kind == ReasonStep::Kind::Prefix;
}

// Gives the id of the next entry to be pushed, so the caller must push right after. It may
// renumber all steps and switch the head width, which makes ids obtained earlier stale.
ReasonLog::StepId ReasonLog::reserveId()
{
    // With 65,534 entries the sum is 65,535 and the limit is reached. Dropping unreachable steps
    // is tried first, as that keeps heads at 2 bytes per row.
    if (!m_wide && m_entries.size() + 1 >= NarrowLimit) {
        compact();
        if (m_entries.size() + 1 >= NarrowLimit) {
            // More live steps than 16-bit heads can name: widen once.
            if (m_heads16)
                m_heads32 = mappedHeads<uint32_t>(m_heads16, m_rows, [](uint16_t h) { return uint32_t(h); });
            m_heads16.reset();
            m_wide = true;
        }
    }
    return StepId(m_entries.size() + 1);
}

// Appends the entry and returns its id as it stands after any compaction. Callers write heads only
// afterwards, with the returned id, because this call may have renumbered the steps or replaced
// the head block.
ReasonLog::StepId ReasonLog::addEntry(Entry entry)
{
    const StepId id = reserveId();
    const bool stored = entry.scope == Scope::StoredRows;
    if (isModifier(entry.step->kind))
        m_modifiers.push_back(id);
    m_entries.push_back(std::move(entry));
    // Compaction keeps the new step (a modifier newer than every head) last.
    if (stored && storedRowsBytes() > StoredRowsBudget)
        compact();
    // Taken from the size, since id is stale after a compaction. A replace step never triggers the
    // compaction above: no head names it yet, so it would be dropped.
    return StepId(m_entries.size());
}

void ReasonLog::setHead(qint64 row, StepId id)
{
    // The cast below loses nothing, as reserveId() widens the log before an id could pass 65,534.
    if (m_wide)
        writableHeads(m_heads32, m_rows)[row] = id;
    else
        writableHeads(m_heads16, m_rows)[row] = uint16_t(id);
}

void ReasonLog::setHeads(const CombinationBits &rows, StepId id)
{
    if (m_wide)
        setHeadsWhere(m_heads32, m_rows, rows, id);
    else
        setHeadsWhere(m_heads16, m_rows, rows, uint16_t(id));
}

ReasonLog::StepId ReasonLog::replace(const ReasonStep &step, const CombinationBits &rows)
{
    if (rows.size() != m_rows)
        throw std::invalid_argument("row set of another table");
    if (rows.none())
        return 0;
    // Whatever kind the caller set, anything but a clear step is recorded as a replace. It thus
    // stays out of m_modifiers, and compact() judges it by the heads that name it.
    ReasonStep recorded = step;
    if (recorded.kind != ReasonStep::Kind::Clear)
        recorded.kind = ReasonStep::Kind::Replace;
    const StepId id = addEntry({std::make_shared<const ReasonStep>(std::move(recorded)), Scope::Heads, nullptr});
    setHeads(rows, id);
    return id;
}

// Does for one row what replace() does for a set, but a single write to shared heads still copies
// the whole block.
ReasonLog::StepId ReasonLog::replaceRow(const ReasonStep &step, qint64 row)
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("row out of range");
    ReasonStep recorded = step;
    if (recorded.kind != ReasonStep::Kind::Clear)
        recorded.kind = ReasonStep::Kind::Replace;
    const StepId id = addEntry({std::make_shared<const ReasonStep>(std::move(recorded)), Scope::Heads, nullptr});
    setHead(row, id);
    return id;
}

ReasonLog::StepId ReasonLog::clear(const CombinationBits &rows)
{
    return replace(ReasonStep::fixed(ReasonStep::Kind::Clear, QString()), rows);
}

ReasonLog::StepId ReasonLog::clearRow(qint64 row)
{
    return replaceRow(ReasonStep::fixed(ReasonStep::Kind::Clear, QString()), row);
}

// Leaves one clear step with id 1 and points every head at it, so text() gives an empty, non-null
// reason. The log returns to 16-bit heads whatever its width was.
void ReasonLog::clearAll()
{
    m_entries.clear();
    m_modifiers.clear();
    m_heads32.reset();
    m_wide = false;
    if (m_rows == 0) {
        m_heads16.reset();
        return;
    }
    m_entries.push_back({std::make_shared<const ReasonStep>(ReasonStep::fixed(ReasonStep::Kind::Clear, QString())),
                         Scope::Heads, nullptr});
    // Heads this log alone holds are filled where they are: fresh memory
    // would cost a page fault every few thousand rows.
    if (m_heads16 && !isShared(m_heads16)) {
        uint16_t *out = m_heads16.get();
        const qint64 rows = m_rows;
        ParallelWork::forEachRowChunk(rows, [&](qint64 begin, qint64 end) { std::fill(out + begin, out + end, uint16_t(1)); });
        return;
    }
    m_heads16 = mappedHeads<uint16_t>(std::shared_ptr<uint16_t[]>(), m_rows, [](uint16_t) { return uint16_t(1); });
}

// Changes no head and keeps no row set: the step counts for each row whose head id is lower than
// its own.
ReasonLog::StepId ReasonLog::modifyAll(const ReasonStep &step)
{
    if (!isModifier(step.kind))
        throw std::invalid_argument("modifyAll takes an append or prefix step");
    if (m_rows == 0)
        return 0;
    return addEntry({std::make_shared<const ReasonStep>(step), Scope::AllRows, nullptr});
}

ReasonLog::StepId ReasonLog::modifyRows(const ReasonStep &step, const CombinationBits &rows)
{
    if (!isModifier(step.kind))
        throw std::invalid_argument("modifyRows takes an append or prefix step");
    if (rows.size() != m_rows)
        throw std::invalid_argument("row set of another table");
    // The count picks the representation. Of 10 rows, none records nothing, 4 keep a row set, and
    // all 10 go to modifyAll(), which needs no set.
    const qint64 count = rows.count();
    if (count == 0)
        return 0;
    if (count == m_rows)
        return modifyAll(step);
    return addEntry({std::make_shared<const ReasonStep>(step), Scope::StoredRows,
                     std::make_shared<const CombinationRowSet>(CombinationRowSet::fromBits(rows))});
}

// Stores no rows, so the step's renderer key must be registered with a membership function.
// Without one, touches() answers false and the step shows on no row.
ReasonLog::StepId ReasonLog::modifyDerived(const ReasonStep &step)
{
    if (!isModifier(step.kind))
        throw std::invalid_argument("modifyDerived takes an append or prefix step");
    if (m_rows == 0)
        return 0;
    return addEntry({std::make_shared<const ReasonStep>(step), Scope::DerivedRows, nullptr});
}

ReasonLog::StepId ReasonLog::head(qint64 row) const
{
    if (m_wide)
        return m_heads32 ? m_heads32[size_t(row)] : 0;
    return m_heads16 ? m_heads16[size_t(row)] : 0;
}

bool ReasonLog::touches(const Entry &entry, const CombinationTable &table, qint64 row) const
{
    switch (entry.scope) {
    case Scope::Heads:
        return false;
    case Scope::AllRows:
        return true;
    case Scope::StoredRows:
        return entry.rows && entry.rows->contains(row);
    case Scope::DerivedRows: {
        const RendererEntry renderer = rendererFor(entry.step->renderer);
        return renderer.membership && renderer.membership(*entry.step, table, row);
    }
    }
    return false;
}

// Falls back to step.text when the step names no renderer or its key is not registered. The empty
// literal is not null, which lets text() tell a cleared reason from one never written.
QString ReasonLog::render(const ReasonStep &step, const CombinationTable &table, qint64 row)
{
    if (step.kind == ReasonStep::Kind::Clear)
        return QStringLiteral("");
    if (!step.renderer.isEmpty()) {
        const RendererEntry renderer = rendererFor(step.renderer);
        if (renderer.render)
            return renderer.render(step, table, row);
    }
    return step.text.isNull() ? QStringLiteral("") : step.text;
}

// Starts from the head's text and applies, in step order, the modifiers with a higher id that
// touch the row. With head 3 and modifiers {2, 4, 5}, upper_bound() lands on 4; if 3 gives "a", 4
// appends "b" and 5 prefixes "c", the result is "cab". Head 0 starts from a null text and
// considers all modifiers.
QString ReasonLog::text(const CombinationTable &table, qint64 row) const
{
    const StepId first = head(row);
    bool written = first != 0;
    QString result = written ? render(step(first), table, row) : QString();
    for (auto it = std::upper_bound(m_modifiers.begin(), m_modifiers.end(), first); it != m_modifiers.end(); ++it) {
        const Entry &entry = m_entries[*it - 1];
        if (!touches(entry, table, row))
            continue;
        const QString piece = render(*entry.step, table, row);
        result = entry.step->kind == ReasonStep::Kind::Append ? result + piece : piece + result;
        written = true;
    }
    // A renderer may hand back a null string, but a row that some step wrote must still differ
    // from an unwritten one.
    if (written && result.isNull())
        result = QStringLiteral("");
    return result;
}

qint64 ReasonLog::storedRowsBytes() const
{
    qint64 total = 0;
    for (const Entry &entry : m_entries)
        if (entry.rows)
            total += entry.rows->memoryBytes();
    return total;
}

// Drops steps that no text can need and renumbers the rest in unchanged order, which text() relies
// on. Ids held outside the log are stale afterwards. Take replace steps 1, 3, 5, modifiers 2, 4
// and heads {3, 5}: no head names 1, and 2 is older than both heads, so 3, 4, 5 become 1, 2, 3.
void ReasonLog::compact()
{
    const size_t count = m_entries.size();
    if (count == 0)
        return;
    std::vector<uint8_t> referenced(count + 1, 0);
    StepId minHead = std::numeric_limits<StepId>::max();
    // Without heads all rows stand at 0, so every modifier stays and every replace or clear step
    // goes as unreferenced.
    if (m_rows == 0 || !hasHeads()) {
        minHead = 0;
    } else if (m_wide) {
        for (qint64 row = 0; row < m_rows; ++row) {
            const uint32_t h = m_heads32[size_t(row)];
            referenced[h] = 1;
            minHead = std::min(minHead, StepId(h));
        }
    } else {
        for (qint64 row = 0; row < m_rows; ++row) {
            const uint16_t h = m_heads16[size_t(row)];
            referenced[h] = 1;
            minHead = std::min(minHead, StepId(h));
        }
    }
    std::vector<StepId> renumber(count + 1, 0);
    std::vector<Entry> kept;
    std::vector<StepId> modifiers;
    for (StepId id = 1; id <= count; ++id) {
        const Entry &entry = m_entries[id - 1];
        // A modifier shows only on rows whose head is older, so it is reachable while the lowest
        // head is below its id. A single unwritten row (head 0) therefore keeps all modifiers
        // alive.
        const bool live = isModifier(entry.step->kind) ? id > minHead : referenced[id] != 0;
        if (!live)
            continue;
        kept.push_back(entry);
        renumber[id] = StepId(kept.size());
        if (isModifier(entry.step->kind))
            modifiers.push_back(StepId(kept.size()));
    }
    // Nothing was dropped, so each id maps to itself and the heads can stay shared.
    if (kept.size() == count)
        return;
    m_entries = std::move(kept);
    m_modifiers = std::move(modifiers);
    const auto renumbered = [&renumber](StepId h) { return renumber[h]; };
    // Narrows again once the ids fit, because reserveId() only ever widens.
    if (m_wide && m_entries.size() + 1 < NarrowLimit) {
        if (m_heads32)
            m_heads16 = mappedHeads<uint16_t>(m_heads32, m_rows, renumbered);
        m_heads32.reset();
        m_wide = false;
    } else if (!hasHeads()) {
        return;
    } else if (m_wide) {
        // The new ids go into a new block, so copies of this log keep old heads that match their
        // own old entries.
        m_heads32 = mappedHeads<uint32_t>(m_heads32, m_rows, renumbered);
    } else {
        m_heads16 = mappedHeads<uint16_t>(m_heads16, m_rows, renumbered);
    }
}

// A later registration under the same key replaces the earlier one. membership can stay empty if
// no derived-rows step uses the key.
void ReasonLog::registerRenderer(const QString &key, ReasonRenderer render, ReasonMembership membership)
{
    QMutexLocker lock(&registryMutex());
    registry().insert(key, {std::move(render), std::move(membership)});
}

QByteArray ReasonLog::serializeSteps() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the encoding, so the bytes do not change with the Qt release in use; both readers set
    // the same version.
    out.setVersion(QDataStream::Qt_6_0);
    out << StepsMagic << StepsFormat << qint64(m_rows) << quint32(m_entries.size());
    for (const Entry &entry : m_entries) {
        out << *entry.step << quint8(entry.scope) << bool(entry.rows);
        if (entry.rows)
            out << entry.rows->serialize();
    }
    return bytes;
}

std::vector<uint32_t> ReasonLog::headsImage() const
{
    if (m_wide)
        return m_heads32 ? std::vector<uint32_t>(m_heads32.get(), m_heads32.get() + m_rows) : std::vector<uint32_t>();
    return m_heads16 ? std::vector<uint32_t>(m_heads16.get(), m_heads16.get() + m_rows) : std::vector<uint32_t>();
}

bool ReasonLog::wideHeadsFor(const QByteArray &steps)
{
    QDataStream in(steps);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0, entryCount = 0;
    qint64 rows = 0;
    in >> magic >> format >> rows >> entryCount;
    // Adding a 64-bit 1 keeps an entry count of 4,294,967,295 from wrapping to 0.
    return in.status() == QDataStream::Ok && entryCount + qint64(1) >= NarrowLimit;
}

bool ReasonLog::restore(const QByteArray &steps, std::shared_ptr<int32_t[]> heads)
{
    return restoreFrom(steps, std::move(heads));
}

bool ReasonLog::restore(const QByteArray &steps, std::shared_ptr<uint16_t[]> heads)
{
    return restoreFrom(steps, std::move(heads));
}

// Builds everything in locals and moves it into the members after the last check, so a false
// return leaves the log as it was. The log must already have the stored row count, and a non-null
// heads must hold m_rows values, since its length cannot be checked here.
template <typename T>
bool ReasonLog::restoreFrom(const QByteArray &steps, std::shared_ptr<T[]> heads)
{
    QDataStream in(steps);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0, entryCount = 0;
    qint64 rows = 0;
    in >> magic >> format >> rows >> entryCount;
    if (in.status() != QDataStream::Ok || magic != StepsMagic || format != StepsFormat || rows != m_rows)
        return false;
    std::vector<Entry> entries;
    std::vector<StepId> modifiers;
    // The count reserves no memory: if it exceeds the data, the loop ends at the first failed
    // read.
    for (quint32 i = 0; i < entryCount; ++i) {
        ReasonStep step;
        quint8 scope = 0;
        bool hasRows = false;
        in >> step >> scope >> hasRows;
        if (in.status() != QDataStream::Ok || scope > quint8(Scope::DerivedRows))
            return false;
        Entry entry{std::make_shared<const ReasonStep>(std::move(step)), Scope(scope), nullptr};
        if (hasRows) {
            QByteArray rowBytes;
            in >> rowBytes;
            CombinationRowSet set;
            if (in.status() != QDataStream::Ok || !CombinationRowSet::deserialize(rowBytes, set)
                || set.rowCount() != m_rows)
                return false;
            entry.rows = std::make_shared<const CombinationRowSet>(std::move(set));
        }
        // The modifier list is not stored but rebuilt; reading in id order leaves it ascending, as
        // text() needs.
        if (isModifier(entry.step->kind))
            modifiers.push_back(StepId(entries.size() + 1));
        entries.push_back(std::move(entry));
    }
    // Every head must name a step of the log. The check runs on every core;
    // heads of the log's own width keep their block, others are converted
    // in the same pass.
    using Stored = std::make_unsigned_t<T>;
    const bool wide = entries.size() + 1 >= NarrowLimit;
    std::shared_ptr<uint16_t[]> narrow;
    std::shared_ptr<uint32_t[]> wideHeads;
    if (heads) {
        // Read as unsigned, a negative head becomes a huge one that the limit check refuses: -1
        // turns into 4,294,967,295.
        auto *own = reinterpret_cast<Stored *>(heads.get());
        if constexpr (sizeof(Stored) == sizeof(uint16_t)) {
            if (wide)
                wideHeads = unfilledHeads<uint32_t>(m_rows);
            else
                narrow = std::shared_ptr<uint16_t[]>(heads, own);
        } else {
            if (wide)
                wideHeads = std::shared_ptr<uint32_t[]>(heads, own);
            else
                narrow = unfilledHeads<uint16_t>(m_rows);
        }
        const Stored *in = own;
        // At most one of these is non-null, and only when the width changes; with both null the
        // loop merely checks.
        uint16_t *out16 = sizeof(Stored) == sizeof(uint16_t) ? nullptr : narrow.get();
        uint32_t *out32 = sizeof(Stored) == sizeof(uint16_t) ? wideHeads.get() : nullptr;
        const uint32_t limit = uint32_t(entries.size());
        std::atomic<bool> fits{true};
        ParallelWork::forEachRowChunk(m_rows, [&](qint64 begin, qint64 end) {
            uint32_t highest = 0;
            for (qint64 r = begin; r < end; ++r) {
                highest = std::max<uint32_t>(highest, in[r]);
                if (out16)
                    out16[r] = uint16_t(in[r]);
                if (out32)
                    out32[r] = in[r];
            }
            // With 3 steps, heads 0 to 3 pass and 4 fails. The full value is tested, so a head cut
            // short by the 16-bit cast is still refused.
            if (highest > limit)
                fits = false;
        });
        if (!fits)
            return false;
    }
    m_entries = std::move(entries);
    m_modifiers = std::move(modifiers);
    m_wide = wide;
    m_heads16 = std::move(narrow);
    m_heads32 = std::move(wideHeads);
    return true;
}

bool ReasonLog::restore(const QByteArray &steps, const std::vector<uint32_t> &heads)
{
    if (!heads.empty() && qint64(heads.size()) != m_rows)
        return false;
    std::shared_ptr<int32_t[]> block;
    if (!heads.empty()) {
        block = unfilledHeads<int32_t>(m_rows);
        std::memcpy(block.get(), heads.data(), heads.size() * sizeof(uint32_t));
    }
    return restore(steps, std::move(block));
}

// Compares counts first, then heads, then serialized steps. Ids take part, so logs that give equal
// texts but were compacted differently are unequal.
bool operator==(const ReasonLog &a, const ReasonLog &b)
{
    if (a.m_rows != b.m_rows || a.m_entries.size() != b.m_entries.size() || a.headsImage() != b.headsImage())
        return false;
    return a.serializeSteps() == b.serializeSteps();
}
