/*
 * Gathers what a filter run needs from two places, the panel's controls and the session, into one
 * FilterContext. Controls are looked up by name, and one the panel lacks leaves its member at the
 * default, so panels with different boxes share this code.
 */
#include "workbench/PanelFilterContext.h"

#include "app/AppSession.h"
#include "data/TextNumbers.h"
#include "workbench/FilterPanel.h"

#include <QCheckBox>
#include <QLineEdit>

namespace PanelFilterContext {

// Text that strictInt16 gives no value for cannot be told from a typed 0 afterwards.
int16_t intervalBound(const QString &text)
{
    return TextNumbers::strictInt16(text).value_or(0);
}

FilterContext read(const FilterPanel &panel, const AppSession &session)
{
    FilterContext context;
    context.ballSet = panel.form().ballSet;
    // Held by address, so the session's history must outlive the context.
    context.history = &session.history();

    // Bit k - 1 stands for ChkBt(k): ticks on 1 and 3 give 1 + 4 = 5.
    quint8 ticked = 0;
    for (int k = 1; k <= 7; ++k)
        if (auto *position = panel.control<QCheckBox>(QStringLiteral("ChkBt(%1)").arg(k));
            position && position->isChecked())
            ticked |= quint8(1u << (k - 1));
    context.tickedPositions = ticked;

    context.redMax = session.redMax();
    context.blueMax = session.blueMax();

    const HistoryCache &history = session.history();
    // Draws count from 1, so the count is also the newest draw's index. Reds 3 and 5 set bits 3
    // and 5, giving 40; the range test keeps the shift inside 64 bits.
    if (const int newest = history.drawCount(); newest > 0)
        for (int k = 1; k <= HistoryCache::RedCount; ++k)
            if (const int red = history.red(newest, k); red >= 0 && red < 64)
                context.newestReds |= uint64_t(1) << red;

    // Element 0 belongs to no number: a 00 of a ticket list has omission 0.
    const auto &omissions = session.omissions().redOmission();
    for (size_t n = 1; n < context.redOmission.size() && n < omissions.size(); ++n)
        context.redOmission[n] = omissions[n];

    const ParameterRow &interval = ParameterRegistry::intervalRow();
    if (auto *low = panel.control<QLineEdit>(interval.boxName(BoxRole::Count)))
        context.intervalLow = intervalBound(low->text());
    if (auto *high = panel.control<QLineEdit>(interval.boxName(BoxRole::Values)))
        context.intervalHigh = intervalBound(high->text());
    if (auto *set = panel.control<QLineEdit>(ParameterRegistry::IntervalSetBox))
        context.intervalSet = set->text();
    context.intervalSetMode = panel.listMode();
    return context;
}

} // namespace PanelFilterContext
