#include "data/TemplateStepFields.h"

namespace TemplateStepFields {

const QList<TemplateStepField> &integratedStep(bool redOnly)
{
    static const QList<TemplateStepField> full = PanelFields::fullTicket().templateStep();
    static const QList<TemplateStepField> red = PanelFields::redOnly().templateStep();
    return redOnly ? red : full;
}

QList<TemplateStepField> written(bool redOnly, bool listMode)
{
    return PanelFields::of(redOnly).templateStep(listMode);
}

} // namespace TemplateStepFields
