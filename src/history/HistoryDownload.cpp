/*
 * Downloads a draw history over HTTP, as a text or as an SQLite database, and hands it on only
 * after checking it. Both downloads go through fetch(), which builds the address from the
 * profile's settings, runs one request in a local event loop and sorts the outcome into cancelled,
 * failed or whole. The text is parsed in memory before it replaces the earlier file; the database
 * has its header checked in memory, is written to the profile folder and is then read back row by
 * row. While the loop runs, m_active points to the reply, which is how cancel() reaches it.
 */
#include "history/HistoryDownload.h"

#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "history/HistoryImportMessages.h"
#include "history/HistoryMessages.h"
#include "history/HistoryTextParser.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <limits>

const QString HistoryDownload::ServerSection = QStringLiteral("Initial");
const QString HistoryDownload::ServerKey = QStringLiteral("Server");
const QString HistoryDownload::TextPath = QStringLiteral("/download/lshm/TXT/中国福利彩票双色球历史开奖号码.Txt");
const QString HistoryDownload::MainDatabasePath = QStringLiteral("/download/lshm/中国福利彩票双色球.mdb");
const QString HistoryDownload::FallbackDatabasePath = QStringLiteral("/download/lshm/shuangseqiu.mdb");
const QString HistoryDownload::TextTemporaryName = QStringLiteral("中国福利彩票双色球.tmp");
const QString HistoryDownload::TextName = QStringLiteral("中国福利彩票双色球.Txt");
const QString HistoryDownload::MainDatabaseName = QStringLiteral("中国福利彩票双色球.mdb");
const QString HistoryDownload::FallbackDatabaseName = QStringLiteral("shuangseqiu.mdb");

namespace {

// The positions follow the SELECT in readDatabaseFile(), and fitsPools() relies on them too: 0 is
// Idx, 1 the issue, 2 to 7 the reds and 8 the blue.
constexpr int DrawColumnsRead = 9;   // Idx, fig0..fig7

// Most significant byte first: the bytes 0x10 0x00 give 4096. The cast to quint8 keeps bytes from
// 0x80 up from being sign-extended. The caller sees to it that the range lies inside the array,
// and more than four bytes would overflow the result.
quint32 bigEndian(const QByteArray &bytes, int offset, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

void removeJournalFiles(const QString &database)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString journal = database + QLatin1String(suffix);
        if (QFile::exists(journal))
            QFile::remove(journal);
    }
}

// Meant for failed results only: every status without a case of its own is described by its line,
// of which at most 80 characters are quoted.
QString describeTextProblem(const HistoryTextParser::Result &result)
{
    using Status = HistoryTextParser::Status;
    switch (result.status) {
    case Status::NoDraw: return HistoryImportMessages::NoDrawInText;
    case Status::TooManyDraws: return HistoryImportMessages::TooManyInDownload.arg(HistoryCache::Capacity);
    default: return HistoryImportMessages::OffendingLine.arg(result.lineNumber).arg(result.lineText.left(80));
    }
}

// Tests the stored type, not whether the value converts: a real number, a text such as "12" or a
// null is refused, although toLongLong() would still make a number of it.
bool isWholeNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong;
}

// Sorting leaves only the two ends to compare with the pool and puts equal numbers side by side: 5
// 1 33 12 5 20 becomes 1 5 5 12 20 33 and fails on the two fives. The issue must fit 32 bits
// because the caller stores it as an int.
bool fitsPools(const QVariantList &row, int redMax, int blueMax)
{
    std::array<qlonglong, 6> reds{};
    for (int k = 0; k < 6; ++k)
        reds[size_t(k)] = row.at(k + 2).toLongLong();
    std::sort(reds.begin(), reds.end());
    const qlonglong blue = row.at(8).toLongLong();
    const qlonglong issue = row.at(1).toLongLong();
    return reds.front() >= 1 && reds.back() <= redMax && std::adjacent_find(reds.begin(), reds.end()) == reds.end()
           && blue >= 1 && blue <= blueMax && issue >= 0 && issue <= std::numeric_limits<int32_t>::max();
}

} // namespace

HistoryDownload::HistoryDownload(const QString &profileName) : m_profileName(profileName)
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and destroying the
// unique_ptr needs the complete type.
HistoryDownload::~HistoryDownload() = default;

// ------------------------------------------------------------- the server

QString HistoryDownload::serverAddress() const
{
    return SettingsStore::forProfile(m_profileName).value(ServerSection, ServerKey).trimmed();
}

