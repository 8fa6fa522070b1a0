#include "workbench/TicketListImport.h"

#include "data/ProgramFolder.h"
#include "data/TextNumbers.h"
#include "platform/Dialogs.h"
#include "platform/WorkerWait.h"
#include "workbench/CombinationStore.h"
#include "workbench/TicketListScanner.h"
#include "workbench/WorkbenchForm.h"

#include <QFile>
#include <QProgressDialog>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Whatever goes wrong on the worker thread comes back as a refusal: the
// import then changes nothing and says why.
CombinationGeneration readCatchingFailures(const QString &path, int column, CombinationBallSet ballSet,
                                           TicketListScanner::ReadControl *control)
{
    try {
        return TicketListScanner::read(path, column, ballSet, control);
    } catch (const std::bad_alloc &) {
        return CombinationGeneration::refused(ballSet, TicketListScanner::outOfMemoryMessage(path));
    } catch (...) {
        return CombinationGeneration::refused(ballSet, TicketListScanner::unreadableMessage(path));
    }
}

// A short list is read while the windows keep repainting and take no input.
CombinationGeneration readOnWorker(const QString &path, int column, CombinationBallSet ballSet)
{
    return runWhileRepainting(
        [path, column, ballSet] { return readCatchingFailures(path, column, ballSet, nullptr); });
}

// A long one shows how far it got, and "取消" ends it; the progress window is
// application-modal, so that nothing else takes input meanwhile.
CombinationGeneration readWithProgress(QWidget *parent, const QString &path, int column, CombinationBallSet ballSet,
                                       qint64 size, bool *cancelled)
{
    constexpr int Steps = 1000;
    TicketListScanner::ReadControl control;
    QProgressDialog progress(TicketListImport::ProgressLabel, TicketListImport::CancelCaption, 0, Steps, parent);
    progress.setObjectName(QStringLiteral("ticketListProgress"));
    progress.setWindowTitle(TicketListImport::MessageTitle);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                     [&control] { control.cancelRequested.store(true); });
    progress.show();
    if (TicketListImport::progressShown)
        TicketListImport::progressShown(progress);

    BusyCursor busy;
    QFutureWatcher<CombinationGeneration> watcher;
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &progress, [&] {
        progress.setValue(int(control.bytesRead.load() * Steps / std::max<qint64>(size, 1)));
    });
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(
        [path, column, ballSet, &control] { return readCatchingFailures(path, column, ballSet, &control); }));
    ticker.start(100);
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    ticker.stop();
    *cancelled = control.cancelRequested.load();
    return watcher.result();
}

void tell(QWidget *parent, const QString &text, const QString &title)
{
    Dialogs::instance().message(parent, text, title, Dialogs::Ok, Dialogs::Icon::Warning);
}

} // namespace

std::optional<int> TicketListImport::startColumn(const QString &answer)
{
    const std::optional<double> value = TextNumbers::strict(answer);
    if (!value || !std::isfinite(*value) || *value < 1 || std::floor(*value) != *value)
        return std::nullopt;
    // A column past every line reads no ticket; it need not fit anything larger.
    return int(std::min(*value, double(std::numeric_limits<int>::max())));
}

TicketListImport::Outcome TicketListImport::run(QWidget *parent, CombinationStore &store, const WorkbenchForm &form)
{
    Dialogs &dialogs = Dialogs::instance();
    const QString path = dialogs.openFile(parent, OpenTitle, ProgramFolder::root(), OpenFilter);
    if (path.isEmpty())
        return Outcome::Cancelled;
    const std::optional<QString> answer = dialogs.input(parent, Prompt, PromptTitle, QStringLiteral("1"));
    if (!answer || answer->trimmed().isEmpty())
        return Outcome::Cancelled;
    const std::optional<int> column = startColumn(*answer);
    if (!column) {
        tell(parent, ColumnMessage, PromptTitle);
        return Outcome::Refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(parent, TicketListScanner::unreadableMessage(path), MessageTitle);
        return Outcome::Refused;
    }
    const qint64 size = file.size();
    file.close();

    bool cancelled = false;
    const CombinationGeneration list = size >= ProgressFromBytes
                                           ? readWithProgress(parent, path, *column, form.ballSet, size, &cancelled)
                                           : readOnWorker(path, *column, form.ballSet);
    if (cancelled)
        return Outcome::Cancelled;
    if (!list.ok()) {
        tell(parent, list.refusal, MessageTitle);
        return Outcome::Refused;
    }
    // A file without a ticket line (another kind of text, a start column
    // past every line, a file that is no text) is no new list: the player is
    // told, and the last list stays as it was.
    if (list.count() == 0) {
        tell(parent, TicketListScanner::noTicketMessage(path, *column, form.ballSet), MessageTitle);
        return Outcome::Refused;
    }
    CombinationLease lease = store.replace(form.table, list.table);
    if (lease.isNull()) {
        tell(parent, store.errorString(), MessageTitle);
        return Outcome::Refused;
    }
    // The window that opens next takes the table over.
    lease.release();
    return Outcome::Ready;
}
