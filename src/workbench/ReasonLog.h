#pragma once

#include "workbench/CombinationBits.h"
#include "workbench/CombinationRowSet.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CombinationTable;

// One step that writes reasons (`Fliter`): what it needs to rebuild its text.
// The fields are open so that the filter protocol can record whatever its text
// is made of; `renderer` names the function that turns them into the text of a
// row (registered with ReasonLog::registerRenderer). Without a renderer, `text`
// is the reason itself ("手工删除", "全部反选-", "上次反选-").
struct ReasonStep
{
    enum class Kind : quint8 {
        Replace,   // the row's reason becomes this step's text
        Append,    // this step's text goes after what the row holds
        Prefix,    // this step's text goes in front of what the row holds
        Clear,     // the row's reason becomes the empty text
        None,      // the step writes no reason at all (never logged)
    };

    Kind kind = Kind::Replace;
    QString renderer;
    QString text;
    QString caption;            // the option's caption, e.g. "12~22区间"
    QString parameter;          // the parameter's registry name
    QString boundsText;         // "0~3", or the value list as typed
    bool keepMode = true;       // " 保留" / " 排除"
    quint8 tickedPositions = 0x3f;   // bit k-1 set: position k counts
    QVariantMap extra;          // anything else a renderer needs

    static ReasonStep fixed(Kind kind, const QString &text);
};

// The text of one row for a step: caption, value and bounds and so on. Must
// be a pure function of the step and of the row's numbers (read from table).
using ReasonRenderer = std::function<QString(const ReasonStep &step, const CombinationTable &table, qint64 row)>;
// Whether an append or prefix step touched a row, worked out again from the
// step and the row's numbers, for steps recorded with derived rows.
using ReasonMembership = std::function<bool(const ReasonStep &step, const CombinationTable &table, qint64 row)>;

// The reasons of a combination table as a log of steps. Each row has a head:
// the id of the last replace or clear step that wrote it (0: never written, the
// reason is empty/null). A row's `Fliter` is the head's text followed by every
// later append or prefix step that touched the row, in order; it is formatted
// only when asked for (grid, export), so nothing grows with rows × steps except
// what the append and prefix steps must remember of their rows:
//  - a step over all rows (invert all) remembers nothing;
//  - a step with derived rows (the counting mode of a filter, whose misses are
//    a pure function of the ticket and the step's inputs) remembers nothing;
//    its membership function is asked again when a text is formatted;
//  - a step with stored rows (invert the last step, whose rows depend on marks
//    that later steps overwrite) keeps a CombinationRowSet: at most one bit per
//    row, a few bytes when the set is sparse, empty or full.
// Steps that no row can reach any more (every head is newer) are dropped when
// the log compacts: when 16-bit heads run out of ids and when stored rows pass
// a memory budget. Heads take 2 bytes per row, 4 once more than 65,535 live
// steps need ids, and nothing at all before the first replace or clear step.
// Copies share the heads until one of them writes (copy on write), so that a
// step's snapshot for the file costs nothing; the write that follows a
// snapshot builds its own heads in the same pass that writes them.
class ReasonLog
{
public:
    using StepId = quint32;
    enum class Scope : quint8 { Heads, AllRows, StoredRows, DerivedRows };

    static constexpr qint64 StoredRowsBudget = qint64(256) << 20;

    explicit ReasonLog(qint64 rows = 0);

    qint64 rowCount() const { return m_rows; }
    // New rows have no reason.
    void resize(qint64 rows);

    // The rows' reason becomes the step's text. Returns 0 and records nothing
    // when no row is given.
    StepId replace(const ReasonStep &step, const CombinationBits &rows);
    StepId replaceRow(const ReasonStep &step, qint64 row);
    // The rows' reason becomes the empty text.
    StepId clear(const CombinationBits &rows);
    StepId clearRow(qint64 row);
    // Every reason becomes the empty text; every earlier step is forgotten.
    void clearAll();
    // Append or prefix steps (step.kind decides).
    StepId modifyAll(const ReasonStep &step);
    StepId modifyRows(const ReasonStep &step, const CombinationBits &rows);
    StepId modifyDerived(const ReasonStep &step);

    // The row's `Fliter`: a null QString when no step ever wrote the row.
    QString text(const CombinationTable &table, qint64 row) const;

    StepId head(qint64 row) const;
    int stepCount() const { return int(m_entries.size()); }
    const ReasonStep &step(StepId id) const { return *m_entries[id - 1].step; }
    Scope scope(StepId id) const { return m_entries[id - 1].scope; }
    bool headsAreWide() const { return m_wide; }
    qint64 storedRowsBytes() const;
    // Drops steps that no row reaches and renumbers the rest.
    void compact();

    static void registerRenderer(const QString &key, ReasonRenderer render, ReasonMembership membership = {});
    static QString render(const ReasonStep &step, const CombinationTable &table, qint64 row);

    // Persistence: the steps (with their stored rows) as bytes, the heads as
    // one 32-bit value per row.
    QByteArray serializeSteps() const;
    std::vector<uint32_t> headsImage() const;
    // The heads as stored (one of the two, by headsAreWide(); null when every
    // head is 0), for a writer that encodes them in place.
    const uint16_t *narrowHeads() const { return m_heads16.get(); }
    const uint32_t *wideHeads() const { return m_heads32.get(); }
    bool hasHeads() const { return m_heads16 || m_heads32; }
    // Replaces the whole log; false when the bytes or heads do not fit.
    // `heads` holds one value per row (null: every head is 0); the log keeps
    // the block itself when its heads are 32 bits wide.
    bool restore(const QByteArray &steps, std::shared_ptr<int32_t[]> heads);
    // The same from 16-bit heads (what a log of fewer than 65,535 steps keeps).
    bool restore(const QByteArray &steps, std::shared_ptr<uint16_t[]> heads);
    // Whether the log in these bytes keeps 32-bit heads, so that a reader
    // decodes them straight into that width.
    static bool wideHeadsFor(const QByteArray &steps);
    // The same from one 32-bit value per row (empty: every head is 0).
    bool restore(const QByteArray &steps, const std::vector<uint32_t> &heads);

    friend bool operator==(const ReasonLog &a, const ReasonLog &b);

private:
    template <typename T>
    bool restoreFrom(const QByteArray &steps, std::shared_ptr<T[]> heads);
    struct Entry
    {
        std::shared_ptr<const ReasonStep> step;
        Scope scope = Scope::Heads;
        std::shared_ptr<const CombinationRowSet> rows;
    };

    StepId addEntry(Entry entry);
    StepId reserveId();
    void setHead(qint64 row, StepId id);
    void setHeads(const CombinationBits &rows, StepId id);
    bool touches(const Entry &entry, const CombinationTable &table, qint64 row) const;
    static bool isModifier(ReasonStep::Kind kind);

    qint64 m_rows = 0;
    std::vector<Entry> m_entries;          // id = index + 1
    std::vector<StepId> m_modifiers;       // ids of append and prefix steps, ascending
    bool m_wide = false;
    // m_rows heads each, shared between copies until one writes; null: every head is 0.
    std::shared_ptr<uint16_t[]> m_heads16;
    std::shared_ptr<uint32_t[]> m_heads32;
};
