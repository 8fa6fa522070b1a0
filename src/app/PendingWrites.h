#pragma once

#include <QString>
#include <QStringList>

// Work the session still has to put on disk (the combination tables' writes):
// it belongs to the session rather than to a window, so that every way out of
// the program drains it (AppSession::drainPendingWrites).
class PendingWrites
{
public:
    virtual ~PendingWrites() = default;

    // Queues again every write that failed.
    virtual void retryFailedWrites() = 0;
    // Waits at most `timeoutMs` for the queued writes; true when none is left.
    virtual bool waitUntilWritten(int timeoutMs) = 0;
    // What is still not on disk once the writes ended, one text each, naming
    // what and why.
    virtual QStringList unsavedWrites() const = 0;
    // The player chose to leave without them.
    virtual void abandonUnsavedWrites() = 0;
};
