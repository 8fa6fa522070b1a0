/*
 * Keeps the draw history in step across the profile's database, the in-memory cache and the
 * running omission state. The methods that add or edit draws check their input first, compute the
 * result on a copy of the omission state and write it inside one transaction; the cache and
 * m_omissions follow after the commit, so a DatabaseError leaves the memory as it was. Draws are
 * counted from 1, and cache element 0 stands in as the previous draw of the first one. Database
 * writers need a successful open() and otherwise answer with notOpen(). Refusals and failures come
 * back as a HistoryOutcome instead of an exception.
 */
#include "history/HistoryStore.h"

#include "data/Database.h"
#include "data/DrawColumns.h"
#include "data/DrawParameters.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "data/TextNumbers.h"
#include "history/HistoryImportMessages.h"
#include "history/HistoryMessages.h"
#include "history/HistoryText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Reds = std::array<int, 6>;

// Omission rows are written and read at these full widths even when the player's pools are
// smaller, so the column lists do not depend on m_redMax and m_blueMax.
constexpr int MaxRed = DrawColumns::MaxRed;
constexpr int MaxBlue = DrawColumns::MaxBlue;
// Grid columns as editCell() receives them: 1 is the issue, 2 to 7 are the reds in ascending
// order, 8 is the blue. Column c belongs to the database field fig(c - 1), so column 8 is fig7.
constexpr int IssueColumn = 1;
constexpr int BlueColumn = 8;
// Issues are kept as int, but the limit checks calculate in long long, so a number past 2147483647
// is refused before it could be narrowed.
constexpr long long LargestIssue = std::numeric_limits<int32_t>::max();

// The two omission tables get one row for each inserted draw, alongside fig. The two probability
// tables have one row for each number, and the code here updates those rows in place without
// adding or deleting any.
const QString RedOmissionTable = QStringLiteral("Ylqs");
const QString BlueOmissionTable = QStringLiteral("YlqsB");
const QString RedProbabilityTable = QStringLiteral("Gailv");
const QString BlueProbabilityTable = QStringLiteral("GailvB");

// Turns fig0 and fig1 into [fig0],[fig1]. A name containing a closing bracket would end the
// quoting early, so this is for the program's own column names.
QString bracketed(const QStringList &names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << QLatin1Char('[') + name + QLatin1Char(']');
    return quoted.join(QLatin1Char(','));
}

// A count of 3 gives ?1,?2,?3. SQLite numbers its parameters from 1, so the bind positions follow
// the order of the column list.
QString placeholders(int count)
{
    QStringList places;
    places.reserve(count);
    for (int i = 1; i <= count; ++i)
        places << QStringLiteral("?%1").arg(i);
    return places.join(QLatin1Char(','));
}

// `table` of the history database, or of the attached workbench database.
QString insertSql(const QString &table, const QStringList &columns, const QString &schema = QStringLiteral("main"))
{
    // The four texts go into one arg() call, which replaces the markers in a single pass; a
    // percent sign inside an inserted text is therefore not taken for a marker.
    return QStringLiteral("INSERT INTO [%1].[%2](%3) VALUES (%4)")
        .arg(schema, table, bracketed(columns), placeholders(int(columns.size())));
}

// Qihao comes first, so number n is at result column n when a row is read and at bind position n +
// 1 when it is written.
QStringList omissionColumns(int count)
{
    QStringList columns{QStringLiteral("Qihao")};
    for (int n = 1; n <= count; ++n)
        columns << OmissionRow::columnName(n);
    return columns;
}

// The k-th row in stored order stands for number k; the offset binds as k - 1.
// A table with fewer rows simply has no row to update for the numbers above.
QString nthRowCondition(const QString &table, int offsetPosition)
{
    // For position 4 the condition ends in OFFSET ?4. Binding 0 there selects the first stored row
    // and binding 6 the seventh.
    return QStringLiteral("rowid = (SELECT rowid FROM [main].[%1] ORDER BY rowid LIMIT 1 OFFSET ?%2)")
        .arg(table)
        .arg(offsetPosition);
}

// Every parameter column but intYljz, which a recomputation leaves as stored.
QStringList recomputedColumns()
{
    // recomputed() copies intYljz back from the cache, so the database and the cache still agree
    // although an update built from this list omits the column.
    QStringList columns = DrawColumns::parameterColumns();
    columns.removeAll(QStringLiteral("intYljz"));
    return columns;
}

// The static keeps the position found on the first call, so the name is not looked up again for
// each recomputed draw.
int intYljzColumn()
{
    static const int column = DrawParameters::columnIndex(QStringLiteral("intYljz"));
    return column;
}

// The array is laid out like fig0 to fig7: element 0 is the issue, 1 to 6 the reds and 7 the blue.
Reds redsOf(const HistoryCache::DrawNumbers &numbers)
{
    return {numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], numbers[6]};
}

Reds ascending(Reds reds)
{
    std::sort(reds.begin(), reds.end());
    return reds;
}

// The reds must arrive sorted, because repeats are found by comparing neighbours: 3, 9, 9, 14, 20,
// 31 fails at i = 2, while an unsorted 9, 3, 9 would slip through.
bool fitsPools(const Reds &ascendingReds, int blue, int redMax, int blueMax)
{
    for (int i = 0; i < 6; ++i) {
        if (ascendingReds[i] < 1 || ascendingReds[i] > redMax)
            return false;
        if (i > 0 && ascendingReds[i] == ascendingReds[i - 1])
            return false;
    }
    return blue >= 1 && blue <= blueMax;
}

