#pragma once

#include "history/ParsedDraw.h"
#include "history/ProfileDatabases.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class HistoryCache;
class OmissionState;
struct DrawParameters;

// What a history change did, for the main window to show.
struct HistoryOutcome
{
    enum class Kind {
        Done,      // stored (see warnings for a copy beside the history that failed)
        Refused,   // the input was not accepted; nothing changed
        Failed,    // a database statement failed; nothing changed
    };

    // A grid cell whose text changed: row r is draw r, column 1 the issue,
    // 2..7 the reds, 8 the blue.
    struct Cell
    {
        int row = 0;
        int column = 0;
        QString text;
        bool operator==(const Cell &) const = default;
    };

    Kind kind = Kind::Done;
    // Refused or Failed: show `message` under `title` with the critical icon.
    QString title;
    QString message;
    // Done, but the history text file could not be written; the history
    // itself is stored. Show each with the warning icon.
    QStringList warnings;
    // editCell(): the cells to refresh.
    QList<Cell> changedCells;

    bool ok() const { return kind == Kind::Done; }
};

// The main window's history for one profile, without any widget: the history
// database "<profile>/<profile>.mdb" ([fig], [Ylqs], [YlqsB], [Gailv],
// [GailvB]), the workbench copy of [fig] in "<profile>/filnum.mdb", the history
// cache and the running omissions, counts and percentages, kept in step by
// every change.
//
// Every change is computed on copies first, written to the history database
// and to the workbench copy of [fig] in ONE transaction, and only after that
// commit are the cache and the omission state updated; a failure leaves both
// databases, cache and state as they were. The history text file follows
// afterwards; a failure there is reported as a warning and does not undo the
// stored history. An issue edit, deleting the last draw and clearing leave the
// workbench copy as it was for the rest of the session; the next open() builds
// it again from the history (see ProfileDatabases).
//
// The cache and the omission state belong to the session and are shared with
// the other windows; this object only writes them. All calls run on the window
// thread.
class HistoryStore
{
public:
    using TypedDraw = std::array<int, 7>;   // six reds in typed order, then the blue

    struct OpenResult
    {
        ProfileDatabases::Opened databases;   // status, error text, notice, restored files
        // False when [Gailv] holds fewer than RedMax rows or [GailvB] fewer than
        // BlueMax: the window then shows the history grid with its header row only.
        bool probabilityRowsComplete = true;

        bool ready() const { return databases.ready(); }
    };

    HistoryStore(const QString &profileName, HistoryCache &cache, OmissionState &omissions);

    // The pool sizes in force (28..38 reds, 12..18 blues); the window passes the
    // profile's and calls again when the player changes them.
    void setPools(int redMax, int blueMax);
    int redMax() const { return m_redMax; }
    int blueMax() const { return m_blueMax; }

    // The start-up of the main window: prepares and opens the profile's databases
    // (see ProfileDatabases), reads the newest omission rows, loads the cache
    // unless it is loaded already and loads the percentages and counts from the
    // first RedMax / BlueMax rows of [Gailv] / [GailvB]. A later call (after a
    // download replaced the history) reopens everything.
    OpenResult open();
    void close();
    bool isOpen() const { return m_databases.isOpen(); }

    // Stores parsed draws after the stored ones, oldest first. Refused as a whole,
    // with a message naming the first offending draw, when a red is outside
    // 1..RedMax or repeated or the blue is outside 1..BlueMax, or when the history
    // would exceed its capacity. Reds are stored ascending; a draw without issue
    // is stored with its index as fig0 and 0 as its omission rows' Qihao. Only the
    // numbers of the pools age. With no draw, only the probability tables are
    // rewritten from the current counts.
    HistoryOutcome appendParsedDraws(const QList<ParsedDraw> &draws);

    // Makes `draws` the whole history, oldest first: every draw and omission row
    // is replaced, the omissions and counts start again from nothing, and the
    // draws are stored as appendParsedDraws() stores them, all in ONE
    // transaction that also makes the workbench copy hold exactly the new
    // draws; the cache and the omission state follow only after the commit.
    // Refused as a whole, nothing changed, for an empty list, for more draws
    // than the history keeps and for a draw outside the pools. The history
    // text file is not written.
    HistoryOutcome replaceAllDraws(const QList<ParsedDraw> &draws);

