#include "main/Form1Launcher.h"

#include "main/Form1.h"

QWidget *Form1Launcher::createMainWindow(AppSession &session)
{
    return new Form1(session);
}
