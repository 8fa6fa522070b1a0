#pragma once

#include <QList>
#include <QString>

class SurvivorGridModel;

// Seconds as the figures print them: three decimals.
QString benchSeconds(qint64 nanoseconds);
// The numbers first..last, for pools and blues.
QList<int> numberRange(int first, int last);
// What the window sees: a first page of survivors it can paint.
int readFirstPage(const SurvivorGridModel &model);
// The process's peak resident memory so far, in megabytes (-1 when unknown).
double benchPeakRssMegabytes();
// The process's resident memory now, in megabytes (-1 when unknown).
double benchRssMegabytes();
