#pragma once

#include <QList>
#include <QString>

struct WorkbenchForm;

// What a step code of the filter template stands for in a ball set's windows:
// the control a right click records it on, the control's caption as the form
// is designed, and what the step runs. Recording, the browser's sentences and
// the replay all read this table.
struct TemplateStepCode
{
    enum class Kind {
        Integrated,          // 0: the whole panel, then the integrated filter
        InvertLast,          // 1: Command3
        InvertAll,           // 2: Command2
        HistoryMatch,        // 4..7: K = sknum recent draws, `shared` numbers in common
        Relation,            // 10..12: sknum numbers in sk0..sk6, `variant` 0..2
        Group,               // 13, 14: sknum numbers in sk0..sk9, group size skzu, `variant` 0 drops, 1 keeps
        TemplateExclusion,   // 15: against the number-group template
    };

    int code;
    Kind kind;
    QString control;   // "Option27", "Option25(1)", "Command3"
    QString caption;   // the control's caption as designed
    int variant = 0;   // shared numbers (history), relation index, group: 0 drops / 1 keeps

    // The sentence's words after the control's caption.
    bool isButton() const { return kind == Kind::InvertLast || kind == Kind::InvertAll; }
    bool takesCount() const { return kind == Kind::HistoryMatch || kind == Kind::Relation || kind == Kind::Group; }
    bool takesGroupSize() const { return kind == Kind::Group; }
};

namespace TemplateStepCodes {

// Every code a window of this ball set records and replays, ascending.
const QList<TemplateStepCode> &of(bool redOnly);

// The entry of `code` in `form`'s window; null for a code that window has no
// command for (3, 8, 9, below 0, above 15, 7 in the red-only windows, 15 in
// the two number-group template windows).
const TemplateStepCode *find(const WorkbenchForm &form, int code);

// Whether `form`'s window has "组合模版同号滤" (code 15).
bool hasTemplateExclusion(const WorkbenchForm &form);

} // namespace TemplateStepCodes