// The grid's reading of a cell: the whole text must be a number; a fraction is
// rounded half to even. No value for text that is not a number.
std::optional<long long> wholeNumberIn(const QString &text)
{
    const std::optional<double> number = TextNumbers::strict(text);
    // Up to 1e15 the cast to long long fits, and editCell() can still add the number of later
    // draws without overflow. Anything larger is treated like text that is no number.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > 1e15)
        return std::nullopt;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<long long>(std::nearbyint(*number));
}

// The newest row is the one with the largest rowid, which holds because rows are appended and
// single deletions take the last one. An empty table gives no value, so the callers can keep the
// omissions they already have.
std::optional<OmissionRow> newestOmissionRow(Database &db, const QString &table, int count)
{
    Statement select = db.prepare(QStringLiteral("SELECT %1 FROM [main].[%2] ORDER BY rowid DESC LIMIT 1")
                                      .arg(bracketed(omissionColumns(count)), table));
    if (!select.step())
        return std::nullopt;
    OmissionRow row;
    row.Qihao = select.intAt(0);
    for (int n = 1; n <= count; ++n)
        row.omissions.append(select.intAt(n));
    return row;
}

// Returns fewer rows than the limit when the table is shorter; loadProbabilityRows() compares the
// sizes to notice that.
QList<ProbabilityRow> firstProbabilityRows(Database &db, const QString &table, int limit)
{
    Statement select =
        db.prepare(QStringLiteral("SELECT [Number], [gailv], [Glnum] FROM [main].[%1] ORDER BY rowid LIMIT ?1").arg(table));
    select.bind(1, limit);
    QList<ProbabilityRow> rows;
    // Glnum is narrowed to a signed 16-bit value, so a stored 65535 reads as -1.
    while (select.step())
        rows.append({select.intAt(0), select.doubleAt(1), int(int16_t(select.intAt(2)))});
    return rows;
}

void writeRows(Database &db, const QString &table, const QList<ProbabilityRow> &rows)
{
    // Rows are matched by their position in the table, not by Number, and Number itself is
    // overwritten. List element k lands in the k-th stored row, counted from 0.
    Statement update = db.prepare(
        QStringLiteral("UPDATE [main].[%1] SET [Number] = ?1, [gailv] = ?2, [Glnum] = ?3 WHERE %2")
            .arg(table, nthRowCondition(table, 4)));
    for (int k = 0; k < rows.size(); ++k) {
        update.bind(1, rows.at(k).Number).bind(2, rows.at(k).gailv).bind(3, rows.at(k).Glnum).bind(4, k);
        update.execute();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset has to come before the next pass.
        update.reset();
    }
}

void zeroRows(Database &db, const QString &table, int limit)
{
    // The Number of a row is left as it is.
    Statement update = db.prepare(
        QStringLiteral("UPDATE [main].[%1] SET [gailv] = 0, [Glnum] = 0 WHERE %2").arg(table, nthRowCondition(table, 1)));
    for (int k = 0; k < limit; ++k) {
        update.bind(1, k);
        update.execute();
        update.reset();
    }
}

// Position 1 belongs to Qihao, so list element 0, the omission of number 1, goes to position 2.
// The list has to be as long as the table is wide for each column to get its own value.
void bindOmissionRow(Statement &insert, const OmissionRow &row)
{
    insert.bind(1, row.Qihao);
    for (int n = 0; n < row.omissions.size(); ++n)
        insert.bind(n + 2, row.omissions.at(n));
}

// Callers throw this from inside their try block, before commit(). A change aimed at a row that
// does not exist thus ends as a failure() outcome, and the cache is not touched.
[[noreturn]] void missingDraw(Database &db, int draw)
{
    throw DatabaseError(SQLITE_NOTFOUND,
                        HistoryMessages::NoSuchDraw.arg(draw) + QStringLiteral("（%1）").arg(db.path()));
}

} // namespace

// A draw computed but not yet stored: what its rows and its cache element get.
struct HistoryStore::StagedDraw
{
    // Both the Idx of the row in fig and the position in the cache, counted from 1.
    int index = 0;
    int issue = 0;   // fig0 and the cache's issue
    Reds reds{};
    int blue = 0;
    // Computed from the omissions before this draw, whereas the two rows below hold the omissions
    // after it.
    DrawParameters parameters;
    OmissionRow redRow;
    OmissionRow blueRow;
};

HistoryStore::HistoryStore(const QString &profileName, HistoryCache &cache, OmissionState &omissions)
    : m_profileName(profileName), m_cache(cache), m_omissions(omissions), m_databases(profileName)
{
}

// The red pool cannot go below 6, since a draw needs six different reds; setPools(40, 0) gives 38
// and 1. Set the pools before open(), which reads as many probability rows as they name.
void HistoryStore::setPools(int redMax, int blueMax)
{
    // The running arrays end at 38 and 18; larger pools cannot be kept.
    m_redMax = std::clamp(redMax, 6, MaxRed);
    m_blueMax = std::clamp(blueMax, 1, MaxBlue);
}

// ------------------------------------------------------------------ start-up

