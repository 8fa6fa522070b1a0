#include "workbench/CombinationStore.h"

#include "app/AppSession.h"
#include "data/Database.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationImage.h"
#include "workbench/CopyOnWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <new>
#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

struct WriteJob
{
    QString name;
    quint64 version = 0;
    bool whole = false;
    bool versionUnconfirmed = false;   // numbered while the file's version could not be read
    quint64 wholeSerial = 0;    // the entry's whole-write serial when queued
    CombinationImage image;
};

struct TableEntry
{
    quint64 version = 0;                        // newest version known
    bool versionKnown = false;
    // The newest version was numbered while the file's own version could not
    // be read (locked): its whole write first reads it, and numbers the table
    // above it when the file turns out to hold a higher number.
    bool versionUnconfirmed = false;
    std::shared_ptr<CombinationTable> strong;   // while leased or not yet safely on disk
    std::weak_ptr<CombinationTable> weak;
    bool leased = false;
    bool onDisk = false;                        // the newest version's rows landed
    bool needsWholeWrite = false;               // its whole write failed: retried (next commit, release, drain)
    bool resendAllParts = false;                // a step write failed: the retry writes all parts
    quint64 newestWholeVersion = 0;
    quint64 wholeSerial = 0;                    // counts whole writes queued; older jobs of the table are stale
    int pending = 0;                            // queued and running jobs
    std::shared_ptr<WriteJob> queuedStep;       // a step not yet started, to fold later steps into
    QStringList failures;                       // not yet reported by waitForWrites
    QString lastFailure;                        // why the table is not on disk, while it is not

    bool writeFailed() const { return needsWholeWrite || resendAllParts; }
};

QString describe(const std::exception &error)
{
    if (auto db = dynamic_cast<const DatabaseError *>(&error))
        return db->message();
    if (auto file = dynamic_cast<const CombinationFileError *>(&error))
        return file->message();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("内存不足");
    return QStringLiteral("程序内部错误");
}

} // namespace

// Delays the writer's signals after a job has finished (tests only).
std::atomic<std::chrono::milliseconds> reportDelayForTests{std::chrono::milliseconds(0)};

struct CombinationStoreState
{
    QString folder;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<QString, TableEntry> entries;
    std::deque<std::shared_ptr<WriteJob>> queue;
    bool stopping = false;
    bool stopped = false;
    // A window took a lease: the writer makes the blocks its steps will want
    // once the queue has drained.
    bool fillReserves = false;
    std::thread worker;
    QString error;
    std::function<void(const QString &, quint64)> onWritten;
    std::function<void(const QString &, const QString &)> onFailed;

    QString pathOf(const QString &name) const { return QDir(folder).filePath(CombinationFile::fileName(name)); }

    // Callers hold the mutex.
    TableEntry &entry(const QString &name)
    {
        TableEntry &e = entries[name];
        if (!e.versionKnown) {
            // A locked file leaves the version unknown, to be read next time.
            if (const std::optional<quint64> onDisk = CombinationFile::versionOnDisk(pathOf(name))) {
                e.version = *onDisk;
                e.onDisk = e.version > 0;
                e.versionKnown = true;
            }
        }
        return e;
    }

    void enqueue(TableEntry &e, std::shared_ptr<WriteJob> job)
    {
        ++e.pending;
        if (job->whole) {
            e.newestWholeVersion = job->version;
            ++e.wholeSerial;
        } else {
            e.queuedStep = job;
        }
        job->wholeSerial = e.wholeSerial;
        queue.push_back(std::move(job));
        changed.notify_all();
    }

    void enqueueWhole(TableEntry &e, CombinationTable &table)
    {
        auto job = std::make_shared<WriteJob>();
        job->name = table.name();
        job->version = table.version();
        job->whole = true;
        job->versionUnconfirmed = e.versionUnconfirmed;
        job->image = CombinationImage::captureWhole(table);
        table.clearDirty();
        e.queuedStep.reset();
        e.needsWholeWrite = false;
        e.resendAllParts = false;
        enqueue(e, std::move(job));
    }

