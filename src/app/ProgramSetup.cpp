#include "app/ProgramSetup.h"

#include "app/GuideFiles.h"
#include "data/TemplateDatabases.h"
#include "wheels/WheelDatabases.h"

void prepareProgramFolder()
{
    TemplateDatabases::ensureInProgramFolder();
    GuideFiles::ensureInProgramFolder();
    WheelDatabases::ensureInProgramFolder();
}