HistoryStore::OpenResult HistoryStore::open()
{
    OpenResult result;
    result.databases = m_databases.open();
    if (!result.ready())
        return result;
    try {
        readNewestOmissions();
        // A cache that already has its parameters is kept, so fig is not read again.
        if (!m_cache.paramsLoaded())
            m_cache.loadHistoryArrays(m_databases.history());
        loadProbabilityRows();
    } catch (const DatabaseError &error) {
        // A store that could read just part of its state does not keep its databases open. Busy is
        // reported apart from Fatal because the player can cure it by closing the other program.
        m_databases.close();
        result.databases.status =
            error.isBusy() ? ProfileDatabases::Opened::Status::Busy : ProfileDatabases::Opened::Status::Fatal;
        result.databases.errorTitle = HistoryMessages::DatabaseTitle;
        result.databases.errorText = error.isBusy() ? HistoryMessages::OpenBusy
                                                    : HistoryMessages::OpenFailed + QStringLiteral("\n\n")
                                                          + error.message();
        return result;
    }
    m_omissions.setDrawnNumberTotal(m_cache.drawCount());
    result.probabilityRowsComplete = m_probabilityRowsComplete;
    return result;
}

void HistoryStore::close()
{
    m_databases.close();
}

void HistoryStore::readNewestOmissions()
{
    // All 38 and 18 columns, whatever the pools; an empty table keeps the values.
    Database &db = m_databases.history();
    if (const std::optional<OmissionRow> red = newestOmissionRow(db, RedOmissionTable, MaxRed))
        m_omissions.restoreRedOmissions(*red);
    if (const std::optional<OmissionRow> blue = newestOmissionRow(db, BlueOmissionTable, MaxBlue))
        m_omissions.restoreBlueOmissions(*blue);
}

// A table with too few rows is no error: with a red pool of 33 and 30 stored rows, the 30 are
// loaded and m_probabilityRowsComplete becomes false, which open() passes on to its caller.
void HistoryStore::loadProbabilityRows()
{
    Database &db = m_databases.history();
    const QList<ProbabilityRow> red = firstProbabilityRows(db, RedProbabilityTable, m_redMax);
    const QList<ProbabilityRow> blue = firstProbabilityRows(db, BlueProbabilityTable, m_blueMax);
    m_omissions.loadRedProbabilityRows(red);
    m_omissions.loadBlueProbabilityRows(blue);
    m_probabilityRowsComplete = red.size() >= m_redMax && blue.size() >= m_blueMax;
}

// ------------------------------------------------------------- new draws

std::optional<HistoryOutcome> HistoryStore::refusalOfParsed(const QList<ParsedDraw> &draws) const
{
    return refusalOfParsed(draws, m_cache.drawCount());
}

// Checks without changing anything; no value means the draws are acceptable. The first draw that
// breaks the pools ends the check and is named by its position, counted from 1. replaceAllDraws()
// passes 0 for storedBefore because the old draws will be gone.
std::optional<HistoryOutcome> HistoryStore::refusalOfParsed(const QList<ParsedDraw> &draws, int storedBefore) const
{
    // Reaching the capacity exactly is still allowed; one draw more turns the whole list away, not
    // just the surplus.
    if (storedBefore + draws.size() > HistoryCache::Capacity) {
        return refusal(HistoryMessages::AppendTitle, HistoryMessages::Capacity.arg(HistoryCache::Capacity)
                                                         .arg(storedBefore)
                                                         .arg(draws.size()));
    }
    for (int i = 0; i < draws.size(); ++i) {
        const ParsedDraw &draw = draws.at(i);
        if (fitsPools(ascending(draw.reds), draw.blue, m_redMax, m_blueMax))
            continue;
        // Issue 0 marks a draw that was read without an issue.
        const QString issue = draw.issue != 0 ? QStringLiteral("期号 %1").arg(draw.issue) : HistoryMessages::NoIssue;
        return refusal(HistoryMessages::AppendTitle,
                       HistoryMessages::AppendBadDraw.arg(i + 1).arg(issue).arg(m_redMax).arg(m_blueMax)
                           + QStringLiteral("\n\n") + HistoryMessages::AppendFormat);
    }
    return std::nullopt;
}

HistoryOutcome HistoryStore::appendParsedDraws(const QList<ParsedDraw> &draws)
{
    if (!isOpen())
        return notOpen();
    if (std::optional<HistoryOutcome> refused = refusalOfParsed(draws))
        return *refused;

    // All the work happens on this copy. m_omissions changes in storeNewDraws() after the commit,
    // so a failed write needs no undoing in memory.
    OmissionState staged = m_omissions;
    staged.setDrawnNumberTotal(m_cache.drawCount());
    const HistoryCache::DrawNumbers &newest = m_cache.numbers(m_cache.drawCount());
    const QList<StagedDraw> newDraws = stagedAfter(draws, m_cache.drawCount(), redsOf(newest), newest[7], staged);
    // Once after the last draw is enough, because the probability tables hold the current state
    // and not one row per draw.
    staged.updateProbabilities(m_redMax, m_blueMax);
    // The limits match the ones the state was just updated with. An empty list is accepted as
    // well: it adds no draw but still writes the probability rows.
    return storeNewDraws(newDraws, staged, m_redMax, m_blueMax);
}

