#pragma once

#include "workbench/BusyCursor.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

// Runs `work` on a worker thread and returns its result. Meanwhile the
// hourglass shows and the windows keep repainting, but take no input: a
// table of millions of rows takes a while to read or write.
template <typename Work>
auto runWhileRepainting(Work work) -> decltype(work())
{
    using Result = decltype(work());
    BusyCursor busy;
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(std::move(work)));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    return watcher.result();
}