void HistoryDownload::setServerAddress(const QString &address)
{
    SettingsStore settings = SettingsStore::forProfile(m_profileName);
    settings.setValue(ServerSection, ServerKey, address);
    settings.sync();
}

QString HistoryDownload::settingsFilePath() const
{
    return SettingsStore::forProfile(m_profileName).filePath();
}

// An address typed without a scheme, such as a bare host name, parses as a relative path with no
// host and is refused. A path after the host is allowed; fetch() puts it in front of the server
// paths.
std::optional<QUrl> HistoryDownload::serverUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // The address names a server, nothing more: a query or fragment would end
    // up in front of the program's own paths.
    if (url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return url;
}

void HistoryDownload::setTimeouts(int idleMs, int totalMs)
{
    // The lower limit matters for the idle time, since Qt takes a transfer timeout of 0 as no
    // timeout at all.
    m_idleMs = std::max(1, idleMs);
    m_totalMs = std::max(1, totalMs);
}

void HistoryDownload::setMinimumRate(qint64 bytesPerSecond, int windowMs)
{
    // A rate of 0, or a negative one, switches the rate check off in fetch().
    m_minimumRate = std::max<qint64>(0, bytesPerSecond);
    m_rateWindowMs = std::max(1, windowMs);
}

// abort() makes the reply finish, which ends the loop in fetch(). The flag is what lets fetch()
// report a cancellation there, because the reply's own error looks the same for every abort.
void HistoryDownload::cancel()
{
    if (!m_active)
        return;
    m_cancelled = true;
    m_active->abort();
}

// Created on first use and then shared by all requests of this object.
QNetworkAccessManager &HistoryDownload::network()
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

// ---------------------------------------------------------------- a request