// Expects draws that passed refusalOfParsed(). Each draw becomes the previous one of the next, and
// `staged` is advanced along the way, so the caller finds it standing after the last draw.
QList<HistoryStore::StagedDraw> HistoryStore::stagedAfter(const QList<ParsedDraw> &draws, int storedBefore,
                                                          const Reds &previousReds, int previousBlue,
                                                          OmissionState &staged) const
{
    QList<StagedDraw> newDraws;
    newDraws.reserve(draws.size());
    Reds lastReds = previousReds;
    int lastBlue = previousBlue;
    for (const ParsedDraw &draw : draws) {
        StagedDraw next;
        // With 100 draws stored before, the first new draw gets 101 and the second 102.
        next.index = storedBefore + int(newDraws.size()) + 1;
        // Without an issue the row still needs an increasing fig0: its index.
        next.issue = draw.issue != 0 ? draw.issue : next.index;
        next.reds = ascending(draw.reds);
        next.blue = draw.blue;
        // This must stay ahead of the advance below: the parameters describe the draw against the
        // omissions it met, and advancing first would already count the draw itself.
        next.parameters = DrawParameters::compute(next.reds, next.blue, lastReds, lastBlue, staged.redOmission(),
                                                  m_redMax, m_blueMax);
        staged.advanceWithinPools(next.reds, next.blue, m_redMax, m_blueMax);
        // The omission rows are given the issue as read, not next.issue. Draw 101 without an issue
        // therefore has 101 in fig0 but passes 0 here.
        next.redRow = staged.redOmissionRow(draw.issue);
        next.blueRow = staged.blueOmissionRow(draw.issue);
        lastReds = next.reds;
        lastBlue = next.blue;
        newDraws.append(std::move(next));
    }
    return newDraws;
}

HistoryOutcome HistoryStore::replaceAllDraws(const QList<ParsedDraw> &draws)
{
    if (!isOpen())
        return notOpen();
    // Carrying out an empty list would merely clear the history, and last() further down needs at
    // least one draw.
    if (draws.isEmpty())
        return refusal(HistoryMessages::AppendTitle, HistoryImportMessages::NothingToReplace);
    // refusalOfParsed() would catch this too, but its message speaks of adding to stored draws;
    // testing here first gives the wording for a replacement.
    if (draws.size() > HistoryCache::Capacity) {
        return refusal(HistoryMessages::AppendTitle,
                       HistoryImportMessages::TooManyToReplace.arg(HistoryCache::Capacity).arg(draws.size()));
    }
    if (std::optional<HistoryOutcome> refused = refusalOfParsed(draws, 0))
        return *refused;

    // The history starts again from nothing: every omission and count is 0.
    OmissionState staged = m_omissions;
    staged.clear(m_redMax, m_blueMax);
    // Six zeros and a zero blue stand for the missing previous draw of the first new one.
    const QList<StagedDraw> newDraws = stagedAfter(draws, 0, Reds{}, 0, staged);
    staged.updateProbabilities(m_redMax, m_blueMax);

    Database &db = m_databases.history();
    try {
        // The workbench database is attached to this connection, so the deletions and insertions
        // in both databases belong to the one transaction.
        Transaction transaction(db);
        // The old rows must go before the insertion, because the new draws take the indexes from 1
        // upwards again.
        for (const QString &table : {QStringLiteral("fig"), RedOmissionTable, BlueOmissionTable})
            db.exec(QStringLiteral("DELETE FROM [main].[%1]").arg(table));
        insertStagedDraws(newDraws);
        writeProbabilityRows(staged, m_redMax, m_blueMax);
        // A copy that kept the replaced draws in front of the new ones would
        // give the workbench a history that is not the player's.
        writeWorkbenchCopy([&] {
            db.exec(QStringLiteral("DELETE FROM %1").arg(workbenchCopy()));
            insertWorkbenchRows(newDraws);
        });
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }

    // With the count at 0, it does not cover a mixture of old and new draws while the elements are
    // overwritten. The index of the last new draw then equals their number.
    m_cache.setDrawCount(0);
    for (const StagedDraw &draw : newDraws)
        storeInCache(draw.index, draw.issue, draw.reds, draw.blue, draw.parameters);
    m_cache.setDrawCount(newDraws.last().index);
    m_omissions = staged;
    return {};
}

// Elements 0 to 5 of `typed` are the reds in any order and element 6 is the blue. The checks run
// from range to repeats, capacity and issue, and the first one that fails decides the message.
HistoryOutcome HistoryStore::enterNewestDraw(const TypedDraw &typed)
{
    if (!isOpen())
        return notOpen();
    for (int k = 0; k < 6; ++k) {
        if (typed[k] < 1 || typed[k] > m_redMax)
            return refusal(HistoryMessages::EntryTitle, HistoryMessages::EntryRange);
    }
    if (typed[6] < 1 || typed[6] > m_blueMax)
        return refusal(HistoryMessages::EntryTitle, HistoryMessages::EntryRange);
    // The reds are still unsorted here, so each one is compared with all those before it.
    for (int r = 1; r < 6; ++r) {
        for (int q = 0; q < r; ++q) {
            if (typed[r] == typed[q])
                return refusal(HistoryMessages::EntryTitle, HistoryMessages::EntryRepeat);
        }
    }
    const int count = m_cache.drawCount();
    if (count >= HistoryCache::Capacity) {
        return refusal(HistoryMessages::EntryTitle,
                       HistoryMessages::Capacity.arg(HistoryCache::Capacity).arg(count).arg(1));
    }
    // A newest issue of 2147483647 gives 2147483648 in long long and is refused, which keeps the
    // narrowing to int below within range.
    if (nextIssue() > LargestIssue)
        return refusal(HistoryMessages::EntryTitle, HistoryMessages::IssueExhausted);

    StagedDraw draw;
    draw.index = count + 1;
    draw.issue = int(nextIssue());
    draw.reds = ascending({typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]});
    draw.blue = typed[6];
    const HistoryCache::DrawNumbers &previous = m_cache.numbers(count);
    OmissionState staged = m_omissions;
    staged.setDrawnNumberTotal(count);
    draw.parameters = DrawParameters::compute(draw.reds, draw.blue, redsOf(previous), previous[7],
                                              staged.redOmission(), m_redMax, m_blueMax);
    // A typed draw ages every number, not only those of the pools.
    staged.advanceAllNumbers(draw.reds, draw.blue);
    // The full widths match advanceAllNumbers() and the limits handed to storeNewDraws(), so the
    // rows written are the ones just recalculated. An import uses the pools for all three steps
    // instead.
    staged.updateProbabilities(MaxRed, MaxBlue);
    draw.redRow = staged.redOmissionRow(draw.issue);
    draw.blueRow = staged.blueOmissionRow(draw.issue);

    HistoryOutcome outcome = storeNewDraws({draw}, staged, MaxRed, MaxBlue);
    if (outcome.ok())
        rewriteTextFile(outcome);
    return outcome;
}

