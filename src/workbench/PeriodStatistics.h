#pragma once

#include <QObject>
#include <optional>

class FilterPanel;
class HistoryCache;
struct ParameterRow;

// The period lists of the filter panel: picking an entry of Combo1(k) (also
// the one it shows) suggests the boxes of k's parameter again from the latest
// N draws, or from every draw for "前所有期"; Combo1(20) does so for every
// parameter. With "最值查询" (Option36) a row's value list receives its most
// frequent values, as many as its count box asks; otherwise its two range
// boxes receive the smallest and largest value, or the mean band of "均值差幅"
// (Option21) with the spread of Combo2. Each row stands alone: a count that
// does not fit 16 bits leaves that row's list and the next row goes on. No
// filter runs, and no other list changes its entry.
class PeriodStatistics : public QObject
{
    Q_OBJECT

public:
    PeriodStatistics(FilterPanel *panel, const HistoryCache &history, QObject *parent);

    // Combo1(k)'s pick, with the entry it now shows; nothing without one.
    void pick(int k);

    // Where the window of the latest `windowLength` draws of `drawCount`
    // starts (the draws after it count): 0 for every draw, negative when the
    // window is longer than the history. Nothing when it does not fit 16 bits.
    static std::optional<int> startIndex(int drawCount, int windowLength);

private:
    void fill(const ParameterRow &row, int idxFrom, bool listMode);

    FilterPanel *m_panel;
    const HistoryCache &m_history;
};
