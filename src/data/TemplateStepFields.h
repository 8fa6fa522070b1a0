#pragma once

#include <QList>
#include <QString>

// The columns of a step of the filter template (`moban`) that hold the filter
// panel, as data: which column holds which control, in which layout and as
// which kind of value. The integrated filter's recorder writes through it;
// the step browser, the replay and the saved settings read the same map back.
//
// The layout follows the panel's statistics mode when the step is written:
// the value lists while "最值查询" (Option36) is selected, the ranges
// otherwise. Head and tail fields are written in both.
struct TemplateStepField
{
    enum class Layout { Head, ValueList, Range, Tail };
    enum class Kind {
        Text,           // the box text as typed
        Boolean,        // an option button: 1 selected, 0 not
        Check,          // a tick box: 0 clear, 1 ticked, 2 greyed
        NegatedCheck,   // the odd/even boxes: 0 clear, -1 ticked, -2 greyed
    };

    QString column;    // "11to20_1"
    QString control;   // "Text9(0)"
    Layout layout;
    Kind kind;

    bool writtenIn(bool listMode) const
    {
        return layout == Layout::Head || layout == Layout::Tail
            || layout == (listMode ? Layout::ValueList : Layout::Range);
    }
    // The value a check box of this field stores.
    int stored(int boxValue) const { return kind == Kind::NegatedCheck ? -boxValue : boxValue; }
    // The box value a stored value gives back. An odd/even box reads any
    // value but 0 as ticked: steps stored with plain ticks read back alike.
    int boxValue(int storedValue) const
    {
        if (kind == Kind::NegatedCheck)
            return storedValue != 0 ? 1 : 0;
        return storedValue;
    }
    // The SQL type of the column.
    QString columnType() const;
};

namespace TemplateStepFields {

// The fields of an integrated-filter step (step code 0), in the order they
// are written: the full-ticket panel of filnum.mdb or the red-only panel of
// filnumR.mdb.
const QList<TemplateStepField> &integratedStep(bool redOnly);

// The fields written for one statistics mode, in order.
QList<TemplateStepField> written(bool redOnly, bool listMode);

// The step code of an integrated-filter step.
constexpr int IntegratedStepCode = 0;

} // namespace TemplateStepFields