// The limits say how many rows of the probability tables are written and should be those `staged`
// was last updated with. Memory changes after the commit alone, so a failure at any statement
// leaves the cache and m_omissions as they were.
HistoryOutcome HistoryStore::storeNewDraws(const QList<StagedDraw> &draws, const OmissionState &staged,
                                           int redLimit, int blueLimit)
{
    Database &db = m_databases.history();
    try {
        Transaction transaction(db);
        insertStagedDraws(draws);
        writeProbabilityRows(staged, redLimit, blueLimit);
        writeWorkbenchCopy([&] { insertWorkbenchRows(draws); });
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }

    for (const StagedDraw &draw : draws)
        storeInCache(draw.index, draw.issue, draw.reds, draw.blue, draw.parameters);
    // last() must not be called on an empty list, and without new draws the count stays right as
    // it is.
    if (!draws.isEmpty())
        m_cache.setDrawCount(draws.last().index);
    m_omissions = staged;
    return {};
}

// Adds one row per draw to fig and to both omission tables, which keeps them in step for
// deleteLast(). It opens no transaction of its own and relies on the caller's.
void HistoryStore::insertStagedDraws(const QList<StagedDraw> &draws)
{
    if (draws.isEmpty())
        return;
    Database &db = m_databases.history();
    Statement drawRow =
        db.prepare(insertSql(QStringLiteral("fig"), DrawColumns::numberColumns() + DrawColumns::parameterColumns()));
    Statement redRow = db.prepare(insertSql(RedOmissionTable, omissionColumns(MaxRed)));
    Statement blueRow = db.prepare(insertSql(BlueOmissionTable, omissionColumns(MaxBlue)));
    for (const StagedDraw &draw : draws) {
        // The positions follow the column list of the statement: 1 is the index, 2 the issue, 3 to
        // 8 the reds, 9 the blue, and the parameters start at 10. A changed order in DrawColumns
        // has to be matched here.
        int position = 1;
        drawRow.bind(position++, draw.index);
        drawRow.bind(position++, draw.issue);
        for (int red : draw.reds)
            drawRow.bind(position++, red);
        drawRow.bind(position++, draw.blue);
        for (int value : draw.parameters.values())
            drawRow.bind(position++, value);
        drawRow.execute();
        drawRow.reset();
        bindOmissionRow(redRow, draw.redRow);
        redRow.execute();
        redRow.reset();
        bindOmissionRow(blueRow, draw.blueRow);
        blueRow.execute();
        blueRow.reset();
    }
}

QString HistoryStore::workbenchCopy()
{
    return QStringLiteral("[%1].[fig]").arg(ProfileDatabases::WorkbenchSchema);
}

void HistoryStore::writeWorkbenchCopy(const std::function<void()> &write)
{
    // The statements run on the history connection; a failure is the
    // workbench database's and is told of that file.
    try {
        write();
    } catch (const DatabaseError &error) {
        // Rethrowing keeps the caller's commit from being reached, so the history is not changed
        // without its workbench copy.
        throw error.onFile(workbenchDatabasePath());
    }
}

void HistoryStore::insertWorkbenchRows(const QList<StagedDraw> &draws)
{
    if (draws.isEmpty())
        return;
    // The copy holds the index, the issue and the seven numbers but no parameters. mid(1) drops
    // the index name of the main table, which is replaced by idx.
    QStringList columns{QStringLiteral("idx")};
    columns << DrawColumns::numberColumns().mid(1);
    Statement row =
        m_databases.history().prepare(insertSql(QStringLiteral("fig"), columns, ProfileDatabases::WorkbenchSchema));
    for (const StagedDraw &draw : draws) {
        int position = 1;
        row.bind(position++, draw.index);
        row.bind(position++, draw.issue);
        for (int red : draw.reds)
            row.bind(position++, red);
        row.bind(position++, draw.blue);
        row.execute();
        row.reset();
    }
}

// ------------------------------------------------------------- grid edits