HistoryDownload::Fetched HistoryDownload::fetch(const QString &serverPath, qint64 maxBytes)
{
    // On return ok, cancelled and a filled-in error exclude one another, and a body is present
    // only with ok.
    Fetched fetched;
    const std::optional<QUrl> base = serverUrl(serverAddress());
    if (!base) {
        fetched.error = HistoryImportMessages::BadServer.arg(serverAddress());
        return fetched;
    }
    QUrl url = *base;
    // The server paths begin with a slash, so those at the end of the base are dropped: "/files/"
    // becomes "/files", and a lone "/" becomes empty.
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + serverPath);

    QNetworkRequest request(url);
    // This limit counts only the time without any data; the single-shot timer below limits the
    // request as a whole.
    request.setTransferTimeout(m_idleMs);
    // A redirect to another host, port or scheme is not followed, so the body comes from the
    // server in the settings.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Together with the header below this asks for a fresh copy, past the local cache and those on
    // the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    // The body as the server keeps it, so that its length can be checked.
    request.setRawHeader("Accept-Encoding", "identity");

    std::unique_ptr<QNetworkReply> reply(network().get(request));
    m_active = reply.get();
    // A cancellation belongs to one request; left set, it would make the next one report itself as
    // cancelled.
    m_cancelled = false;
    bool tooLarge = false;
    bool timedOut = false;
    bool tooSlow = false;
    qint64 received = 0;
    qint64 receivedAtWindowStart = 0;
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&, raw = reply.get()](qint64 arrived, qint64 total) {
                         received = arrived;
                         if (m_observer)
                             m_observer->bytesReceived(arrived, total);
                         // The announced length refuses a large body early, and the arrived count
                         // catches one whose length is unknown, where total is -1. The flag keeps
                         // a further progress signal from aborting twice.
                         if (!tooLarge && (arrived > maxBytes || total > maxBytes)) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&timedOut, raw = reply.get()] {
        timedOut = true;
        raw->abort();
    });
    // A server that sends a byte now and then never lets the idle time run
    // out; what it sends per window tells it apart from a working one.
    QTimer rateCheck;
    QObject::connect(&rateCheck, &QTimer::timeout, &loop, [&, raw = reply.get()] {
        // With the default settings a window needs 1024 * 10000 / 1000 = 10240 bytes, and exactly
        // that many still pass. Each window is judged alone, so a fast start does not make up for
        // a later stall.
        if (received - receivedAtWindowStart < m_minimumRate * m_rateWindowMs / 1000) {
            tooSlow = true;
            raw->abort();
        }
        receivedAtWindowStart = received;
    });
    deadline.start(m_totalMs);
    if (m_minimumRate > 0)
        rateCheck.start(m_rateWindowMs);
    // The observer may call cancel() from here already. The reply is then finished before the loop
    // starts, and without the isFinished() test below the loop would wait for a signal that has
    // already passed. After a bad address neither this call nor transferEnded() is made.
    if (m_observer)
        m_observer->transferStarted(serverPath);
    // Without an observer the window repaints but takes no command until the
    // body is in; with one, its modal progress window takes the input.
    if (!reply->isFinished())
        loop.exec(m_observer ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    rateCheck.stop();
    // From here on cancel() does nothing, which it must, since the reply is destroyed when this
    // method returns.
    m_active = nullptr;
    if (m_observer)
        m_observer->transferEnded();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The flags come before the reply's error because the aborts made here all leave the same
    // error behind; only the flags tell the causes apart.
    if (m_cancelled) {
        fetched.cancelled = true;
    } else if (tooLarge) {
        fetched.error = HistoryImportMessages::TooLarge.arg(maxBytes);
    } else if (tooSlow) {
        fetched.error = HistoryImportMessages::TooSlow.arg(m_rateWindowMs / 1000.0).arg(received - receivedAtWindowStart);
    } else if (timedOut || reply->error() == QNetworkReply::OperationCanceledError
               || reply->error() == QNetworkReply::TimeoutError) {
        // This also covers the idle time running out: Qt then aborts the reply by itself and sets
        // none of the flags above.
        fetched.error = HistoryImportMessages::TimedOut;
    } else if (status.isValid() && status.toInt() != 200) {
        // Only 200 counts as success, so a partial answer (206) is refused too. Testing the status
        // before the general error lets a missing page be reported by its number, 404.
        fetched.error = HistoryImportMessages::HttpStatus.arg(status.toInt());
    } else if (reply->error() != QNetworkReply::NoError || !status.isValid()) {
        // Without a status no HTTP answer came at all, as when the host name is unknown or the
        // connection is refused.
        fetched.error = HistoryImportMessages::NetworkError.arg(reply->errorString());
    } else {
        fetched.body = reply->readAll();
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // If 1000 bytes are announced and 900 are here, the body is incomplete. Without a
        // Content-Length header this test is skipped, and a cut body is left for the callers'
        // checks on the content.
        if (announced.isValid() && announced.toLongLong() != fetched.body.size())
            fetched.error = HistoryImportMessages::Incomplete.arg(fetched.body.size()).arg(announced.toLongLong());
        else if (fetched.body.isEmpty())
            fetched.error = HistoryImportMessages::EmptyBody;
        else if (fetched.body.size() > maxBytes)
            fetched.error = HistoryImportMessages::TooLarge.arg(maxBytes);
        else
            fetched.ok = true;
    }
    // A failed fetch never hands out part of a body.
    if (!fetched.ok)
        fetched.body.clear();
    return fetched;
}