    // Queues what the table's last steps changed, or the whole table again
    // when its last whole write failed, or all parts when a step write
    // failed. Never waits: a step folds into one still queued, and the
    // writer thread waits for a busy file, not the caller.
    bool commit(CombinationTable &table)
    {
        std::unique_lock lock(mutex);
        if (stopped)
            return false;
        TableEntry &e = entry(table.name());
        if (e.version != table.version())
            return false;
        if (e.needsWholeWrite) {
            enqueueWhole(e, table);
            return true;
        }
        quint32 parts = table.dirtyParts();
        if (e.resendAllParts)
            parts = CombinationTable::AllStepParts;
        if (parts == 0)
            return true;
        CombinationImage image = CombinationImage::captureStep(table, parts);
        table.clearDirty();
        e.resendAllParts = false;
        if (e.queuedStep) {
            e.queuedStep->image.absorb(std::move(image));
            return true;
        }
        auto job = std::make_shared<WriteJob>();
        job->name = table.name();
        job->version = table.version();
        job->image = std::move(image);
        enqueue(e, std::move(job));
        return true;
    }

    // Queues again every write that failed, for the tables still held.
    void retryFailed()
    {
        std::vector<std::shared_ptr<CombinationTable>> tables;
        {
            std::lock_guard lock(mutex);
            for (auto &[name, e] : entries)
                if (e.writeFailed() && e.strong && e.strong->version() == e.version)
                    tables.push_back(e.strong);
        }
        for (const auto &table : tables)
            commit(*table);
    }

    // Callers hold the mutex.
    bool isQueued(const QString &name) const
    {
        return std::any_of(queue.begin(), queue.end(), [&](const auto &job) { return job->name == name; });
    }

    // Callers hold the mutex.
    bool nothingPending(const QString &name) const
    {
        if (!name.isEmpty()) {
            const auto it = entries.find(name);
            return it == entries.end() || it->second.pending == 0;
        }
        for (const auto &[key, e] : entries)
            if (e.pending > 0)
                return false;
        return true;
    }

    void waitFor(std::unique_lock<std::mutex> &lock, const QString &name)
    {
        changed.wait(lock, [&] { return nothingPending(name); });
    }

    QStringList takeFailures(const QString &name)
    {
        QStringList failures;
        for (auto &[key, e] : entries)
            if (name.isEmpty() || key == name) {
                failures += e.failures;
                e.failures.clear();
            }
        return failures;
    }

    // A table leaves memory only once its newest version is wholly on disk:
    // a failed write keeps it here for the retry.
    void dropStrongIfSafe(TableEntry &e)
    {
        if (!e.leased && e.onDisk && e.pending == 0 && !e.writeFailed())
            e.strong.reset();
    }

    // The table of `job` was numbered without knowing the file's version,
    // which turned out to be `onDisk`: the table is the newest the player
    // made, so it and every write of it still queued take the number above.
    // Callers hold the mutex; the job is current.
    void numberAbove(TableEntry &e, WriteJob &job, quint64 onDisk)
    {
        const quint64 old = job.version;
        const quint64 renumbered = onDisk + 1;
        for (const std::shared_ptr<WriteJob> &queued : queue)
            if (queued->name == job.name && queued->version == old) {
                queued->version = renumbered;
                queued->image.version = renumbered;
            }
        job.version = renumbered;
        job.image.version = renumbered;
        e.version = renumbered;
        if (e.newestWholeVersion == old)
            e.newestWholeVersion = renumbered;
        if (const std::shared_ptr<CombinationTable> table = e.weak.lock(); table && table->version() == old)
            table->setVersion(renumbered);
    }

    // Before the whole write of a table numbered blind: reads the file's
    // version, renumbers when needed; a failure text while it stays unknown.
    QString confirmVersion(TableEntry &e, WriteJob &job, const QString &path)
    {
        const std::optional<quint64> onDisk = CombinationFile::versionOnDisk(path);
        if (!onDisk)
            return CombinationFile::lockedMessage(path);
        std::lock_guard lock(mutex);
        if (job.version != e.version || job.wholeSerial != e.wholeSerial)
            return QString();   // a newer version took over; the write below finds it stale or superseded
        if (*onDisk >= job.version)
            numberAbove(e, job, *onDisk);
        e.versionUnconfirmed = false;
        job.versionUnconfirmed = false;
        return QString();
    }