HistoryOutcome HistoryStore::editCell(int row, int column, const QString &text)
{
    if (!isOpen())
        return notOpen();
    if (row < 1 || row > m_cache.drawCount() || column < IssueColumn || column > BlueColumn)
        return refusal(HistoryMessages::EntryTitle, HistoryMessages::NoSuchCell.arg(row).arg(column));
    const std::optional<long long> value = wholeNumberIn(text);

    if (column == IssueColumn) {
        const bool hasRowAbove = row > 1;
        const long long above = hasRowAbove ? m_cache.issue(row - 1) : 0;
        // The first row has no lower neighbour to respect, so any positive issue will do there;
        // further down the issue must exceed the one above.
        if (!value || *value <= 0 || (hasRowAbove && *value <= above)) {
            const QString condition = hasRowAbove ? HistoryMessages::GridIssueAbove.arg(above) : QString();
            return refusal(HistoryMessages::EntryTitle, HistoryMessages::GridIssue.arg(condition));
        }
        // commitIssueEdit() also renumbers the rows below. Editing row 5 of 10 makes the last
        // issue the value plus 5, and that one must still fit.
        if (*value + (m_cache.drawCount() - row) > LargestIssue)
            return refusal(HistoryMessages::EntryTitle, HistoryMessages::GridIssueTooLarge);
        return commitIssueEdit(row, *value);
    }

    // Not a number reads 0, which no ball accepts.
    const long long number = value.value_or(0);
    bool accepted = false;
    if (column == BlueColumn) {
        accepted = number >= 1 && number <= m_blueMax;
    } else {
        const int k = column - 1;   // red k of 1..6
        // The neighbours are exclusive bounds, which keeps the reds ascending and free of repeats.
        // With reds 3, 8, 15 at the start, column 3 accepts 4 to 14. The first red is bounded by 0
        // and the sixth by one past the pool.
        const long long lower = k == 1 ? 0 : m_cache.red(row, k - 1);
        const long long upper = k == 6 ? m_redMax + 1 : m_cache.red(row, k + 1);
        // The neighbours do not replace the pool test: a draw stored under larger pools may have a
        // neighbour above m_redMax.
        accepted = number > lower && number < upper && number >= 1 && number <= m_redMax;
    }
    if (!accepted)
        return refusal(HistoryMessages::EntryTitle, HistoryMessages::GridRangeOrder);
    return commitNumberEdit(row, column, int(number));
}

// Expects a value that editCell() has accepted. The edit covers this one draw: the omission rows
// and the parameters of later draws stay as stored.
HistoryOutcome HistoryStore::commitNumberEdit(int row, int column, int value)
{
    const int figColumn = column - 1;   // fig1..fig6 the reds, fig7 the blue
    // A copy, so the cache keeps the old number until the commit has succeeded.
    HistoryCache::DrawNumbers numbers = m_cache.numbers(row);
    const int old = numbers[size_t(figColumn)];
    numbers[size_t(figColumn)] = value;
    const Reds reds = redsOf(numbers);
    const int blue = numbers[7];

    OmissionState staged = m_omissions;
    // One appearance moves from the old number to the new one. The total of draws is unchanged,
    // but both probabilities have to be worked out again.
    if (column == BlueColumn)
        staged.replaceBlueAppearance(old, value);
    else
        staged.replaceRedAppearance(old, value);
    staged.setDrawnNumberTotal(m_cache.drawCount());
    staged.updateProbabilities(m_redMax, m_blueMax);
    const DrawParameters parameters = recomputed(row, reds, blue);
    const QString setNumber = QStringLiteral("UPDATE [main].[fig] SET [fig%1] = ?1 WHERE [Idx] = ?2").arg(figColumn);

    Database &db = m_databases.history();
    try {
        Transaction transaction(db);
        if (db.run(setNumber, {value, row}) == 0)
            missingDraw(db, row);
        writeRecomputedRow(row, parameters);
        writeProbabilityRows(staged, m_redMax, m_blueMax);
        writeWorkbenchCopy([&] {
            db.run(QStringLiteral("UPDATE %1 SET [fig%2] = ?1 WHERE [idx] = ?2").arg(workbenchCopy()).arg(figColumn),
                   {value, row});
        });
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }
    storeInCache(row, numbers[0], reds, blue, parameters);
    m_omissions = staged;

    HistoryOutcome outcome;
    // Reports the number as stored, not as typed, so an entry of 7.6 comes back as 8.
    outcome.changedCells.append({row, column, QString::number(value)});
    rewriteTextFile(outcome);
    return outcome;
}

// Numbers the edited draw and all later ones consecutively: 2003050 entered in row 3 of 5 gives
// 2003050, 2003051 and 2003052. Gaps that existed between the later issues disappear.
HistoryOutcome HistoryStore::commitIssueEdit(int row, long long issue)
{
    const int count = m_cache.drawCount();
    const HistoryCache::DrawNumbers numbers = m_cache.numbers(row);
    OmissionState staged = m_omissions;
    staged.setDrawnNumberTotal(count);
    staged.updateProbabilities(m_redMax, m_blueMax);
    const DrawParameters parameters = recomputed(row, redsOf(numbers), numbers[7]);

    Database &db = m_databases.history();
    try {
        Transaction transaction(db);
        // Only the history database: the workbench copy and the omission rows
        // keep the issues they were written with.
        Statement renumber = db.prepare(QStringLiteral("UPDATE [main].[fig] SET [fig0] = ?1 WHERE [Idx] = ?2"));
        for (int draw = row; draw <= count; ++draw) {
            renumber.bind(1, int64_t(issue + (draw - row))).bind(2, draw);
            renumber.execute();
            // Read straight after each execute(), because the count belongs to the latest
            // statement; a single absent draw fails the whole renumbering.
            if (db.changes() == 0)
                missingDraw(db, draw);
            renumber.reset();
        }
        writeRecomputedRow(row, parameters);
        writeProbabilityRows(staged, m_redMax, m_blueMax);
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }

    HistoryOutcome outcome;
    for (int draw = row; draw <= count; ++draw) {
        const int newIssue = int(issue + (draw - row));
        const HistoryCache::DrawNumbers &drawNumbers = m_cache.numbers(draw);
        // The cache takes a draw as a whole, so the later draws get their own parameters handed
        // back; the edited row alone has new ones.
        storeInCache(draw, newIssue, redsOf(drawNumbers), drawNumbers[7],
                     draw == row ? parameters : storedParameters(draw));
        outcome.changedCells.append({draw, IssueColumn, QString::number(newIssue)});
    }
    m_omissions = staged;
    rewriteTextFile(outcome);
    return outcome;
}

