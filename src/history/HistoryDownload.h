#pragma once

#include "history/ParsedDraw.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the draw history from the profile's download server: the history
// text into the history text folder, or a complete history database into the
// profile folder. Nothing is trusted: a body counts only when it arrived whole
// with a success status and reads as what it should be, and only then does it
// replace anything. Local file names are the program's own, never the
// server's. Widget-free; the commands ask and show.
//
// Requests run on the calling thread inside a local event loop, so the window
// keeps repainting while the caller waits. An observer (the commands' progress
// window, which is modal) sees the bytes arrive and may cancel(); without one
// the loop takes no user input. A transfer ends when it sends nothing for the
// idle time, stays below the minimum rate over a rate window, or runs past
// the total time: a server that trickles cannot hold the program for long.
class HistoryDownload
{
public:
    // Told about each transfer while it runs.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void transferStarted(const QString &serverPath) = 0;
        // `total` is -1 when the server does not announce the length.
        virtual void bytesReceived(qint64 received, qint64 total) = 0;
        virtual void transferEnded() = 0;
    };

    // The server's address lives in the profile's settings ("Tovan" + profile).
    static const QString ServerSection;   // "Initial"
    static const QString ServerKey;       // "Server"

    // Paths on the server.
    static const QString TextPath;
    static const QString MainDatabasePath;
    static const QString FallbackDatabasePath;

    // Local names: the text in the history text folder, the databases in the
    // profile folder.
    static const QString TextTemporaryName;   // "中国福利彩票双色球.tmp"
    static const QString TextName;            // "中国福利彩票双色球.Txt"
    static const QString MainDatabaseName;    // "中国福利彩票双色球.mdb"
    static const QString FallbackDatabaseName;   // "shuangseqiu.mdb"

    // Bodies beyond these sizes are refused while they arrive.
    static constexpr qint64 MaxTextBytes = 8 * 1024 * 1024;
    static constexpr qint64 MaxDatabaseBytes = 256 * 1024 * 1024;

    explicit HistoryDownload(const QString &profileName);
    ~HistoryDownload();
    HistoryDownload(const HistoryDownload &) = delete;
    HistoryDownload &operator=(const HistoryDownload &) = delete;

    // The stored address, trimmed; empty when none is set.
    QString serverAddress() const;
    void setServerAddress(const QString &address);
    // The address as a usable http or https base; nullopt otherwise.
    static std::optional<QUrl> serverUrl(const QString &address);
    QString settingsFilePath() const;

    // A request that sends nothing for `idleMs`, or takes longer than
    // `totalMs` in all, fails.
    void setTimeouts(int idleMs, int totalMs);
    // A request that receives fewer than `bytesPerSecond` on average over any
    // window of `windowMs` (counted from its start) fails.
    void setMinimumRate(qint64 bytesPerSecond, int windowMs);

    // The observer of the transfers from now on; nullptr for none.
    void setObserver(Observer *observer) { m_observer = observer; }
    // Ends the transfer that runs now; its download reports `cancelled` and
    // tries no other source.
    void cancel();

    struct Fetched
    {
        bool ok = false;
        bool cancelled = false;
        QByteArray body;
        QString error;   // why it failed, for the player
    };
    Fetched fetch(const QString &serverPath, qint64 maxBytes);

    struct TextDownload
    {
        bool ok = false;
        bool cancelled = false;
        QString path;      // the downloaded text, on success
        int drawCount = 0;
        int firstIssue = 0;
        int lastIssue = 0;   // of the last line, the newest draw
        QString error;
    };
    // Fetches the history text; only a body that reads as a history of at least
    // one draw within the pools replaces the text of an earlier download.
    TextDownload downloadText(int redMax, int blueMax);

    struct DatabaseDownload
    {
        bool ok = false;
        bool cancelled = false;
        bool fromFallback = false;
        QString localPath;           // the downloaded file in the profile folder
        QList<ParsedDraw> draws;     // in the table's own order
        int firstIssue = 0;
        int lastIssue = 0;
        QString error;               // what went wrong, per source
    };
    // The main source, then the fall-back source when the main one fails in any
    // way. The profile's history is not touched: the caller confirms and stores
    // `draws`, whose parameters it recomputes.
    DatabaseDownload downloadDatabase(int redMax, int blueMax);

    // Reads the draws (Idx, fig0..fig7 of [fig], in stored order) of a
    // downloaded history database and checks them against the pools.
    static DatabaseDownload readDatabaseFile(const QString &path, int redMax, int blueMax);

    // Removes a downloaded database whose draws were stored, with any journal
    // files SQLite left beside it.
    static void removeDownloadedDatabase(const QString &path);

private:
    QNetworkAccessManager &network();
    DatabaseDownload downloadDatabaseFrom(const QString &serverPath, const QString &localName, int redMax,
                                          int blueMax);
    static bool writeWhole(const QString &path, const QByteArray &bytes, QString *error);
    static std::optional<QString> sqliteImageProblem(const QByteArray &bytes);

    QString m_profileName;
    std::unique_ptr<QNetworkAccessManager> m_network;
    Observer *m_observer = nullptr;
    QNetworkReply *m_active = nullptr;
    bool m_cancelled = false;
    int m_idleMs = 15000;
    int m_totalMs = 45000;
    qint64 m_minimumRate = 1024;
    int m_rateWindowMs = 10000;
};
