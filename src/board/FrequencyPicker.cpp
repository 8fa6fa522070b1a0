/*
 * Turns stored draws into a ranked list of numbers and ticks numbers from it on the board. For all
 * draws the ranking is read straight from a stored table; for a narrower range the draws are
 * counted first, the counts go into a scratch table, and the same ranking query then runs on that.
 * Ticking is a separate static step that takes a finished ranking, so it needs no database.
 */
#include "board/FrequencyPicker.h"

#include "board/BoardSelection.h"
#include "board/PickTicking.h"
#include "data/Database.h"

namespace {

QString probabilityTable(BallColour colour)
{
    return colour == BallColour::Red ? QStringLiteral("Gailv") : QStringLiteral("GailvB");
}

QString scratchTable(BallColour colour)
{
    return colour == BallColour::Red ? QStringLiteral("Gailvtmp") : QStringLiteral("GailvtmpB");
}

// The condition that restricts [fig] to the range, with its values bound from ?2 on.
QString rangeCondition(const DrawRange &range)
{
    // The placeholders here must match what countsInRange binds: ?1 is the number looked for, an
    // interval takes ?2 and ?3, the latest draws take ?2 alone, and all draws add no condition.
    switch (range.mode) {
    case DrawRange::Mode::IssueInterval:
        return QStringLiteral(" AND [fig0] >= ?2 AND [fig0] <= ?3");
    case DrawRange::Mode::LatestDraws:
        return QStringLiteral(" AND [Idx] > ?2");
    case DrawRange::Mode::AllDraws:
        break;
    }
    return QString();
}

} // namespace

QList<int> FrequencyPicker::countsInRange(BallColour colour, const DrawRange &range, int pool)
{
    QList<int> counts(pool + 1, 0);
    qint64 firstCounted = 0;
    // With 100 stored draws and the latest 10 wanted, firstCounted is 90 and [Idx] > 90 leaves
    // draws 91 to 100, given that [Idx] numbers the draws from 1 without gaps. Asking for more
    // draws than are stored makes it negative, and then the condition shuts none of them out.
    if (range.mode == DrawRange::Mode::LatestDraws) {
        const qint64 drawCount = m_history.scalar(QStringLiteral("SELECT COUNT(*) FROM [fig]")).toLongLong();
        firstCounted = drawCount - range.latestDraws;
    }
    const QString condition = rangeCondition(range);
    // One red is in at most one of the six positions of a draw, so the
    // position counts add up to the draws that hold it.
    const QStringList columns = colour == BallColour::Red
                                    ? QStringList{QStringLiteral("fig1"), QStringLiteral("fig2"), QStringLiteral("fig3"),
                                                  QStringLiteral("fig4"), QStringLiteral("fig5"), QStringLiteral("fig6")}
                                    : QStringList{QStringLiteral("fig7")};
    for (const QString &column : columns) {
        Statement count = m_history.prepare(
            QStringLiteral("SELECT COUNT(*) AS [COUNT] FROM [fig] WHERE [%1] = ?1%2").arg(column, condition));
        // One prepared statement per column serves the whole pool, so it is reset after each
        // number before the next one is bound.
        for (int n = 1; n <= pool; ++n) {
            count.bind(1, n);
            if (range.mode == DrawRange::Mode::IssueInterval) {
                count.bind(2, int64_t(range.firstIssue));
                count.bind(3, int64_t(range.lastIssue));
            } else if (range.mode == DrawRange::Mode::LatestDraws) {
                count.bind(2, int64_t(firstCounted));
            }
            if (count.step())
                counts[n] += count.intAt(0);
            count.reset();
        }
    }
    return counts;
}

void FrequencyPicker::writeScratchCounts(BallColour colour, const QList<int> &counts, int pool)
{
    const QString table = scratchTable(colour);
    // The n-th stored row stands for number n, whatever its Number says.
    QList<qint64> rows;
    Statement rowids = m_history.prepare(QStringLiteral("SELECT rowid FROM [%1] ORDER BY rowid").arg(table));
    while (rowids.step())
        rows.append(rowids.int64At(0));

    Transaction transaction(m_history);
    // Zeroing comes first so that rows past the pool keep no count from an earlier, larger pool.
    // It is committed together with the new counts.
    m_history.exec(QStringLiteral("UPDATE [%1] SET [gailv] = 0").arg(table));
    Statement update = m_history.prepare(QStringLiteral("UPDATE [%1] SET [gailv] = ?1 WHERE rowid = ?2").arg(table));
    // A table with fewer rows than the pool gets only as many counts as it has rows; no row is
    // added.
    for (int n = 1; n <= pool && n <= rows.size(); ++n) {
        update.bind(1, counts.at(n));
        update.bind(2, int64_t(rows.at(n - 1)));
        update.execute();
        update.reset();
    }
    transaction.commit();
}

QList<int> FrequencyPicker::rankingOf(const QString &table, Order order, int pool)
{
    const QString direction = order == Order::MostFrequent ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Table name and sort direction cannot be bound as values, so they are put into the text. The
    // second sort key stays ascending either way: with counts 5:12, 9:12 and 3:10, most frequent
    // gives 5, 9, 3 and least frequent gives 3, 5, 9.
    Statement query = m_history.prepare(
        QStringLiteral("SELECT [Number] FROM [%1] WHERE [Number] >= 1 AND [Number] <= ?1 ORDER BY [gailv] %2, [Number]")
            .arg(table, direction));
    query.bind(1, pool);
    QList<int> numbers;
    while (query.step())
        numbers.append(query.intAt(0));
    return numbers;
}

QList<int> FrequencyPicker::ranking(BallColour colour, Order order, const DrawRange &range, int pool)
{
    if (range.mode == DrawRange::Mode::AllDraws)
        return rankingOf(probabilityTable(colour), order, pool);
    // The scratch table must be filled before rankingOf reads it, as it still holds the counts of
    // the previous range.
    writeScratchCounts(colour, countsInRange(colour, range, pool), pool);
    return rankingOf(scratchTable(colour), order, pool);
}

int FrequencyPicker::tick(BoardSelection &board, BallColour colour, const QList<int> &ranking, int wanted, int pool)
{
    int ticked = 0;
    for (int n : ranking) {
        if (ticked >= wanted)
            break;
        if (n < 1 || n > pool)
            continue;
        // A number that is already ticked does not use up the quota. With the ranking 8, 2, 15, 4,
        // three wanted and 2 already ticked, the walk ticks 8, 15 and 4.
        if (tickUnticked(board, colour, n))
            ++ticked;
    }
    return ticked;
}

std::pair<qint32, qint32> FrequencyPicker::issueSpan(Database &history)
{
    // First and last go by rowid, that is by stored order, not by the smallest and largest issue.
    const QVariant first = history.scalar(QStringLiteral("SELECT [fig0] FROM [fig] ORDER BY rowid LIMIT 1"));
    const QVariant last = history.scalar(QStringLiteral("SELECT [fig0] FROM [fig] ORDER BY rowid DESC LIMIT 1"));
    return {qint32(first.toLongLong()), qint32(last.toLongLong())};
}