    // What the writer found when it took a job, worked out outside the mutex.
    struct WriteAttempt
    {
        bool stale = false;         // not written: a newer version or whole write took over first
        bool superseded = false;    // the file refused it: a newer version there, or no rows yet
        bool newerOnDisk = false;   // superseded by a version above the job's
        quint64 diskVersion = 0;    // the file's version after a superseded write (0: unknown)
        QString failure;            // why the write failed, empty when it did not
    };

    // What a finished job means for its table: the hand-over from classify()
    // to apply().
    struct WriteVerdict
    {
        enum class Retry { None, Whole, AllParts };

        bool written = false;           // the job's changes are on disk
        bool wroteStep = false;         // …and they were a step's
        bool landedWhole = false;       // the table's newest version is wholly on disk
        bool clearsFailure = false;     // the table's last failure is over, unless a write still failed
        bool adoptsDiskVersion = false; // the file moved on without this store
        QString failure;                // for the player, empty when none
        Retry retry = Retry::None;      // how the failed write is queued again
    };

    // Writes the job to its file, or skips it when `stale`. Callers do not
    // hold the mutex.
    WriteAttempt attempt(TableEntry &e, WriteJob &job, bool stale)
    {
        WriteAttempt result;
        result.stale = stale;
        if (stale)
            return result;
        const QString path = pathOf(job.name);
        if (job.whole && job.versionUnconfirmed)
            result.failure = confirmVersion(e, job, path);
        if (result.failure.isEmpty()) {
            try {
                const auto outcome = job.whole ? CombinationFile::writeWhole(path, job.image)
                                               : CombinationFile::writeStep(path, job.image);
                result.superseded = outcome == CombinationFile::Outcome::Superseded;
            } catch (const std::exception &error) {
                result.failure = describe(error);
            } catch (...) {
                result.failure = QStringLiteral("未知错误");
            }
        }
        if (result.superseded) {
            // Unknown (locked) is never taken for newer.
            result.diskVersion = CombinationFile::versionOnDisk(path).value_or(0);
            result.newerOnDisk = result.diskVersion > job.version;
        }
        return result;
    }

    // Decides what the attempt means for the table as it is now, changing
    // nothing. Callers hold the mutex.
    static WriteVerdict classify(const TableEntry &e, const WriteJob &job, const WriteAttempt &attempt)
    {
        WriteVerdict verdict;
        const bool current = job.version == e.version && job.wholeSerial == e.wholeSerial;
        QString failure = attempt.failure;
        if (!attempt.stale && attempt.superseded && current) {
            failure = attempt.newerOnDisk ? QStringLiteral("磁盘上已有更新的组合表，本次结果没有保存。")
                                          : QStringLiteral("组合表的号码尚未保存，这一步没有写入磁盘。");
        }
        verdict.written = !attempt.stale && failure.isEmpty() && !attempt.superseded;
        verdict.wroteStep = verdict.written && !job.whole;
        verdict.landedWhole = verdict.written && job.whole && current;
        verdict.clearsFailure = verdict.written && current;
        verdict.adoptsDiskVersion = attempt.newerOnDisk && attempt.diskVersion > e.version;
        if (!failure.isEmpty()) {
            verdict.failure = QStringLiteral("组合表%1保存失败：%2").arg(job.name, failure);
            if (current && !attempt.newerOnDisk)
                verdict.retry = job.whole || !e.onDisk ? WriteVerdict::Retry::Whole : WriteVerdict::Retry::AllParts;
        }
        return verdict;
    }

    // Records the verdict in the table's entry and counts the job as
    // finished. Callers hold the mutex.
    void apply(TableEntry &e, const WriteVerdict &verdict, quint64 diskVersion)
    {
        if (verdict.landedWhole) {
            e.onDisk = true;
            e.needsWholeWrite = false;
        }
        if (verdict.clearsFailure && !e.writeFailed())
            e.lastFailure.clear();
        if (verdict.adoptsDiskVersion) {
            // What the store holds in memory is older now and must not be
            // handed out again.
            e.version = diskVersion;
            e.onDisk = true;
            e.leased = false;
            e.weak.reset();
            e.strong.reset();
            e.queuedStep.reset();
        }
        if (!verdict.failure.isEmpty()) {
            e.failures << verdict.failure;
            if (verdict.retry != WriteVerdict::Retry::None) {
                if (verdict.retry == WriteVerdict::Retry::Whole)
                    e.needsWholeWrite = true;
                else
                    e.resendAllParts = true;
                e.lastFailure = verdict.failure;
            }
        }
        // The failure is the store's before the job counts as finished:
        // whoever waited for the job finds it (takeFailures), even when the
        // window it came from is gone before the signal arrives.
        --e.pending;
        dropStrongIfSafe(e);
    }

