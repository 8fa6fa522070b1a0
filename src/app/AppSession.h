#pragma once

#include "app/Profiles.h"
#include "board/BoardSelection.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

class PendingWrites;
class QWidget;

// The profile state shared by the windows once a profile has been entered. The
// profile list stays here too, so that the main window can still put a new
// profile into the position of the one in use after the start-up window closed.
class AppSession
{
public:
    AppSession() = default;

    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;

    Profiles &profiles() { return m_profiles; }
    const Profiles &profiles() const { return m_profiles; }

    // Records profile `index` of the list as the one in use and reads its pool sizes.
    void enter(int index);

    // The profile's history database and the program folder's path to it.
    QString historyDbPath() const;
    // Number of listed profiles.
    qint16 intUsernum() const { return qint16(m_profiles.count()); }

    // The profile in use (set by enter()): its name, its history databases
    // relative to the program folder ("/<name>/<name>.mdb", "/<name>/<name>R.mdb")
    // and its index (1-based) in the profile list.
    const QString &currentUser() const { return m_currentUser; }
    const QString &userDbRelPath() const { return m_userDbRelPath; }
    const QString &userDbRelPathR() const { return m_userDbRelPathR; }
    qint16 profileIndex() const { return m_profileIndex; }

    // The profile's pools of reds and blues: read by enter(), changed by the
    // main window's pool menus.
    qint16 redMax() const { return m_redMax; }
    qint16 blueMax() const { return m_blueMax; }
    void setRedMax(qint16 pool) { m_redMax = pool; }
    void setBlueMax(qint16 pool) { m_blueMax = pool; }

    // The draw history and the running omissions, counts and percentages beside
    // it: filled by the main window's start-up, kept current by the history
    // writers and read by every window that works on the history.
    HistoryCache &history() { return m_history; }
    const HistoryCache &history() const { return m_history; }
    OmissionState &omissions() { return m_omissions; }
    const OmissionState &omissions() const { return m_omissions; }

    // The number board's selection with the hand-over to simulation and generation.
    BoardSelection &board() { return m_board; }
    const BoardSelection &board() const { return m_board; }

    // Combinations per printed line, the profile's setting "dayin".
    qint16 printPerLine() const { return m_printPerLine; }
    void setPrintPerLine(qint16 perLine) { m_printPerLine = perLine; }

    // --- The way out of the program ---

    // What the session still has to write, by key (one combination store per
    // profile folder); it outlives every window.
    std::shared_ptr<PendingWrites> pendingWrites(const QString &key) const;
    void addPendingWrites(const QString &key, std::shared_ptr<PendingWrites> writes);

    // The one drain every way out goes through: retries what failed and waits
    // for every pending write while `window` (may be null) shows
    // "正在保存组合表…" through `showStatus` with the busy cursor. When a write
    // still fails, the player is told which table and why and chooses to retry
    // or to leave without it. Returns once nothing is pending.
    void drainPendingWrites(QWidget *window = nullptr, const std::function<void(const QString &)> &showStatus = {});

    // How the program ends while the main window is up (its own closing
    // path); requestEnd() takes it, or else drains and leaves the event loop.
    // Signals and the session manager end the program through requestEnd().
    void setEndRequest(std::function<void(int exitCode)> end) { m_endRequest = std::move(end); }
    void requestEnd(int exitCode);

    static const QString SavingTablesText;

private:
    Profiles m_profiles;
    QString m_currentUser;
    QString m_userDbRelPath;
    QString m_userDbRelPathR;
    qint16 m_profileIndex = 0;
    qint16 m_redMax = 33;
    qint16 m_blueMax = 16;
    BoardSelection m_board;
    qint16 m_printPerLine = 5;
    std::map<QString, std::shared_ptr<PendingWrites>> m_pendingWrites;
    std::function<void(int)> m_endRequest;
    HistoryCache m_history;
    OmissionState m_omissions;
};
