/*
 * Decides whether a wheel keeps its guarantee and returns the first problem found as text. The
 * table's shape is checked first, then the number of rows, then each row, and only then is the
 * guarantee searched for a counterexample. That order matters, because the search indexes fixed
 * arrays and a binomial table without range checks of its own. Tickets given as bit masks are
 * first turned into rows and then take the same path.
 */
#include "wheels/WheelChecker.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxPositions = 38;

// Binomial coefficients up to 38 over up to 8.
class Choose
{
public:
    Choose()
    {
        // Builds Pascal's triangle row by row; row 0 is set apart because it has no row above it
        // to read.
        for (int n = 0; n <= MaxPositions; ++n) {
            m_value[n][0] = 1;
            for (int r = 1; r < int(m_value[n].size()); ++r)
                m_value[n][r] = n == 0 ? 0 : m_value[n - 1][r - 1] + m_value[n - 1][r];
        }
    }
    // Only r is range-checked here; n must already lie in 0..38.
    uint64_t operator()(int n, int r) const { return r < 0 || r > 8 ? 0 : m_value[n][r]; }

private:
    std::array<std::array<uint64_t, 9>, MaxPositions + 1> m_value {};
};

const Choose choose;

// The index of a sorted set of 0-based positions among all sets of its size.
uint64_t indexOf(const int *sorted, int size)
{
    uint64_t index = 0;
    for (int i = 0; i < size; ++i)
        index += choose(sorted[i], i + 1);
    return index;
}

// Sorts a handful of positions in place.
void sortPositions(int *positions, int size)
{
    for (int i = 1; i < size; ++i)
        for (int j = i; j > 0 && positions[j - 1] > positions[j]; --j)
            std::swap(positions[j - 1], positions[j]);
}

// Steps `pick` (ascending indexes into 0..available-1) to the next combination.
bool nextCombination(int *pick, int size, int available)
{
    // Finds the last index that can still grow, raises it and packs the rest right behind it:
    // {0,3,4} out of five becomes {1,2,3}.
    int i = size - 1;
    while (i >= 0 && pick[i] == available - size + i)
        --i;
    if (i < 0)
        return false;
    ++pick[i];
    for (int j = i + 1; j < size; ++j)
        pick[j] = pick[j - 1] + 1;
    return true;
}

QString rowProblem(const WheelTableSpec &spec, const QList<int> &row, int rowNumber)
{
    if (row.size() != spec.k)
        return QStringLiteral("row %1 holds %2 positions, not %3").arg(rowNumber).arg(row.size()).arg(spec.k);
    uint64_t seen = 0;
    for (int position : row) {
        // Must come before the shift below, which needs a position from 1 to 64.
        if (position < 1 || position > spec.n)
            return QStringLiteral("row %1 holds position %2 outside 1..%3").arg(rowNumber).arg(position).arg(spec.n);
        const uint64_t bit = uint64_t(1) << (position - 1);
        if (seen & bit)
            return QStringLiteral("row %1 holds position %2 twice").arg(rowNumber).arg(position);
        seen |= bit;
    }
    // Bankers are the top positions: with n = 10 and two bankers, 9 and 10 must be in the row.
    // Without bankers the loop does not run.
    for (int banker = spec.n - spec.bankers + 1; banker <= spec.n; ++banker)
        if (!(seen & (uint64_t(1) << (banker - 1))))
            return QStringLiteral("row %1 lacks the banker at position %2").arg(rowNumber).arg(banker);
    return {};
}

// Marks every y-subset that lies inside some ticket; an x-subset is then met in
// y or more positions exactly when one of its own y-subsets is marked.
class GuaranteeProof
{
public:
    // Holds one flag for each of the C(n,y) possible y-subsets, addressed by indexOf(). The rows
    // are needed only while the flags are set.
    GuaranteeProof(const WheelTableSpec &spec, const QList<QList<int>> &rows)
        : m_spec(spec), m_marked(choose(spec.n, spec.y), false)
    {
        for (const QList<int> &row : rows)
            markSubsetsOf(row);
    }

    // The first x-subset that no ticket meets well enough, as 1-based positions.
    // The subsets are built up a position at a time, and a part that already
    // holds a marked y-subset is not extended: every subset around it is met.
    QList<int> firstUnmetSubset() const
    {
        const int drags = m_spec.n - m_spec.bankers;
        int chosen[8];
        int size = 0;
        // Every subset searched must hold all bankers, so they are placed first. They need no test
        // against the flags, since shapeProblem() has made sure they are fewer than y.
        for (int b = 0; b < m_spec.bankers; ++b)
            chosen[size++] = drags + b;
        if (!extendsToUnmetSubset(chosen, size, 0, drags))
            return {};
        // The bankers sit in front although their positions are the highest, so the set is sorted
        // before it is reported.
        sortPositions(chosen, m_spec.x);
        QList<int> unmet;
        for (int i = 0; i < m_spec.x; ++i)
            unmet << chosen[i] + 1;
        return unmet;
    }

private:
    void markSubsetsOf(const QList<int> &row)
    {
        // Sorting a copy lets rows arrive in any order while indexOf() still gets ascending
        // positions.
        QList<int> sorted = row;
        std::sort(sorted.begin(), sorted.end());
        const int size = int(sorted.size());
        int pick[8];
        for (int i = 0; i < m_spec.y; ++i)
            pick[i] = i;
        int subset[8];
        do {
            for (int i = 0; i < m_spec.y; ++i)
                subset[i] = sorted[pick[i]] - 1;
            m_marked[indexOf(subset, m_spec.y)] = true;
        } while (nextCombination(pick, m_spec.y, size));
    }