    // Callers hold the lock.
    void fillReservesNow(std::unique_lock<std::mutex> &lock)
    {
        if (!fillReserves)
            return;
        fillReserves = false;
        lock.unlock();
        LargeBlocks::fillReserves();
        lock.lock();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return stopping || !queue.empty() || fillReserves; });
            if (queue.empty() && stopping)
                break;
            if (queue.empty()) {
                fillReservesNow(lock);
                continue;
            }
            std::shared_ptr<WriteJob> job = std::move(queue.front());
            queue.pop_front();
            TableEntry &e = entries[job->name];
            if (e.queuedStep == job)
                e.queuedStep.reset();
            // A whole write queued later holds every step before it.
            const bool stale = job->version != e.version || job->wholeSerial != e.wholeSerial;
            lock.unlock();

            const WriteAttempt attempted = attempt(e, *job, stale);

            lock.lock();
            // The last write a window waits for before its first step: the
            // blocks for that step are ready when the wait ends.
            if (queue.empty() && !stopping)
                fillReservesNow(lock);
            const WriteVerdict verdict = classify(e, *job, attempted);
            apply(e, verdict, attempted.diskVersion);
            const QString name = job->name;
            const quint64 version = job->version;
            lock.unlock();
            // The image may share blocks with the live table: let go of it
            // before anyone is told the write is done.
            CopyOnWrite::release(job);
            lock.lock();
            changed.notify_all();
            lock.unlock();
            if (const auto delay = reportDelayForTests.load(); delay.count() > 0)
                std::this_thread::sleep_for(delay);
            if (!verdict.failure.isEmpty() && onFailed)
                onFailed(name, verdict.failure);
            else if (verdict.written && onWritten)
                onWritten(name, version);
            lock.lock();
            // The step is durable already; its log is copied into the file
            // now that nobody waits for it, unless another write of the
            // table follows and adds to the same log.
            if (verdict.wroteStep && !isQueued(name)) {
                lock.unlock();
                CombinationFile::checkpoint(pathOf(name));
                lock.lock();
            }
        }
        stopped = true;
        changed.notify_all();
    }
};

// --- CombinationLease ---

CombinationLease::CombinationLease(std::shared_ptr<CombinationStoreState> state, std::shared_ptr<CombinationTable> table)
    : m_state(std::move(state)), m_table(std::move(table))
{
    // A step of the window writes a column of 32-bit values (canshu) and
    // reason heads of 16 or 32 bits for every row.
    if (m_table) {
        const auto rows = std::size_t(std::max<qint64>(m_table->rowCount(), 0));
        m_reserve = LargeBlocks::Reserve{rows * sizeof(int32_t), rows * sizeof(uint16_t)};
    }
}

CombinationLease::CombinationLease(CombinationLease &&other) noexcept
    : m_state(std::move(other.m_state)), m_table(std::move(other.m_table)), m_reserve(std::move(other.m_reserve))
{
}

CombinationLease &CombinationLease::operator=(CombinationLease &&other) noexcept
{
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
        m_table = std::move(other.m_table);
        m_reserve = std::move(other.m_reserve);
    }
    return *this;
}

CombinationLease::~CombinationLease()
{
    release();
}

QString CombinationLease::name() const
{
    return m_table ? m_table->name() : QString();
}

quint64 CombinationLease::version() const
{
    return m_table ? m_table->version() : 0;
}