// ---------------------------------------------------------- recomputation

HistoryOutcome HistoryStore::recomputeParameters(int draw)
{
    if (!isOpen())
        return notOpen();
    if (draw < 1 || draw > m_cache.drawCount())
        return refusal(HistoryMessages::DatabaseTitle, HistoryMessages::NoSuchDraw.arg(draw));

    // The numbers are taken from fig and not from the cache, so this call also brings the cached
    // numbers in line with the stored row. The issue comes from the cache, and m_omissions is left
    // alone.
    Database &db = m_databases.history();
    Reds reds{};
    int blue = 0;
    DrawParameters parameters;
    try {
        Transaction transaction(db);
        {
            // The inner block ends the life of the SELECT before the same row is updated and the
            // transaction commits.
            Statement select = db.prepare(
                QStringLiteral("SELECT [fig1],[fig2],[fig3],[fig4],[fig5],[fig6],[fig7] FROM [main].[fig] WHERE [Idx] = ?1"));
            select.bind(1, draw);
            if (!select.step())
                missingDraw(db, draw);
            for (int k = 0; k < 6; ++k)
                reds[size_t(k)] = select.intAt(k);
            blue = select.intAt(6);
        }
        parameters = recomputed(draw, reds, blue);
        writeRecomputedRow(draw, parameters);
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }
    storeInCache(draw, m_cache.issue(draw), reds, blue, parameters);
    return {};
}

DrawParameters HistoryStore::recomputed(int draw, const Reds &reds, int blue) const
{
    // The omissions as they stand now, after the newest draw, as the grid
    // editing has always recomputed; intYljz keeps the value it was stored with.
    const HistoryCache::DrawNumbers &previous = m_cache.numbers(draw - 1);
    // Reads m_omissions and not a staged copy, so the edits get the same figures wherever they
    // call this before the final assignment. For draw 1 the previous draw is cache element 0.
    DrawParameters parameters = DrawParameters::compute(reds, blue, redsOf(previous), previous[7],
                                                        m_omissions.redOmission(), m_redMax, m_blueMax);
    parameters.intYljz = m_cache.value(intYljzColumn(), draw);
    return parameters;
}

void HistoryStore::writeRecomputedRow(int draw, const DrawParameters &parameters)
{
    const QStringList columns = recomputedColumns();
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("[%1] = ?%2").arg(columns.at(i)).arg(i + 1);
    Database &db = m_databases.history();
    // With n columns the values take positions 1 to n and the draw's index takes n + 1. Both loops
    // must run over the same list, or values end up in the wrong columns.
    Statement update = db.prepare(QStringLiteral("UPDATE [main].[fig] SET %1 WHERE [Idx] = ?%2")
                                      .arg(assignments.join(QLatin1Char(',')))
                                      .arg(columns.size() + 1));
    // The dereference relies on DrawParameters knowing each name in the list.
    for (int i = 0; i < columns.size(); ++i)
        update.bind(i + 1, *parameters.value(columns.at(i)));
    update.bind(int(columns.size()) + 1, draw);
    update.execute();
    // SQLite counts a matched row even when its values stay the same, so 0 means that the draw has
    // no row.
    if (db.changes() == 0)
        missingDraw(db, draw);
}

DrawParameters HistoryStore::storedParameters(int draw) const
{
    DrawParameters parameters;
    for (int column = 0; column < DrawParameters::ColumnCount; ++column)
        parameters.setValue(column, m_cache.value(column, draw));
    return parameters;
}

// Leaves the draw count alone; callers that add draws set it afterwards. The values need a named
// array because the span merely points at it.
void HistoryStore::storeInCache(int draw, int issue, const Reds &reds, int blue, const DrawParameters &parameters)
{
    const std::array<int, DrawParameters::ColumnCount> values = parameters.values();
    m_cache.setDraw(draw, issue, reds, blue, std::span<const int>(values));
}

// ------------------------------------------------------ delete and clear

