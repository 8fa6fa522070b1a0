// Fixed workloads for performance figures. The first argument names the
// workload; each prints one line per figure, "name: value". The program folder
// is the one ZORVEL_HOME names.
#include "bench/Workloads.h"
#include "workbench/filters/ReasonRenderers.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Some workloads open windows; without a display they draw offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReasonRenderers::registerAll();
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const QMap<QString, Workload> &workloads = allWorkloads();
    if (args.size() < 2 || !workloads.contains(args.at(1))) {
        out << "usage: zorvel_bench WORKLOAD\nworkloads:";
        for (auto it = workloads.cbegin(); it != workloads.cend(); ++it)
            out << ' ' << it.key();
        out << '\n';
        return 2;
    }
    return workloads.value(args.at(1))(out, args.mid(2));
}
