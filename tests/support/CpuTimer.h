#pragma once

#include <QtGlobal>
#include <ctime>

// Measures the processor time the test process spends (all its threads), not
// the time on the wall clock. A busy machine, or a test pinned to one core,
// makes a test wait longer for its turn without making it spend more: a
// budget measured this way holds there, and still fails work that grew.
class CpuTimer
{
public:
    CpuTimer() { start(); }
    void start() { m_start = now(); }
    qint64 elapsedMs() const { return (now() - m_start) / 1000000; }

private:
    static qint64 now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    qint64 m_start = 0;
};
