/*
 * Runs the player's commands that fill the draw history from a text file or a server, with the
 * questions and messages around them. The text commands choose a file, back it up, rename it to
 * the profile's working name, parse and check it, and only then hand the draws to the store. The
 * text download ends in that same path, while the database download gives its draws to the store
 * directly. Public commands return true when the history was replaced or extended, and
 * historyChanged is emitted just before that. The wait pointer is taken off before any message is
 * shown.
 */
#include "history/HistoryImportCommands.h"

#include "data/DisplayFormats.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "history/HistoryImportMessages.h"
#include "history/HistoryMessages.h"
#include "history/HistoryStore.h"
#include "history/DownloadProgressDialog.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace {

// The hourglass while a command works, restored on every way out.
class BusyPointer
{
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time for a single override, undoing one set
    // elsewhere.
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // canonicalFilePath follows links, but it is empty for a missing file, so two different
    // missing files would compare equal. Unless both exist, the plain absolute paths are compared.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

HistoryImportCommands::HistoryImportCommands(QWidget *window, HistoryStore &store, QObject *parent)
    : QObject(parent), m_window(window), m_store(store), m_download(store.profileName())
{
}

QString HistoryImportCommands::workingTextName() const
{
    return m_store.profileName() + QStringLiteral(" 双色号码.TXT");
}

bool HistoryImportCommands::askOkCancel(const QString &text, const QString &title, Dialogs::Icon icon,
                                        Dialogs::Buttons options)
{
    // Any answer but OK counts as a refusal, including whatever the dialog returns when it is
    // closed.
    return Dialogs::instance().message(m_window, text, title, Dialogs::Ok | Dialogs::Cancel | options, icon)
           == Dialogs::Ok;
}

bool HistoryImportCommands::confirmDownloaded(const QString &question, int draws, int newestIssue)
{
    // A download cut short can still read as a whole history, only a shorter
    // one: then the player is warned and the default answer keeps the history.
    const HistoryCache &cache = m_store.cache();
    const int stored = cache.drawCount();
    // Either sign is enough. With 3000 draws stored up to issue 2024030, a download of 2990 draws
    // is shorter, and so is one of 3100 that ends at 2024025. An empty history has nothing to
    // lose, and the first test keeps issue() from being asked for draw 0.
    const bool shorter = stored > 0 && (newestIssue < cache.issue(stored) || draws < stored);
    if (!shorter)
        return askOkCancel(question, HistoryImportMessages::UpdateTitle);
    const QString warning =
        HistoryImportMessages::DownloadShorter.arg(newestIssue).arg(draws).arg(cache.issue(stored)).arg(stored);
    return askOkCancel(question + QStringLiteral("\n\n") + warning, HistoryImportMessages::UpdateTitle,
                       Dialogs::Icon::Warning, Dialogs::DefaultToCancel);
}

// --------------------------------------------------------------- imports

bool HistoryImportCommands::readWholeText()
{
    // The question comes before the file dialog; downloadText and editText also end here, so their
    // players see it too.
    if (!askOkCancel(HistoryImportMessages::WholeQuestion, HistoryImportMessages::ReadTitle, Dialogs::Icon::Question))
        return false;
    return importText(Reading::Whole);
}

bool HistoryImportCommands::appendText()
{
    if (!askOkCancel(HistoryImportMessages::AppendQuestion, HistoryImportMessages::ReadTitle, Dialogs::Icon::Question))
        return false;
    return importText(Reading::Append);
}

// Shared by both text commands; the reading decides how the lines are parsed and whether the store
// replaces its draws or adds to them.
bool HistoryImportCommands::importText(Reading reading)
{
    const std::optional<QString> working = chooseWorkingText();
    if (!working)
        return false;

    // Held in an optional so that it can be ended early, before a dialog opens, while a plain
    // return still restores the pointer.
    std::optional<BusyPointer> busy(std::in_place);
    // Tells two failures apart: no lines with this set means a UTF-16 text, no lines without it
    // means the file could not be read.
    bool utf16 = false;
    const std::optional<QStringList> lines = linesOfWorkingText(*working, &utf16);
    if (!lines) {
        busy.reset();
        const QString text = utf16 ? HistoryImportMessages::Utf16Text.arg(QDir::toNativeSeparators(*working))
                                   : HistoryMessages::AppendFormat;
        Dialogs::instance().message(m_window, text, HistoryMessages::AppendTitle, Dialogs::Ok, Dialogs::Icon::Critical);
        return false;
    }

    // Nothing stored changes until the whole file has been read and checked.
    const HistoryCache &cache = m_store.cache();
    // Appending continues from the stored history, so the parser is given its newest issue and its
    // number of draws; a whole reading needs neither.
    HistoryTextParser::Result read =
        reading == Reading::Whole
            ? HistoryTextParser::readWhole(*lines)
            : HistoryTextParser::readAppend(*lines, cache.issue(cache.drawCount()), cache.drawCount());
    // Checks the parsed numbers against the profile's red and blue limits and records a failure in
    // the same result, so one ok() test covers both parsing and limits.
    HistoryTextParser::checkPools(read, *lines, m_store.redMax(), m_store.blueMax());
    if (!read.ok()) {
        busy.reset();
        showReadingProblem(read);
        return false;
    }

    const HistoryOutcome outcome =
        reading == Reading::Whole ? m_store.replaceAllDraws(read.draws) : m_store.appendParsedDraws(read.draws);
    busy.reset();
    // A store failure has been reported by then, and the signal is withheld because the command
    // did not succeed. Warnings alone do not stop it.
    if (!showStoreOutcome(outcome))
        return false;
    Q_EMIT historyChanged();
    return true;
}

std::optional<QString> HistoryImportCommands::chooseWorkingText()
{
    const QString folder = ProgramFolder::historyTextFolder();
    // Created first so that the file dialog has a folder to open in; an existing folder is left as
    // it is.
    QDir().mkpath(folder);
    const QString chosen = Dialogs::instance().openFile(m_window, HistoryImportMessages::OpenTitle, folder,
                                                        HistoryImportMessages::OpenFilter);
    // A cancelled dialog gives an empty name. The last three letters are compared in lower case,
    // so both draws.txt and DRAWS.TXT pass; any other file ends the command without a message.
    if (chosen.isEmpty() || chosen.right(3).toLower() != QLatin1String("txt"))
        return std::nullopt;

    // The copy must be made before the rename below, after which the chosen name no longer exists.
    makeBackupCopy(chosen);
    // The working text stands in the chosen file's own folder, so the rename never moves it
    // elsewhere.
    const QString working = QFileInfo(chosen).absolutePath() + QLatin1Char('/') + workingTextName();
    // The working text itself was chosen: there is nothing to rename.
    if (sameFile(chosen, working))
        return working;
    // QFile::rename does not overwrite, so the old working text has to go first. Whatever the
    // player answers, this import ends here and has to be started again. The sameFile test must
    // come earlier, or choosing the working text itself would land here.
    if (QFileInfo::exists(working)) {
        offerToSetWorkingTextAside(working);
        return std::nullopt;
    }
    // Any other failure to rename leaves the working text of that folder to read.
    QFile::rename(chosen, working);
    return working;
}

void HistoryImportCommands::makeBackupCopy(const QString &chosen) const
{
    // For a profile A, the file draws.txt gets the copy "draws.txt By A.TXT" beside it.
    const QString backup = chosen + QStringLiteral(" By ") + m_store.profileName() + QStringLiteral(".TXT");
    // The newest copy replaces an older one; a failure loses nothing.
    removeQuietly(backup);
    // QFile::copy refuses an existing target, which is why the older copy was removed just before.
    QFile::copy(chosen, backup);
}

void HistoryImportCommands::offerToSetWorkingTextAside(const QString &working)
{
    const QDateTime now = DisplayFormats::now();
    const QString question = HistoryImportMessages::renameQuestion(
        m_store.profileName(), DisplayFormats::shortDate(now.date()) + DisplayFormats::time(now.time()));
    if (!askOkCancel(question, QString()))
        return;
    // The name carries the date but no time, so a second text set aside on the same day replaces
    // the first.
    const QString aside = QFileInfo(working).absolutePath() + QLatin1Char('/') + setAsideName();
    removeQuietly(aside);
    QFile::rename(working, aside);
}

QString HistoryImportCommands::setAsideName() const
{
    // The short date carries slashes, which no file name may hold.
    QString date = DisplayFormats::shortDate(DisplayFormats::now().date());
    // A short date of 2024/5/6 becomes 2024-5-6 in the name.
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return m_store.profileName() + QLatin1Char(' ') + date + QStringLiteral("日前 双色号码 .TXT");
}

std::optional<QStringList> HistoryImportCommands::linesOfWorkingText(const QString &path, bool *utf16)
{
    // Opened without the text flag, so the encoding test and the parser get the bytes exactly as
    // stored.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll hands back what it got before an error, so without this check a partly read file
    // would pass for a shorter history.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Read as GB18030 it would give no draw and a puzzling line message.
    if (HistoryTextParser::isUtf16(bytes)) {
        *utf16 = true;
        return std::nullopt;
    }
    return HistoryTextParser::linesOf(bytes);
}

void HistoryImportCommands::showReadingProblem(const HistoryTextParser::Result &result)
{
    using Status = HistoryTextParser::Status;
    QString text;
    QString title = HistoryMessages::AppendTitle;
    Dialogs::Icon icon = Dialogs::Icon::Critical;
    // Cut to 120 characters, so a file without line breaks cannot swell the dialog.
    const QString line = result.lineText.left(120);
    switch (result.status) {
    // A successful reading has no problem to show, so no dialog opens.
    case Status::Read:
        return;
    case Status::CountError:
        text = HistoryImportMessages::CountMessage;
        title = HistoryImportMessages::CountTitle;
        icon = Dialogs::Icon::None;
        break;
    case Status::FormatError:
        text = HistoryMessages::AppendFormat;
        break;
    case Status::TooManyDraws:
        text = HistoryImportMessages::TooManyDraws.arg(HistoryCache::Capacity).arg(m_store.cache().drawCount());
        break;
    case Status::OutsidePools:
        text = HistoryImportMessages::LineOutsidePools.arg(result.lineNumber)
                   .arg(line)
                   .arg(m_store.redMax())
                   .arg(m_store.blueMax());
        break;
    case Status::NoDraw:
        text = HistoryImportMessages::NoDrawInText;
        break;
    }
    // A line number of 0 means no single line is to blame. The pool message already quotes its
    // line, so it is left out here to avoid showing it twice.
    if (result.lineNumber > 0 && result.status != Status::OutsidePools)
        text += QStringLiteral("\n\n") + HistoryImportMessages::OffendingLine.arg(result.lineNumber).arg(line);
    Dialogs::instance().message(m_window, text, title, Dialogs::Ok, icon);
}

bool HistoryImportCommands::showStoreOutcome(const HistoryOutcome &outcome)
{
    Dialogs &dialogs = Dialogs::instance();
    if (!outcome.ok()) {
        dialogs.message(m_window, outcome.message, outcome.title, Dialogs::Ok, Dialogs::Icon::Critical);
        return false;
    }
    // The draws are stored by now; each warning gets its own dialog and the result still counts as
    // a success.
    for (const QString &warning : outcome.warnings)
        dialogs.message(m_window, warning, QString(), Dialogs::Ok, Dialogs::Icon::Warning);
    return true;
}

// ---------------------------------------------------------------- editor

bool HistoryImportCommands::editText()
{
    const QString path = m_store.historyTextPath();
    Dialogs::instance().message(m_window, HistoryImportMessages::editNotice(QDir::toNativeSeparators(path)),
                                HistoryImportMessages::EditTitle, Dialogs::Ok, Dialogs::Icon::None);
    if (!QFileInfo::exists(path)) {
        // With no text to edit, the player is offered a whole import instead, and its result
        // becomes the result of this command.
        if (!askOkCancel(HistoryImportMessages::EditMissing, HistoryImportMessages::EditMissingTitle))
            return false;
        return readWholeText();
    }
    // The editor runs on its own; whether it started is not the player's concern here.
    DesktopServices::openFile(path);
    // Opening the text changes nothing in the store, so the caller is told that the history is as
    // it was.
    return false;
}

// ------------------------------------------------------------- downloads

bool HistoryImportCommands::serverIsUsable()
{
    const QString address = m_download.serverAddress();
    if (address.isEmpty()) {
        Dialogs::instance().message(m_window,
                                    HistoryImportMessages::NoServer.arg(
                                        QDir::toNativeSeparators(m_download.settingsFilePath()),
                                        HistoryDownload::ServerSection, HistoryDownload::ServerKey),
                                    HistoryImportMessages::UpdateTitle, Dialogs::Ok, Dialogs::Icon::Warning);
        return false;
    }
    // The address is filled in but does not yield a URL; the message shows it as written so that
    // the player can spot the mistake.
    if (!HistoryDownload::serverUrl(address)) {
        Dialogs::instance().message(m_window, HistoryImportMessages::BadServer.arg(address),
                                    HistoryImportMessages::UpdateTitle, Dialogs::Ok, Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void HistoryImportCommands::showDownloadFailure(const QString &detail)
{
    QString text = HistoryImportMessages::DownloadFailed;
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    Dialogs::instance().message(m_window, text, QString(), Dialogs::Ok, Dialogs::Icon::Critical);
}

bool HistoryImportCommands::downloadText()
{
    if (!serverIsUsable())
        return false;
    if (!askOkCancel(HistoryImportMessages::TextDownloadQuestion, HistoryImportMessages::UpdateTitle))
        return false;

    HistoryDownload::TextDownload downloaded;
    {
        // The inner block destroys the progress dialog before any of the messages below appear.
        DownloadProgressDialog progress(m_window, m_download);
        downloaded = m_download.downloadText(m_store.redMax(), m_store.blueMax());
    }
    // Stopped by the player: nothing was written, and nothing needs saying.
    if (downloaded.cancelled)
        return false;
    if (!downloaded.ok) {
        showDownloadFailure(downloaded.error);
        return false;
    }
    // Refusing here leaves the stored history untouched, since the download alone does not alter
    // it.
    if (!confirmDownloaded(HistoryImportMessages::textDownloadedQuestion(downloaded.drawCount, downloaded.firstIssue,
                                                                         downloaded.lastIssue),
                           downloaded.drawCount, downloaded.lastIssue))
        return false;
    // The downloaded text is not read automatically: the player still confirms the import and
    // picks the file, and it goes through the same backup and checks as any other text.
    return readWholeText();
}

bool HistoryImportCommands::downloadDatabase()
{
    if (!serverIsUsable())
        return false;
    Dialogs::instance().message(m_window, HistoryImportMessages::DatabaseDownloadNotice, QString(), Dialogs::Ok,
                                Dialogs::Icon::None);

    // Ended before the question and started again for the rebuild, so the player answers with the
    // normal pointer.
    std::optional<BusyPointer> busy(std::in_place);
    HistoryDownload::DatabaseDownload downloaded;
    {
        DownloadProgressDialog progress(m_window, m_download);
        downloaded = m_download.downloadDatabase(m_store.redMax(), m_store.blueMax());
    }
    busy.reset();
    if (downloaded.cancelled)
        return false;
    if (!downloaded.ok) {
        showDownloadFailure(downloaded.error);
        return false;
    }
    if (!confirmDownloaded(HistoryImportMessages::databaseQuestion(downloaded.firstIssue, downloaded.lastIssue),
                           int(downloaded.draws.size()), downloaded.lastIssue))
        return false;
    // A fresh override for the slow part; the failure branch and the end of the command both take
    // it off before their messages.
    busy.emplace();

    // Rebuilt here from the downloaded numbers alone: parameters, omissions and
    // counts come from this program, never from the file.
    const HistoryOutcome outcome = m_store.replaceAllDraws(downloaded.draws);
    if (!outcome.ok()) {
        busy.reset();
        showDownloadFailure(outcome.message);
        return false;
    }
    // A copy that can take one more warning. The draws are already stored when the text export
    // fails, so that failure is reported beside the success instead of undoing it.
    HistoryOutcome shown = outcome;
    const HistoryOutcome exported = m_store.exportHistoryText();
    if (!exported.ok())
        shown.warnings << exported.message;
    // The draws now live in the profile's own database.
    HistoryDownload::removeDownloadedDatabase(downloaded.localPath);
    busy.reset();
    showStoreOutcome(shown);
    Q_EMIT historyChanged();
    return true;
}

// The result of the removal is dropped on purpose: if the file stays, the copy or rename that
// follows simply fails, as neither overwrites.
void HistoryImportCommands::removeQuietly(const QString &path) const
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}
