#pragma once

#include "workbench/filters/ParameterFunctions.h"

class AppSession;
class FilterPanel;

// The context of a filter run or an export column as the window stands now:
// the position boxes ChkBt(1)..ChkBt(7) (the seventh only where the panel has
// it), the profile's pools, the newest draw's reds and the red omissions of the
// session, and the custom interval's bounds, number set and mode, all copied as
// plain values so that the step can keep them.
namespace PanelFilterContext {

FilterContext read(const FilterPanel &panel, const AppSession &session);

// A bound of the custom interval: the whole text (blanks around it aside) as a
// number rounded half to even into 16 bits; 0 for anything else.
int16_t intervalBound(const QString &text);

} // namespace PanelFilterContext