bool CombinationLease::isCurrent() const
{
    if (!m_table || !m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->entries.find(m_table->name());
    return it != m_state->entries.end() && it->second.version == m_table->version();
}

bool CombinationLease::commitStep()
{
    if (!m_table || !m_state)
        return false;
    // The blocks kept ready were for the window's first step: what it did
    // not take goes back.
    if (m_table->dirtyParts() != 0)
        m_reserve.reset();
    return m_state->commit(*m_table);
}

QStringList CombinationLease::waitForWrites()
{
    if (!m_table || !m_state)
        return {};
    std::unique_lock lock(m_state->mutex);
    m_state->waitFor(lock, m_table->name());
    return m_state->takeFailures(m_table->name());
}

void CombinationLease::release()
{
    m_reserve.reset();
    if (!m_table || !m_state) {
        m_table.reset();
        m_state.reset();
        return;
    }
    // Also queues again a write of this table that failed.
    m_state->commit(*m_table);
    {
        std::lock_guard lock(m_state->mutex);
        auto it = m_state->entries.find(m_table->name());
        if (it != m_state->entries.end() && it->second.version == m_table->version()) {
            it->second.leased = false;
            m_state->dropStrongIfSafe(it->second);
        }
    }
    m_table.reset();
    m_state.reset();
}

// --- CombinationStore ---

CombinationStore::CombinationStore(const QString &profileFolder, QObject *parent)
    : QObject(parent), m_state(std::make_shared<CombinationStoreState>())
{
    m_state->folder = profileFolder;
    removeUnfinishedWholeWrites(profileFolder);
    m_state->onWritten = [this](const QString &name, quint64 version) { Q_EMIT written(name, version); };
    m_state->onFailed = [this](const QString &name, const QString &message) { Q_EMIT writeFailed(name, message); };
    m_state->worker = std::thread([state = m_state.get()] { state->run(); });
}

CombinationStore::~CombinationStore()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        m_state->changed.notify_all();
    }
    // The worker drains the queue before it stops, so nothing queued is lost.
    m_state->worker.join();
    std::lock_guard lock(m_state->mutex);
    m_state->onWritten = nullptr;
    m_state->onFailed = nullptr;
}

void CombinationStore::removeUnfinishedWholeWrites(const QString &folder)
{
    // A whole write that never reached its rename (the program was killed)
    // leaves its temporary file; the table's file itself is whole.
    const QDir dir(folder);
    const QString pattern = CombinationFile::fileName(QStringLiteral("*")) + QStringLiteral(".new*");
    for (const QFileInfo &file : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(file.absoluteFilePath());
}

std::shared_ptr<CombinationStore> CombinationStore::forSession(AppSession &session, const QString &profileFolder)
{
    const QString key = QStringLiteral("combination-tables:") + QDir(profileFolder).absolutePath();
    if (std::shared_ptr<PendingWrites> known = session.pendingWrites(key))
        return std::static_pointer_cast<CombinationStore>(known);
    auto store = std::make_shared<CombinationStore>(profileFolder);
    session.addPendingWrites(key, store);
    return store;
}

void CombinationStore::retryFailedWrites()
{
    m_state->retryFailed();
}

bool CombinationStore::waitUntilWritten(int timeoutMs)
{
    return waitForWritesFor(QString(), timeoutMs);
}

bool CombinationStore::waitForWritesFor(const QString &name, int timeoutMs)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                                     [&] { return m_state->nothingPending(name); });
}

bool CombinationStore::hasPendingWrites(const QString &name)
{
    std::lock_guard lock(m_state->mutex);
    return !m_state->nothingPending(name);
}

QStringList CombinationStore::unsavedWrites() const
{
    std::lock_guard lock(m_state->mutex);
    QStringList unsaved;
    for (const auto &[name, e] : m_state->entries)
        if (e.writeFailed() && e.strong)
            unsaved << (e.lastFailure.isEmpty() ? QStringLiteral("组合表%1没有保存。").arg(name) : e.lastFailure);
    return unsaved;
}

void CombinationStore::abandonUnsavedWrites()
{
    std::lock_guard lock(m_state->mutex);
    for (auto &[name, e] : m_state->entries)
        if (e.writeFailed()) {
            e.needsWholeWrite = false;
            e.resendAllParts = false;
            e.failures.clear();
            if (!e.leased)
                e.strong.reset();
        }
}

QString CombinationStore::folder() const
{
    return m_state->folder;
}

QString CombinationStore::filePath(const QString &table) const
{
    return m_state->pathOf(table);
}

bool CombinationStore::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    return true;
}

