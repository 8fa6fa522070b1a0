#pragma once

#include "platform/BusyCursor.h"
#include "platform/WorkProgressWindow.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>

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

// As runWhileRepainting, with a progress window over `parent` that says how
// far the work got: `work` is handed a counter of the rows it has done, which
// the window reads a few times a second (`total` 0: a bar that only moves).
template <typename Work>
auto runShowingProgress(QWidget *parent, const QString &title, const QString &caption, qint64 total, Work work)
    -> decltype(work(std::declval<std::atomic<qint64> &>()))
{
    std::atomic<qint64> done{0};
    WorkProgressWindow window(parent, title, caption, total);
    window.show();
    QTimer refresh;
    refresh.setInterval(200);
    QObject::connect(&refresh, &QTimer::timeout, &window, [&window, &done] { window.setDone(done.load()); });
    refresh.start();
    auto result = runWhileRepainting([&done, &work] { return work(done); });
    window.setDone(done.load());
    window.hide();
    return result;
}
