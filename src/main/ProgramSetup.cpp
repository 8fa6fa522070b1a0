#include "main/ProgramSetup.h"

#include "app/GuideFiles.h"
#include "data/TemplateDatabases.h"
#include "wheels/WheelDatabases.h"

#include <csignal>

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void prepareProgramFolder()
{
    TemplateDatabases::ensureInProgramFolder();
    GuideFiles::ensureInProgramFolder();
    WheelDatabases::ensureInProgramFolder();
}