CombinationLease CombinationStore::replace(const QString &name, std::shared_ptr<CombinationTable> table)
{
    if (!table)
        return {};
    std::unique_lock lock(m_state->mutex);
    if (!isValidName(name)) {
        m_state->error = QStringLiteral("组合表名称无效：%1").arg(name);
        return {};
    }
    if (m_state->stopping) {
        m_state->error = QStringLiteral("程序正在退出，组合表%1未保存。").arg(name);
        return {};
    }
    TableEntry &e = m_state->entry(name);
    // Another store (or an earlier run) may have written a newer file since.
    // A locked file's version is not known: the table is numbered above what
    // this store knows, and its writer confirms the number before writing.
    const std::optional<quint64> onDisk =
        e.versionKnown ? CombinationFile::versionOnDisk(m_state->pathOf(name)) : std::nullopt;
    e.version = std::max({e.version, e.newestWholeVersion, onDisk.value_or(0)}) + 1;
    e.versionKnown = true;
    e.versionUnconfirmed = !onDisk;
    table->setName(name);
    table->setVersion(e.version);
    e.strong = table;
    e.weak = table;
    e.leased = true;
    e.onDisk = false;
    m_state->enqueueWhole(e, *table);
    m_state->fillReserves = true;
    return CombinationLease(m_state, std::move(table));
}

std::shared_ptr<CombinationTable> CombinationStore::tableFor(const QString &name)
{
    std::unique_lock lock(m_state->mutex);
    if (!isValidName(name)) {
        m_state->error = QStringLiteral("组合表名称无效：%1").arg(name);
        return nullptr;
    }
    TableEntry &e = m_state->entry(name);
    if (auto table = e.weak.lock())
        return table;
    // Not in memory: the file is the newest version once its writes are done.
    m_state->waitFor(lock, name);
    if (auto table = e.weak.lock())
        return table;
    lock.unlock();
    std::shared_ptr<CombinationTable> loaded;
    try {
        loaded = CombinationFile::load(filePath(name));
    } catch (const std::exception &error) {
        lock.lock();
        m_state->error = QStringLiteral("无法读取组合表%1：%2").arg(name, describe(error));
        return nullptr;
    }
    lock.lock();
    if (auto table = e.weak.lock())
        return table;
    if (!loaded) {
        m_state->error = QStringLiteral("组合表%1不存在。").arg(name);
        return nullptr;
    }
    if (!e.versionKnown) {
        // The file was locked when its version was asked for; now it was read.
        e.version = loaded->version();
        e.versionKnown = true;
    }
    if (loaded->version() != e.version) {
        m_state->error = QStringLiteral("组合表%1的文件不是最新版本。").arg(name);
        return nullptr;
    }
    loaded->setName(name);
    e.weak = loaded;
    e.onDisk = true;
    return loaded;
}

CombinationLease CombinationStore::open(const QString &name)
{
    if (!isValidName(name)) {
        std::lock_guard lock(m_state->mutex);
        m_state->error = QStringLiteral("组合表名称无效：%1").arg(name);
        return {};
    }
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->entry(name).leased) {
            m_state->error = QStringLiteral("组合表%1正由另一个窗口使用。").arg(name);
            return {};
        }
    }
    std::shared_ptr<CombinationTable> table = tableFor(name);
    if (!table)
        return {};
    std::lock_guard lock(m_state->mutex);
    TableEntry &e = m_state->entry(name);
    if (e.leased) {
        m_state->error = QStringLiteral("组合表%1正由另一个窗口使用。").arg(name);
        return {};
    }
    e.leased = true;
    e.strong = table;
    m_state->fillReserves = true;
    m_state->changed.notify_all();
    return CombinationLease(m_state, std::move(table));
}

std::shared_ptr<const CombinationTable> CombinationStore::read(const QString &name)
{
    return tableFor(name);
}

bool CombinationStore::exists(const QString &name)
{
    return version(name) > 0;
}

quint64 CombinationStore::version(const QString &name)
{
    if (!isValidName(name))
        return 0;
    std::lock_guard lock(m_state->mutex);
    return m_state->entry(name).version;
}

QStringList CombinationStore::waitForWrites(const QString &name)
{
    std::unique_lock lock(m_state->mutex);
    m_state->waitFor(lock, name);
    return m_state->takeFailures(name);
}

QStringList CombinationStore::takeFailures(const QString &name)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->takeFailures(name);
}

void CombinationStore::setReportDelayForTests(std::chrono::milliseconds delay)
{
    reportDelayForTests = delay;
}

QString CombinationStore::errorString() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->error;
}
