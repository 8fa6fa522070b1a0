#pragma once

#include "workbench/CombinationBits.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/ReasonLog.h"
#include "workbench/filters/FilterContextRecord.h"
#include "workbench/filters/ParameterFunctions.h"

#include <QList>
#include <QString>
#include <functional>

class CombinationTable;

// What a filter needs beyond one number per ticket. Each is optional; the
// single-parameter protocol asks for them at fixed points of its steps.
struct FilterHooks
{
    // A test that comes before the bounds in the range mode, with a fixed
    // reason of its own (the odd or even choice of the position filters).
    // Its value goes into canshu in place of the parameter; in the
    // listed-values mode there is no such test and canshu is not written. A
    // marking run takes out the rows still in that fail it, then judges the
    // bounds on the rows still in, under one undo point; a counting run counts
    // each failed test as a miss of its own, so one row can miss twice, and
    // appends this reason before the other. Both functions must be pure.
    struct PreTest
    {
        ParameterFunction value = nullptr;
        bool (*fails)(int32_t value, const FilterContext &context) = nullptr;
        QString reason;
    };
    PreTest preTest;
    bool hasPreTest() const { return preTest.value && preTest.fails; }
    // Columns written besides canshu (SKnum, JSqihao), after the parameter,
    // from the numbers and the context: a counting pass of several filters
    // leaves canshu holding only the last one's parameter.
    std::function<void(CombinationTable &table, const FilterContext &context)> extraColumns;
    // Fills the context before rows are computed: in a run, an export, and when
    // a recorded step's reasons are worked out again, so it may derive values
    // from the context's own inputs only (the history walkers aside).
    std::function<void(FilterContext &context)> prepareContext;
    // How a marking run writes its reason: in place of the old one, or after it.
    ReasonStep::Kind markingReason = ReasonStep::Kind::Replace;
    // What the reason puts before its label in place of the caption alone.
    std::function<QString(const QString &caption, const FilterContext &context)> reasonHead;
    // The listed-values mode chooses how the parameter is computed, not how it
    // is judged: the value is always held against the range boxes.
    bool rangeOnly = false;
};

// One single-parameter filter: its meaning (which names its option and boxes
// in the panel registry of either ball set), the title of its grid column,
// its parameter and its hooks.
struct FilterEntry
{
    Parameter parameter;
    QString key;            // the name recorded with its reason steps: "Zone2Count"
    QString columnTitle;    // the grid's and the export's column title: "12~22区间"
    ParameterFunction compute = nullptr;
    FilterHooks hooks;
    QString redOnlyColumnTitle;   // the red-only panel's title, when it differs
    QString reasonLabel = QStringLiteral("大小:");   // between the caption and the value
    ContextInput contextInputs = ContextInput::None;   // what a step records for its reasons
    bool showsParameterColumn = true;   // the refresh after a run shows canshu under columnTitle

    const QString &columnTitleFor(const CombinationBallSet &ballSet) const
    {
        return !ballSet.hasBlue && !redOnlyColumnTitle.isEmpty() ? redOnlyColumnTitle : columnTitle;
    }
};

// Every single-parameter filter that this version runs. Adding one is a row
// here and a parameter function (and, where it needs more, a hook). Whatever
// runs filters by meaning (the integrated filter) takes the registry it is
// given, so a test or a bench can run a copy with entries of its own:
//     FilterRegistry registry = FilterRegistry::instance();
//     registry.add(entry);
class FilterRegistry
{
public:
    static const FilterRegistry &instance();
    explicit FilterRegistry(QList<FilterEntry> entries) : m_entries(std::move(entries)) {}

    const QList<FilterEntry> &entries() const { return m_entries; }
    const FilterEntry *entry(Parameter parameter) const;
    const FilterEntry *entry(const QString &key) const;

    // Adds an entry, in place of one for the same parameter.
    void add(const FilterEntry &entry);

private:
    FilterRegistry();
    QList<FilterEntry> m_entries;
};
