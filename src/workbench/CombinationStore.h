#pragma once

#include "app/PendingWrites.h"
#include "workbench/CombinationTable.h"
#include "workbench/LargeBlocks.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class AppSession;
struct CombinationStoreState;

// The hold of the one window that works on a combination table. It gives the
// table, persists each step the window takes on it, and gives it back when
// the window closes (or the lease is destroyed). Move-only.
class CombinationLease
{
public:
    CombinationLease() = default;
    CombinationLease(CombinationLease &&other) noexcept;
    CombinationLease &operator=(CombinationLease &&other) noexcept;
    CombinationLease(const CombinationLease &) = delete;
    CombinationLease &operator=(const CombinationLease &) = delete;
    ~CombinationLease();

    bool isNull() const { return !m_table; }
    explicit operator bool() const { return !isNull(); }
    CombinationTable &table() const { return *m_table; }
    CombinationTable *operator->() const { return m_table.get(); }
    std::shared_ptr<CombinationTable> shared() const { return m_table; }
    QString name() const;
    quint64 version() const;

    // False once a newer version of the table replaced this one (regeneration,
    // import): its steps are no longer persisted.
    bool isCurrent() const;

    // Call after every step: hands what the step changed to the writer thread
    // and returns at once; it never waits for a write. The parts the steps
    // changed since the last call are captured and marked clean. While an
    // earlier step of the table is still queued and not yet started, they are
    // folded into it; otherwise they are queued as a new write behind the
    // table's earlier ones (a generation's rows included), so the writer puts
    // the steps on disk in order. After a failed write it queues the whole
    // table again (the whole write failed) or every part (a step write
    // failed). Returns false when the table was superseded or the store has
    // shut down.
    bool commitStep();

    // Waits until this table's pending writes are done; returns the failures
    // not reported before (texts to show the player), empty when all went well.
    QStringList waitForWrites();

    // The window closes: commits what is still uncommitted (and queues again
    // a write of this table that failed) and gives the table back. Readers
    // keep seeing every step.
    void release();

private:
    friend class CombinationStore;
    CombinationLease(std::shared_ptr<CombinationStoreState> state, std::shared_ptr<CombinationTable> table);

    std::shared_ptr<CombinationStoreState> m_state;
    std::shared_ptr<CombinationTable> m_table;
    // Blocks ready for the columns of the window's steps.
    LargeBlocks::Reserve m_reserve;
};

// The one way to reach the combination tables of a profile (`zuhe`, `zuheR`,
// `zuheRote`, `zuheRoteR`, `zuheRead`, `zuheReadR`, `zuheMoban`, `zuheMobanR`,
// `zuhef`, …). Each table has a version:
//  - replace() makes a freshly generated or imported table the newest version
//    and hands it to the window that made it (a lease);
//  - open() hands the newest version to the one window that works on it;
//  - read() serves the readers that come after (reopen forms, prize checkers,
//    templates, export): the table with every step taken so far;
//  - an older version never overwrites a newer one, in memory or on disk.
// Each table lives in its own file in the profile folder (CombinationFile);
// writing runs on the store's own thread with its own connections, so the
// window stays responsive. Tables stay in memory while a window or a reader
// holds them, or until their newest version is safely on disk.
//
// Failures of the writer thread are reported through writeFailed() and by
// waitForWrites(); a failed write leaves the previous file untouched and stays
// pending: the table is kept in memory and the write is queued again at the
// next step, when its window closes, and when the session drains its writes
// at the end (PendingWrites). commitStep() never waits: the writer thread
// waits for a busy file. The store belongs to the session, not to a window
// (forSession), so every way out of the program drains it; the destructor
// waits for what is still queued.
//
// A generating window, in short:
//     CombinationGeneration g = MultiPickGenerator::generate(ballSet, pool, blues, progress);   // worker thread
//     if (!g.ok()) { show g.refusal; keep the old table }
//     m_lease = store.replace("zuhe", g.table);        // the window's table from now on
//     model.setTable(m_lease.shared());
//     … a step: CombinationCommands::invertAll(*m_lease); m_lease.commitStep(); model.refresh();
//     closing: m_lease.release();
// A reopen window: m_lease = store.open("zuheRead"); a checker: store.read("zuhe").
class CombinationStore : public QObject, public PendingWrites
{
    Q_OBJECT

public:
    explicit CombinationStore(const QString &profileFolder, QObject *parent = nullptr);
    ~CombinationStore() override;

    // The session's store of a profile folder, made on first use; it lives as
    // long as the session, beyond any window.
    static std::shared_ptr<CombinationStore> forSession(AppSession &session, const QString &profileFolder);

    QString folder() const;
    QString filePath(const QString &table) const;

    CombinationLease replace(const QString &name, std::shared_ptr<CombinationTable> table);
    // A null lease when there is no such table, it cannot be read, or another
    // window holds it; errorString() says which.
    CombinationLease open(const QString &name);
    // nullptr when there is no such table or it cannot be read (errorString()).
    std::shared_ptr<const CombinationTable> read(const QString &name);

    bool exists(const QString &name);
    // The newest version known (0: none).
    quint64 version(const QString &name);

    // Waits for the pending writes of one table (or of all with an empty name)
    // and returns the failures not reported before.
    QStringList waitForWrites(const QString &name = QString());
    QStringList flush() { return waitForWrites(); }
    bool hasPendingWrites(const QString &name = QString());
    // The failures of finished writes of one table (all with an empty name)
    // not reported before, without waiting. A failure is recorded before its
    // job counts as finished, so whoever waited for the writes finds it here.
    QStringList takeFailures(const QString &name = QString());
    // Waits at most `timeoutMs` for the writes of one table; true when none is left.
    bool waitForWritesFor(const QString &name, int timeoutMs);

    // PendingWrites: the session's way out.
    void retryFailedWrites() override;
    bool waitUntilWritten(int timeoutMs) override;
    QStringList unsavedWrites() const override;
    void abandonUnsavedWrites() override;

    QString errorString() const;

    // Holds the writer's signals back after each finished job (tests: the
    // window must not depend on the signal arriving before it moves on).
    static void setReportDelayForTests(std::chrono::milliseconds delay);

    // Table names become file names: letters, digits and '_' only.
    static bool isValidName(const QString &name);

Q_SIGNALS:
    // Emitted from the writer thread, after the job has finished. A receiver
    // shows takeFailures(name), not `message`: the failure may have been
    // shown already by whoever waited for the write.
    void written(const QString &name, quint64 version);
    void writeFailed(const QString &name, const QString &message);

private:
    std::shared_ptr<CombinationTable> tableFor(const QString &name);
    static void removeUnfinishedWholeWrites(const QString &folder);

    std::shared_ptr<CombinationStoreState> m_state;
};
