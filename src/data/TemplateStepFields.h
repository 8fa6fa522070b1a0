#pragma once

#include "data/PanelFields.h"

#include <QList>

// The columns of a step of the filter template (`moban`) that hold the filter
// panel: the template-step part of the panel's field map (PanelFields). The
// integrated filter's recorder writes through it; the step browser and the
// replay read the same map back.
//
// The fields follow the panel's statistics mode when the step is written:
// the value lists while "最值查询" (Option36) is selected, the ranges
// otherwise; the others in both.
using TemplateStepField = PanelField;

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