// Writes to *error only on failure, so the pointer must not be null.
bool HistoryDownload::writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // A link left in the way would have its target replaced, wherever it lies.
    if (!ProgramFolder::mayWriteFile(path)) {
        *error = HistoryImportMessages::WriteFailed.arg(QDir::toNativeSeparators(path), HistoryMessages::NotAPlainFile);
        return false;
    }
    QString reason;
    if (!ProgramFolder::writeWholeFile(path, bytes, &reason)) {
        *error = HistoryImportMessages::WriteFailed.arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

// --------------------------------------------------------------- the text

HistoryDownload::TextDownload HistoryDownload::downloadText(int redMax, int blueMax)
{
    TextDownload result;
    const Fetched fetched = fetch(TextPath, MaxTextBytes);
    if (!fetched.ok) {
        result.cancelled = fetched.cancelled;
        result.error = fetched.error;
        return result;
    }
    // Tested on the raw bytes, before they are split into lines, so that this encoding gets a
    // message of its own.
    if (HistoryTextParser::isUtf16(fetched.body)) {
        result.error = HistoryImportMessages::TextRejected.arg(HistoryImportMessages::Utf16Download);
        return result;
    }
    // A cut or garbled text never replaces a good one.
    const QStringList lines = HistoryTextParser::linesOf(fetched.body);
    HistoryTextParser::Result read = HistoryTextParser::readWhole(lines);
    HistoryTextParser::checkPools(read, lines, redMax, blueMax);
    // Asked once, after both steps: checkPools() works on the result of readWhole() and can still
    // turn it into a failure.
    if (!read.ok()) {
        result.error = HistoryImportMessages::TextRejected.arg(describeTextProblem(read));
        return result;
    }

    const QString folder = ProgramFolder::historyTextFolder();
    QDir().mkpath(folder);
    const QString temporary = folder + QLatin1Char('/') + TextTemporaryName;
    const QString final = folder + QLatin1Char('/') + TextName;
    // The body goes to the temporary file first and takes the final name only once it is written
    // completely, so a failed write leaves the earlier text as it was.
    if (!writeWhole(temporary, fetched.body, &result.error))
        return result;
    QString reason;
    if (!ProgramFolder::replaceFile(temporary, final, &reason)) {
        result.error = HistoryImportMessages::WriteFailed.arg(QDir::toNativeSeparators(final), reason);
        return result;
    }
    result.ok = true;
    result.path = final;
    // The calls to first() and last() below rely on a text without draws having been refused
    // above.
    result.drawCount = int(read.draws.size());
    result.firstIssue = read.draws.first().issue;
    result.lastIssue = read.draws.last().issue;
    return result;
}

// ----------------------------------------------------------- the database

HistoryDownload::DatabaseDownload HistoryDownload::downloadDatabase(int redMax, int blueMax)
{
    DatabaseDownload main = downloadDatabaseFrom(MainDatabasePath, MainDatabaseName, redMax, blueMax);
    // The player who stopped the download wants no other source tried either.
    if (main.ok || main.cancelled)
        return main;
    // Reached after any failure of the main source, be it the transfer, the header or a single bad
    // row.
    DatabaseDownload fallback = downloadDatabaseFrom(FallbackDatabasePath, FallbackDatabaseName, redMax, blueMax);
    fallback.fromFallback = true;
    if (!fallback.ok) {
        // Both reasons are kept, one line per source. This also runs when the player cancels the
        // second transfer; cancelled stays set in that case.
        fallback.error = HistoryImportMessages::MainSource + QStringLiteral(": ") + main.error + QLatin1Char('\n')
                         + HistoryImportMessages::FallbackSource + QStringLiteral(": ") + fallback.error;
    }
    return fallback;
}

HistoryDownload::DatabaseDownload HistoryDownload::downloadDatabaseFrom(const QString &serverPath,
                                                                        const QString &localName, int redMax,
                                                                        int blueMax)
{
    DatabaseDownload result;
    const Fetched fetched = fetch(serverPath, MaxDatabaseBytes);
    if (!fetched.ok) {
        result.cancelled = fetched.cancelled;
        result.error = fetched.error;
        return result;
    }
    // Done before the disk is touched, so a body that is no whole SQLite file leaves an earlier
    // download and its journal files alone.
    if (const std::optional<QString> problem = sqliteImageProblem(fetched.body)) {
        result.error = *problem;
        return result;
    }

    const QString folder = ProgramFolder::profileFolder(m_profileName);
    QDir().mkpath(folder);
    const QString local = folder + QLatin1Char('/') + localName;
    // Journal files of an earlier download would be applied to the new file.
    removeJournalFiles(local);
    if (!writeWhole(local, fetched.body, &result.error))
        return result;
    // The rows can be checked only once the file is on disk. localPath is set in this result even
    // if the reading fails, and the file then stays in the folder.
    result = readDatabaseFile(local, redMax, blueMax);
    return result;
}

void HistoryDownload::removeDownloadedDatabase(const QString &path)
{
    // With an empty path the journal names would shrink to "-wal" and the like, looked for in the
    // current folder.
    if (path.isEmpty())
        return;
    QFile::remove(path);
    removeJournalFiles(path);
}

std::optional<QString> HistoryDownload::sqliteImageProblem(const QByteArray &bytes)
{
    // The header tells how large the file must be; a body cut short on the way
    // is caught here before SQLite sees it.
    static const QByteArray magic("SQLite format 3\0", 16);
    // SQLite's header takes 100 bytes; with fewer, the reads below, which go up to offset 95,
    // would leave the array.
    if (bytes.size() < 100 || !bytes.startsWith(magic))
        return HistoryImportMessages::NotADatabase;
    // The page size is stored in two bytes, where 65536 does not fit; SQLite writes it as 1.
    quint32 pageSize = bigEndian(bytes, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is refused.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return HistoryImportMessages::NotADatabase;
    // The file is made of whole pages: 10000 bytes with pages of 4096 leave 1808 over and are
    // refused.
    if (bytes.size() % qint64(pageSize) != 0)
        return HistoryImportMessages::NotADatabase;
    // The stored page count holds only if the change counter at 24 equals its copy at 92; a writer
    // that does not maintain the count leaves them different. The length is then not compared.
    const quint32 pageCount = bigEndian(bytes, 28, 4);
    const bool countIsValid = pageCount != 0 && bigEndian(bytes, 24, 4) == bigEndian(bytes, 92, 4);
    // This finds a file cut exactly between two pages: 3 pages of 4096 need 12288 bytes, so 8192
    // are refused although they divide evenly.
    if (countIsValid && qint64(pageCount) * pageSize != bytes.size())
        return HistoryImportMessages::NotADatabase;
    return std::nullopt;
}

// A result that is not ok carries no draws: the failures inside the loop and the exception handler
// clear what was read so far.
HistoryDownload::DatabaseDownload HistoryDownload::readDatabaseFile(const QString &path, int redMax, int blueMax)
{
    DatabaseDownload result;
    result.localPath = path;
    try {
        Database db(path, Database::Mode::ReadOnly);
        // The file comes from outside: its schema may not run functions of ours.
        db.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
        db.exec(QStringLiteral("PRAGMA query_only = ON"));
        // The argument stops the check at the first problem, whose text goes into the message; a
        // sound file answers "ok".
        const QString check = db.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString();
        if (check != QLatin1String("ok")) {
            result.error = HistoryImportMessages::DatabaseDamaged.arg(check);
            return result;
        }
        // A view named fig would answer the SELECT below as well, so the type is looked up first.
        // SQLite ignores case in table names, hence NOCASE.
        const QString type =
            db.scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'fig' COLLATE NOCASE")).toString();
        if (type != QLatin1String("table")) {
            result.error = HistoryImportMessages::NoDrawTable;
            return result;
        }
        QStringList columns;
        for (const QString &column : db.columnNames(QStringLiteral("fig")))
            columns << column.toLower();
        // Looking for the nine columns beforehand gives a missing one its own message; otherwise
        // the SELECT would fail and the file would be called damaged. Further columns do no harm.
        QStringList wanted{QStringLiteral("idx")};
        for (int k = 0; k <= 7; ++k)
            wanted << QStringLiteral("fig%1").arg(k);
        for (const QString &column : wanted) {
            if (!columns.contains(column)) {
                result.error = HistoryImportMessages::NoDrawTable;
                return result;
            }
        }

        // The order by rowid decides which draw counts as first and which as last; the issues
        // themselves are not sorted or compared.
        Statement select = db.prepare(
            QStringLiteral("SELECT [Idx],[fig0],[fig1],[fig2],[fig3],[fig4],[fig5],[fig6],[fig7] FROM [fig] ORDER BY rowid"));
        int row = 0;
        while (select.step()) {
            ++row;
            // The first row beyond the capacity refuses the whole file rather than keeping the
            // rows that fit.
            if (row > HistoryCache::Capacity) {
                result.error = HistoryImportMessages::TooManyInDownload.arg(HistoryCache::Capacity);
                result.draws.clear();
                return result;
            }
            QVariantList values;
            for (int c = 0; c < DrawColumnsRead; ++c)
                values << select.valueAt(c);
            // The types are tested first, so fitsPools() sees real integers only. Its limits also
            // make the toInt() calls below lossless as long as the pools fit an int. Idx must be
            // an integer too, but is not stored in the draw.
            if (!std::all_of(values.begin(), values.end(), isWholeNumber) || !fitsPools(values, redMax, blueMax)) {
                result.error = HistoryImportMessages::BadDrawRow.arg(row).arg(redMax).arg(blueMax);
                result.draws.clear();
                return result;
            }
            ParsedDraw draw;
            draw.issue = values.at(1).toInt();
            for (int k = 0; k < 6; ++k)
                draw.reds[size_t(k)] = values.at(k + 2).toInt();
            draw.blue = values.at(8).toInt();
            result.draws.append(draw);
        }
    } catch (const DatabaseError &error) {
        // An error can also come in the middle of the rows, so those already read are dropped.
        result.error = HistoryImportMessages::DatabaseDamaged.arg(error.message());
        result.draws.clear();
        return result;
    }
    // An empty table raises no database error, yet first() and last() below need at least one
    // draw.
    if (result.draws.isEmpty()) {
        result.error = HistoryImportMessages::NoDrawRows;
        return result;
    }
    result.firstIssue = result.draws.first().issue;
    result.lastIssue = result.draws.last().issue;
    result.ok = true;
    return result;
}