    // The manual entry of the newest draw, from the seven numbers as typed (the
    // window checks for unfilled boxes first). Range and repetition problems are
    // refused with the entry messages; the issue is the previous one plus 1 (1 on
    // an empty history); all 38 / 18 numbers age and probability rows 1..38 /
    // 1..18 are rewritten. The history text file is rewritten afterwards.
    HistoryOutcome enterNewestDraw(const TypedDraw &typed);

    // Commits an edit of grid cell (row, column): column 1 the issue, 2..7 the
    // reds, 8 the blue. Numbers must stay ascending between their neighbours and
    // in the pools. A new issue must be a positive whole number above the issue
    // of the row before; it renumbers the rows from `row` to the newest as
    // issue, issue + 1, ... in the history database (the workbench copy keeps its
    // issues). A number is stored in both databases and moves the appearance
    // counts. Every accepted edit rewrites the probability tables, recomputes the
    // row (recomputeParameters) and rewrites the history text file.
    HistoryOutcome editCell(int row, int column, const QString &text);

    // Recomputes stored draw d from its row of [fig] with the CURRENT omissions
    // and stores every parameter but intYljz in the row and the cache.
    HistoryOutcome recomputeParameters(int draw);

    // Removes the newest draw and its omission rows; the counts are recounted,
    // the omissions are those of the newest row left, the probability tables are
    // rewritten while a draw is left. The workbench copy keeps the draw. Does
    // nothing on an empty history. The history text file is rewritten.
    HistoryOutcome deleteLast();

    // Removes every draw and omission row and zeroes the probability rows of the
    // pools. The workbench copy and the history text file stay as they were.
    // (The window asks HistoryMessages::ClearQuestion first.)
    HistoryOutcome clear();

    // Rewrites the history text file from the cache (see HistoryText).
    HistoryOutcome exportHistoryText();
    QString historyTextPath() const;

    // The issue the next typed draw gets: the newest issue plus 1, 1 when empty.
    long long nextIssue() const;

    // The running omissions, appearance counts and percentages
    // (redProbability()[n], blueAppearCount()[n], ...).
    const OmissionState &omissions() const { return m_omissions; }
    const HistoryCache &cache() const { return m_cache; }
    bool probabilityRowsComplete() const { return m_probabilityRowsComplete; }

    QString profileName() const { return m_profileName; }
    QString historyDatabasePath() const { return m_databases.historyPath(); }
    QString workbenchDatabasePath() const { return m_databases.workbenchPath(); }

private:
    struct StagedDraw;

    void readNewestOmissions();
    void loadProbabilityRows();
    std::optional<HistoryOutcome> refusalOfParsed(const QList<ParsedDraw> &draws) const;
    std::optional<HistoryOutcome> refusalOfParsed(const QList<ParsedDraw> &draws, int storedBefore) const;
    QList<StagedDraw> stagedAfter(const QList<ParsedDraw> &draws, int storedBefore,
                                  const std::array<int, 6> &previousReds, int previousBlue,
                                  OmissionState &staged) const;
    void insertStagedDraws(const QList<StagedDraw> &draws);
    static QString workbenchCopy();
    void writeWorkbenchCopy(const std::function<void()> &write);
    void insertWorkbenchRows(const QList<StagedDraw> &draws);
    HistoryOutcome storeNewDraws(const QList<StagedDraw> &draws, const OmissionState &staged, int redLimit,
                                 int blueLimit);
    HistoryOutcome commitNumberEdit(int row, int column, int value);
    HistoryOutcome commitIssueEdit(int row, long long issue);
    DrawParameters recomputed(int draw, const std::array<int, 6> &reds, int blue) const;
    void writeRecomputedRow(int draw, const DrawParameters &parameters);
    void writeProbabilityRows(const OmissionState &state, int redLimit, int blueLimit);
    void zeroProbabilityRows(int redLimit, int blueLimit);
    void rewriteTextFile(HistoryOutcome &outcome);
    void storeInCache(int draw, int issue, const std::array<int, 6> &reds, int blue,
                      const DrawParameters &parameters);
    static HistoryOutcome failure(const DatabaseError &error);
    static HistoryOutcome notOpen();
    DrawParameters storedParameters(int draw) const;
    static HistoryOutcome refusal(const QString &title, const QString &message);

    QString m_profileName;
    HistoryCache &m_cache;
    OmissionState &m_omissions;
    ProfileDatabases m_databases;
    int m_redMax = 33;
    int m_blueMax = 16;
    bool m_probabilityRowsComplete = true;
};
