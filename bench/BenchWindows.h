#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class AppSession;
class Form1;
class QWidget;

// Runs the event loop until the window system shows the window, at most 5 s.
bool waitUntilShown(QWidget *window);

// Enters the profile "bench" that the history workload stores; says
// "<workload>: no profile "bench"<hint>" when there is none.
bool enterBenchProfile(AppSession &session, QTextStream &out, const QString &workload, const QString &hint = {});

// For the workloads that open windows: checks for a QApplication, stores the
// real history in the profile "bench" (the history workload, with its figure)
// and enters the profile. 0 when ready, else the exit code, the reason said as
// "<workload>: …".
int prepareWindowWorkload(AppSession &session, QTextStream &out, const QString &workload,
                          const QStringList &arguments);

// The main window on the entered profile. The program end is caught, so that a
// start-up that fails returns here: then it says "<workload>: the profile could
// not be opened (<code>)" and returns null.
std::unique_ptr<Form1> openMainWindow(AppSession &session, QTextStream &out, const QString &workload);

// Closes the main window and lets the program end again.
void closeMainWindow(std::unique_ptr<Form1> &form);