    // Depth-first search over the drags in ascending order, so no set is tried twice. On entry the
    // first `size` positions contain no marked y-subset; reaching x positions therefore proves a
    // gap.
    bool extendsToUnmetSubset(int *chosen, int size, int from, int drags) const
    {
        if (size == m_spec.x)
            return true;
        // The limit leaves enough drags to fill the set: with 8 drags, x = 6 and two chosen,
        // `next` stops at 4, since 4, 5, 6 and 7 are all needed.
        for (int next = from; next <= drags - (m_spec.x - size); ++next) {
            if (completesAMarkedSubset(chosen, size, next))
                continue;
            // A failed branch needs no undo, because the next try overwrites this slot.
            chosen[size] = next;
            if (extendsToUnmetSubset(chosen, size + 1, next + 1, drags))
                return true;
        }
        return false;
    }

    // Whether `next` and y-1 of the chosen positions make a marked y-subset.
    bool completesAMarkedSubset(const int *chosen, int size, int next) const
    {
        const int others = m_spec.y - 1;
        if (size < others)
            return false;
        int pick[8];
        for (int i = 0; i < others; ++i)
            pick[i] = i;
        int part[8];
        do {
            for (int i = 0; i < others; ++i)
                part[i] = chosen[pick[i]];
            part[others] = next;
            // Needed because bankers come before the lower drags in `chosen`.
            sortPositions(part, m_spec.y);
            if (m_marked[indexOf(part, m_spec.y)])
                return true;
        } while (others > 0 && nextCombination(pick, others, size));
        return false;
    }

    // A reference, so the spec must outlive the proof.
    const WheelTableSpec &m_spec;
    std::vector<bool> m_marked;
};

// Sets the limits the rest relies on: n fits the binomial table, x fits the arrays of eight, and
// bankers stay below y.
QString shapeProblem(const WheelTableSpec &spec)
{
    if (spec.n < 1 || spec.n > MaxPositions)
        return QStringLiteral("%1 positions; a wheel has 1 to %2").arg(spec.n).arg(MaxPositions);
    if (spec.k != WheelCatalogue::positionColumns(spec.family) || spec.k > spec.n)
        return QStringLiteral("tickets of %1 positions do not suit this database").arg(spec.k);
    if (spec.y < 1 || spec.y > spec.x || spec.x > 8 || spec.y > spec.k || spec.x > spec.n)
        return QStringLiteral("guarantee %1/%2 does not suit %3 positions").arg(spec.x).arg(spec.y).arg(spec.n);
    if (spec.bankers < 0 || spec.bankers >= spec.y)
        return QStringLiteral("%1 bankers leave nothing to guarantee").arg(spec.bankers);
    return {};
}

} // namespace

QString WheelChecker::check(const WheelTableSpec &spec, const QList<QList<int>> &rows)
{
    const QString shape = shapeProblem(spec);
    if (!shape.isEmpty())
        return QStringLiteral("table %1: %2").arg(spec.name, shape);
    if (rows.isEmpty())
        return QStringLiteral("table %1 has no rows").arg(spec.name);
    if (rows.size() > WheelCatalogue::rowLimit(spec.family))
        return QStringLiteral("table %1 has %2 rows, more than %3")
            .arg(spec.name).arg(rows.size()).arg(WheelCatalogue::rowLimit(spec.family));
    // Every row must pass before the proof starts, since a position outside 1..n would give a
    // wrong or out-of-range flag index.
    for (int i = 0; i < rows.size(); ++i) {
        const QString problem = rowProblem(spec, rows[i], i + 1);
        if (!problem.isEmpty())
            return QStringLiteral("table %1: %2").arg(spec.name, problem);
    }
    const QList<int> unmet = GuaranteeProof(spec, rows).firstUnmetSubset();
    if (!unmet.isEmpty()) {
        QStringList positions;
        for (int position : unmet)
            positions << QString::number(position);
        return QStringLiteral("table %1: no ticket meets %2 in %3 positions")
            .arg(spec.name, positions.join(QLatin1Char(' '))).arg(spec.y);
    }
    return {};
}

QString WheelChecker::check(const WheelTableSpec &spec, const std::vector<uint64_t> &tickets)
{
    QList<QList<int>> rows;
    rows.reserve(qsizetype(tickets.size()));
    for (uint64_t ticket : tickets) {
        QList<int> row;
        // The lowest bit is position 1, so the mask 100011 becomes 1, 2, 6. A bit beyond n becomes
        // a position that rowProblem() reports.
        for (int position = 1; ticket; ++position, ticket >>= 1)
            if (ticket & 1)
                row << position;
        rows << row;
    }
    return check(spec, rows);
}
