#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class CombinationTable;
class HistoryCache;

// The filters of the frame "红球超级过滤" / "超级过滤" that take numbers the
// player typed, a gathered template or the draw history instead of a computed
// parameter: the number-relation filters, the number-group filters, the
// combination-template exclusion and the history match. One implementation
// per kind serves every workbench form of both ball sets; what differs
// between the ball sets is the table's ball set and the caption the caller
// hands in. The relation and group filters ask for red numbers and look at a
// row's reds only; the history match counts a full ticket's blue too.
//
// Each filter is a pure function of the table and its explicit inputs: it
// shows no dialog and reads no window, so the entry dialogs and the template
// replay call the same code:
//
//     NumberFilters::NumberEntry numbers = NumberFilters::NumberEntry::of(step.sknum, {step.sk0, …, step.sk9});
//     NumberFilters::relation(table, code - 10, numbers, QStringLiteral("相克号过滤"));
//     lease.commitStep();   // then the window refreshes its grid
//
// The relation, group and history filters save the undo point first (so that
// "上次过滤复位" takes the whole step back), mark rows out in `unslt` and write
// their reasons as steps of the table's reason log; the template exclusion
// marks only. None reads the keep/exclude choice, none has a counting mode.
namespace NumberFilters {

// The numbers of an entry dialog or of a replayed step: the count as typed
// (`sknum`) and the ten cells in typing order (`sk0`..`sk9`, 0 beyond the
// numbers typed).
struct NumberEntry
{
    static constexpr int Slots = 10;

    QString countText;
    std::array<int, Slots> cells{};   // sk0..sk9

    // The cells 0, 1, … with index ≤ count − 1: a fraction counts its whole
    // part, a count above ten uses the ten cells and nothing beyond, and an
    // empty count or one that is no number counts as 0.
    int usedSlots() const;
    // The used cells, in typing order.
    QList<int> used() const;

    // Slots from a list; numbers past the tenth are dropped.
    static NumberEntry of(const QString &countText, const QList<int> &numbers);
};

// ---------------------------------------------------------------- relation

// Option25(index): 0 "相克号过滤" drops the rows that hold every number,
// 1 "相生号过滤" the rows that hold some but not all, 2 "保留号过滤" the rows
// that do not hold every number; any other index marks nothing (the undo
// point is still taken).
//
// A row holds the numbers when every one of them is among its six reds,
// whatever the order of the typing or of the row; a full ticket's blue is
// never one of them, and a number typed twice is never held. A single number
// is held when it is one of the row's reds.
//
// Full tickets (Option25 of "红球超级过滤"): only rows still in are judged;
// each row marked gets the reason `caption` + pattern ("相克号过滤*03**12*")
// in place of its old one. Red-only tables ("超级过滤"): every row is judged,
// rows already out included; the reason is appended to what the row holds,
// in mode 1 once per used slot whose number the row holds.
//
// Seven-red compound tables (`marksOnly`): only rows still in are judged,
// and they are marked without a reason.
//
// Returns the rows taken out.
qint64 relation(CombinationTable &table, int modeIndex, const NumberEntry &numbers, const QString &caption,
                bool marksOnly = false);

// The relation pattern of the used cells, ascending: "*03**12*".
QString relationPattern(const NumberEntry &numbers);

// ------------------------------------------------------------------- group

struct GroupInputs
{
    bool kept = false;          // Option44 / Option30 "保留…": keep the rows that reach k; else drop them
    NumberEntry numbers;        // n = numbers.usedSlots(); a number typed twice counts twice
    int groupSize = 0;          // k as typed (skzu)
    NumberEntry bankers;        // the bankers and their count as typed; never part of a step
    QString caption;            // "相克分组过滤", "保留分组过滤", "相克号分组过滤", "保留号分组过滤"
    // The seven-red compound window: the rows are only marked; SKnum and the
    // reasons are left as they were.
    bool marksOnly = false;
};

// The number-group filters. A row's group count (written to `SKnum`; 0 on rows
// that were out) is the number of used cells whose number is one of the row's
// reds (never a full ticket's blue), each slot once per row; a banker is held
// only as a red too. Among the rows still in:
//  - exclusive (kept false): a row reaching k and holding every banker goes out
//    with "<caption> 3 12 25  2个一组" (the numbers as typed); a row reaching k
//    that lacks a banker stays in with the reason " ";
//  - kept: a row below k goes out with "<caption>2个一组"; a row reaching k
//    that lacks a banker goes out with "<caption>  1胆" (the banker count as
//    typed); the rows that stay in have the empty reason.
// Returns the rows taken out.
qint64 group(CombinationTable &table, const GroupInputs &inputs);

// ------------------------------------------------------ template exclusion

// Option43 "组合模版同号滤": takes out every row still in whose numbers equal,
// place by place, those of a row of the combination template (`zuheMoban` /
// `zuheMobanR`, whatever its marks). No undo point, no reason. Returns the
// rows taken out.
qint64 excludeTemplate(CombinationTable &table, const CombinationTable &templateTable);

// ---------------------------------------------------------- history match

// One stored draw: its issue, six reds and blue.
struct Draw
{
    int issue = 0;
    std::array<int, 6> reds{};
    int blue = 0;
};

// The draws of the history cache, oldest first.
std::vector<Draw> drawsOf(const HistoryCache &history);

struct HistoryInputs
{
    QString searchedText;   // K as typed or stored; its whole part draws are searched, newest first
    int shared = 7;         // N: a row goes out at N or more shared numbers
    QString caption;        // "历史同4过滤" … / "历史同4号过滤" …
    // The seven-red compound window: rows reaching N only go out; canshu,
    // JSqihao and the reasons are left as they were.
    bool marksOnly = false;
};

// The history match: compares every row still in with the ⌊K⌋ newest draws
// (at most all of them; none for K below 1 or no number). The share of a row
// with a draw is the draw's reds among the row's reds, plus one in a full
// ticket when the blues are equal. `canshu` := the best share (0 on rows that
// were out), `JSqihao` := the issue of the newest draw giving it (left as it
// was when the best share is 0). Rows reaching N go out with
// "<caption> 检索前 <K as typed> 期<JSqihao>期 有<canshu>码相同", rendered from
// the step (which keeps the searched draws), so later steps may overwrite
// `canshu` and `JSqihao`. Returns the rows taken out.
qint64 historyMatch(CombinationTable &table, const std::vector<Draw> &draws, const HistoryInputs &inputs);

// How many draws a K searches: min(⌊K⌋, draw count), 0 below 1.
int searchedDraws(const QString &searchedText, int drawCount);

// Registers the renderers of these filters' steps (ReasonRenderers::registerAll
// calls it).
void registerReasonRenderers();

} // namespace NumberFilters
