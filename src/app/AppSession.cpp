#include "app/AppSession.h"

#include "app/PendingWrites.h"
#include "platform/Dialogs.h"

#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "data/TextNumbers.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <algorithm>

namespace {

// A pool size that is no number falls back to the standard game; one outside
// the sizes the program can play is brought to the nearest it can.
qint16 poolSize(const SettingsStore &store, const QString &key, qint16 standard, qint16 smallest, qint16 largest)
{
    const auto value = TextNumbers::strictInt16(store.value(QStringLiteral("Initial"), key, QString::number(standard)));
    return std::clamp<qint16>(value.value_or(standard), smallest, largest);
}

} // namespace

void AppSession::enter(int index)
{
    m_profileIndex = qint16(index);
    m_currentUser = m_profiles.name(index);
    const QString folder = QLatin1Char('/') + m_currentUser + QLatin1Char('/') + m_currentUser;
    m_userDbRelPath = folder + QStringLiteral(".mdb");
    m_userDbRelPathR = folder + QStringLiteral("R.mdb");
    const SettingsStore store = SettingsStore::forProfile(m_currentUser);
    m_redMax = poolSize(store, QStringLiteral("Bitnum"), 33, 28, 38);
    m_blueMax = poolSize(store, QStringLiteral("BitnumB"), 16, 12, 18);
}

QString AppSession::historyDbPath() const
{
    return ProgramFolder::root() + m_userDbRelPath;
}

const QString AppSession::SavingTablesText = QStringLiteral("正在保存组合表…");

std::shared_ptr<PendingWrites> AppSession::pendingWrites(const QString &key) const
{
    const auto it = m_pendingWrites.find(key);
    return it == m_pendingWrites.end() ? nullptr : it->second;
}

void AppSession::addPendingWrites(const QString &key, std::shared_ptr<PendingWrites> writes)
{
    m_pendingWrites[key] = std::move(writes);
}

void AppSession::drainPendingWrites(QWidget *window, const std::function<void(const QString &)> &showStatus)
{
    bool waiting = false;
    auto stopWaiting = [&] {
        if (!waiting)
            return;
        waiting = false;
        QApplication::restoreOverrideCursor();
        if (showStatus)
            showStatus(QString());
    };
    auto allWritten = [&](int timeoutMs) {
        for (const auto &[key, writes] : m_pendingWrites)
            if (!writes->waitUntilWritten(timeoutMs))
                return false;
        return true;
    };
    while (true) {
        for (const auto &[key, writes] : m_pendingWrites)
            writes->retryFailedWrites();
        while (!allWritten(50)) {
            if (!waiting) {
                waiting = true;
                if (showStatus)
                    showStatus(SavingTablesText);
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            // The window repaints; the player's input waits.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        stopWaiting();
        QStringList unsaved;
        for (const auto &[key, writes] : m_pendingWrites)
            unsaved += writes->unsavedWrites();
        if (unsaved.isEmpty())
            break;
        const Dialogs::Button answer = Dialogs::instance().message(
            window,
            QStringLiteral("以下组合表没有保存：\n\n%1\n\n是否重试保存？\n选择“否”将放弃这些组合表并退出。")
                .arg(unsaved.join(QLatin1Char('\n'))),
            QString(), Dialogs::Yes | Dialogs::No, Dialogs::Icon::Warning);
        if (answer != Dialogs::Yes) {
            for (const auto &[key, writes] : m_pendingWrites)
                writes->abandonUnsavedWrites();
            break;
        }
    }
    stopWaiting();
}

void AppSession::requestEnd(int exitCode)
{
    if (m_endRequest) {
        m_endRequest(exitCode);
        return;
    }
    drainPendingWrites();
    QCoreApplication::exit(exitCode);
}
