#pragma once

#include <functional>

// Fault injection for tests: runs program code in a forked copy of
// the test process, where it can be held to a file-size limit or killed
// without harming the test itself. The parent must hold no SQLite connection
// to the files the child works on: SQLite's locks do not survive a fork.
namespace ChildProcess {

enum class FileSizeSignal {
    Ignored,         // a write beyond the limit fails with EFBIG, as on a full disk
    AsWorkLeavesIt,  // SIGXFSZ ends the child unless `work` itself ignores it
};

// Runs `work` in a child whose files may not grow beyond `fileSizeLimit`
// bytes (-1: no limit), as under `ulimit -f`. Returns the child's exit code,
// which is what `work` returned (0..124), or -1 when the child did not end
// normally (a signal ended it).
int run(const std::function<int()> &work, long long fileSizeLimit = -1,
        FileSizeSignal fileSizeSignal = FileSizeSignal::Ignored);

// Runs `work` in a child and kills it with SIGKILL as soon as it has called
// the function it is handed `reports` times: the kill lands wherever the
// child is then. Returns false when the child ended before that.
bool killAfter(int reports, const std::function<void(const std::function<void()> &report)> &work);

} // namespace ChildProcess
