#include "bench/BenchFigures.h"

#include "workbench/SurvivorGridModel.h"

#include <QFile>

QString benchSeconds(qint64 nanoseconds)
{
    return QString::number(double(nanoseconds) / 1e9, 'f', 3);
}

QList<int> numberRange(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

int readFirstPage(const SurvivorGridModel &model)
{
    int sum = 0;
    for (int row = 0; row < std::min(40, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            sum += model.data(model.index(row, column)).toInt();
    return sum;
}

namespace {

// A line "<key>: <n> kB" of the process's status, in megabytes (-1 when unknown).
double statusMegabytes(const QByteArray &key)
{
    // Files in /proc report no size, so read to the end rather than test atEnd().
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace

double benchPeakRssMegabytes()
{
    return statusMegabytes("VmHWM:");
}

double benchRssMegabytes()
{
    return statusMegabytes("VmRSS:");
}
