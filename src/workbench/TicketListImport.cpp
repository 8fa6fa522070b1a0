#include "workbench/TicketListImport.h"

#include "data/ProgramFolder.h"
#include "data/TextNumbers.h"
#include "platform/Dialogs.h"
#include "workbench/CombinationStore.h"
#include "workbench/TicketListScanner.h"
#include "workbench/WorkerWait.h"
#include "workbench/WorkbenchForm.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace {

// A list of millions of lines takes a while: the windows keep repainting
// meanwhile, and take no input.
CombinationGeneration readOnWorker(const QString &path, int column, CombinationBallSet ballSet)
{
    return runWhileRepainting([path, column, ballSet] { return TicketListScanner::read(path, column, ballSet); });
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
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        tell(parent, TicketListScanner::unreadableMessage(path), MessageTitle);
        return Outcome::Refused;
    }

    const CombinationGeneration list = readOnWorker(path, *column, form.ballSet);
    if (!list.ok()) {
        tell(parent, list.refusal, MessageTitle);
        return Outcome::Refused;
    }
    // Without a ticket line the last list stays, and the window opens on it.
    if (list.count() == 0)
        return Outcome::Ready;
    CombinationLease lease = store.replace(form.table, list.table);
    if (lease.isNull()) {
        tell(parent, store.errorString(), MessageTitle);
        return Outcome::Refused;
    }
    // The window that opens next takes the table over.
    lease.release();
    return Outcome::Ready;
}