HistoryOutcome HistoryStore::deleteLast()
{
    if (!isOpen())
        return notOpen();
    const int count = m_cache.drawCount();
    // Deleting from an empty history counts as success and leaves the text file untouched.
    if (count < 1)
        return {};

    OmissionState staged = m_omissions;
    int left = 0;
    Database &db = m_databases.history();
    try {
        Transaction transaction(db);
        // Each table loses its row with the largest rowid, not a row looked up by index, so the
        // three tables have to hold their rows in the same order.
        for (const QString &table : {QStringLiteral("fig"), RedOmissionTable, BlueOmissionTable})
            db.run(QStringLiteral("DELETE FROM [main].[%1] WHERE rowid = (SELECT MAX(rowid) FROM [main].[%1])").arg(table));
        // The clamp makes the cache shrink by at least one draw and keeps the loop below inside
        // it: with 10 cached draws the result lies between 0 and 9, whatever the table reports.
        left = std::clamp(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [main].[fig]")).toInt(), 0, count - 1);
        // The omissions of the newest row left; an emptied table keeps the values.
        if (const std::optional<OmissionRow> red = newestOmissionRow(db, RedOmissionTable, MaxRed))
            staged.restoreRedOmissions(*red);
        if (const std::optional<OmissionRow> blue = newestOmissionRow(db, BlueOmissionTable, MaxBlue))
            staged.restoreBlueOmissions(*blue);
        QList<OmissionState::Draw> remaining;
        remaining.reserve(left);
        for (int draw = 1; draw <= left; ++draw)
            remaining.append({redsOf(m_cache.numbers(draw)), m_cache.blue(draw)});
        // The appearances are counted afresh from the cache, whose first `left` draws are still
        // the valid ones at this point.
        staged.recountAppearances(remaining);
        // With no draw left the tables and percentages keep their last values.
        if (left >= 1) {
            staged.updateProbabilities(m_redMax, m_blueMax);
            writeProbabilityRows(staged, m_redMax, m_blueMax);
        }
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }
    // Lowering the count is enough: the deleted draw's element is no longer covered and gets
    // overwritten by the next one stored.
    m_cache.setDrawCount(left);
    m_omissions = staged;

    HistoryOutcome outcome;
    rewriteTextFile(outcome);
    return outcome;
}

// Empties fig and both omission tables but keeps the probability rows, whose values are set to 0.
// Unlike deleteLast(), it does not rewrite the history text.
HistoryOutcome HistoryStore::clear()
{
    if (!isOpen())
        return notOpen();
    Database &db = m_databases.history();
    try {
        Transaction transaction(db);
        for (const QString &table : {QStringLiteral("fig"), RedOmissionTable, BlueOmissionTable})
            db.exec(QStringLiteral("DELETE FROM [main].[%1]").arg(table));
        zeroProbabilityRows(m_redMax, m_blueMax);
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failure(error);
    }
    // Done after the commit, so a failed deletion leaves the old history visible.
    m_cache.setDrawCount(0);
    m_omissions.clear(m_redMax, m_blueMax);
    return {};
}

// -------------------------------------------------------- shared helpers

void HistoryStore::writeProbabilityRows(const OmissionState &state, int redLimit, int blueLimit)
{
    Database &db = m_databases.history();
    writeRows(db, RedProbabilityTable, state.redProbabilityRows(redLimit));
    writeRows(db, BlueProbabilityTable, state.blueProbabilityRows(blueLimit));
}

void HistoryStore::zeroProbabilityRows(int redLimit, int blueLimit)
{
    Database &db = m_databases.history();
    zeroRows(db, RedProbabilityTable, redLimit);
    zeroRows(db, BlueProbabilityTable, blueLimit);
}

// Writes from the cache and not from the database, so it has to run after the cache has taken a
// change; it needs no open database.
HistoryOutcome HistoryStore::exportHistoryText()
{
    HistoryOutcome outcome;
    QString error;
    if (!HistoryText::write(m_profileName, m_cache, &error)) {
        outcome.kind = HistoryOutcome::Kind::Failed;
        outcome.message = HistoryMessages::TextFileFailed.arg(historyTextPath(), error);
    }
    return outcome;
}

// The change is already committed when this runs, so a text that cannot be written becomes a
// warning and the outcome stays a success.
void HistoryStore::rewriteTextFile(HistoryOutcome &outcome)
{
    const HistoryOutcome written = exportHistoryText();
    if (!written.ok())
        outcome.warnings << written.message;
}

QString HistoryStore::historyTextPath() const
{
    return HistoryText::filePath(m_profileName);
}

// Calculated in long long so that adding 1 to the largest int does not overflow. In an empty
// history the count starts from the issue in cache element 0.
long long HistoryStore::nextIssue() const
{
    return static_cast<long long>(m_cache.issue(m_cache.drawCount())) + 1;
}

HistoryOutcome HistoryStore::failure(const DatabaseError &error)
{
    HistoryOutcome outcome;
    outcome.kind = HistoryOutcome::Kind::Failed;
    outcome.title = HistoryMessages::DatabaseTitle;
    // A busy database gets a text of its own that asks for another try; other errors include the
    // database's message.
    outcome.message = error.isBusy() ? HistoryMessages::DatabaseBusy : HistoryMessages::DatabaseFailed.arg(error.message());
    return outcome;
}

HistoryOutcome HistoryStore::notOpen()
{
    HistoryOutcome outcome;
    outcome.kind = HistoryOutcome::Kind::Failed;
    outcome.title = HistoryMessages::DatabaseTitle;
    outcome.message = HistoryMessages::NotOpen;
    return outcome;
}

// Refused stands for input or a request turned away before anything was written, while Failed is
// used when a database or file operation could not be done.
HistoryOutcome HistoryStore::refusal(const QString &title, const QString &message)
{
    HistoryOutcome outcome;
    outcome.kind = HistoryOutcome::Kind::Refused;
    outcome.title = title;
    outcome.message = message;
    return outcome;
}
