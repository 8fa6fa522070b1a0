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

    QString CurrentUser;
    QString UserDbRelPath;    // "/<name>/<name>.mdb", relative to the program folder
    QString UserDbRelPathR;   // "/<name>/<name>R.mdb"
    qint16 RedMax = 33;
    qint16 BlueMax = 16;
    qint16 intIdx = 0;        // list index (1-based) of the profile in use

    // The draw history and the running omissions, counts and percentages beside
    // it: filled by the main window's start-up, kept current by the history
    // writers and read by every window that works on the history.
    HistoryCache &history() { return m_history; }
    const HistoryCache &history() const { return m_history; }
    OmissionState &omissions() { return m_omissions; }
    const OmissionState &omissions() const { return m_omissions; }

private:
    // Declared before SimResult, which refers into it.
    BoardSelection m_board;

public:
    // The number board's selection with the hand-over to simulation and generation.
    BoardSelection &board() { return m_board; }
    const BoardSelection &board() const { return m_board; }

    // The draw simulation's ranking (held by the board); elements 0..6 are saved
    // when the program ends.
    std::array<int, BoardSelection::SimResultSize> &SimResult = m_board.SimResult;
    // Combinations per printed line, the profile's setting "dayin".
    qint16 PrintPerLine = 5;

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
    std::map<QString, std::shared_ptr<PendingWrites>> m_pendingWrites;
    std::function<void(int)> m_endRequest;
    HistoryCache m_history;
    OmissionState m_omissions;
};
