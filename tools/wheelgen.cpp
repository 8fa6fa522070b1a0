// Generates the shipped wheel tables (resources/wheels/*.txt) and the size
// report tools/wheel-sizes.md. Deterministic: every table is searched with a
// fixed seed and a budget of search steps, so a rerun writes the same files.
//
//   wheelgen [--out resources/wheels] [--report tools/wheel-sizes.md]
//            [--scale 1.0] [--threads 6] [--only REGEX]
//
// --only restricts the run to tables whose "database/table" matches REGEX and
// writes nothing but a summary, for trying budgets out.
//
// Wheels can then be shrunk further by long searches that start from the
// shipped tables, in two steps:
//
//   wheelgen --improve PLAN --found DIR [--threads 4]
//   wheelgen --merge DIR [--log tools/wheel-search.tsv]
//
// A PLAN line "n k x y seconds symmetry [heat]" (symmetry: none, rotations,
// fixedpoint, cycles:LxC for C cycles of L numbers, halves: joined from two
// halves' wheels first, addpoint: from a wheel of one number fewer; heat
// multiplies the annealing temperatures) searches that wheel of the drags for
// so many seconds; each
// smaller wheel found is kept in DIR, so a search cut short loses nothing.
// --merge puts the wheels of DIR into every table of their kind, checks them,
// writes the wheel text, adds the searches to the log and rewrites the report.
// The default run keeps a shipped table when its own search finds no smaller.

#include "wheels/WheelBounds.h"
#include "wheels/WheelCatalogue.h"
#include "wheels/WheelChecker.h"
#include "wheels/WheelGenerator.h"
#include "wheels/WheelText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace {

struct Search
{
    WheelProblem problem;
    WheelSearchLimits limits;
    double weight = 0;
    WheelSearchResult result;
    double seconds = 0;
};

// One long search of a wheel of the drags, and what it achieved.
struct Improvement
{
    WheelProblem problem;
    double seconds = 0;
    WheelSymmetry symmetry = WheelSymmetry::None;
    bool halves = false;
    bool oneMore = false;
    int cycleLength = 0;
    int cycles = 1;
    double heat = 1.0;
    int before = 0;
    int after = 0;
    double foundAfter = 0;
    QString method;
};

uint64_t keyOf(const WheelProblem &p)
{
    return uint64_t(p.n) << 24 | uint64_t(p.k) << 16 | uint64_t(p.x) << 8 | uint64_t(p.y);
}

// A banker/drag wheel is a wheel of the drags with the bankers taken out of
// every count; the bankers are then added to each ticket.
WheelProblem reducedProblemOf(const WheelTableSpec &spec)
{
    return {spec.n - spec.bankers, spec.k - spec.bankers, spec.x - spec.bankers, spec.y - spec.bankers};
}

uint64_t seedOf(const WheelProblem &p)
{
    return 0x5EED0000ull ^ keyOf(p) * 0x9E3779B97F4A7C15ull;
}

// Every table may try each exchange of each ticket about `Effort` times; the cap
// keeps the largest tables within the time of the whole run (about twenty
// minutes on six threads); the floor gives small tables a few seconds of tries.
// Tables stop early when they reach their lower bound.
constexpr double Effort = 100.0;
constexpr double MinSteps = 1.0e8;
constexpr double MaxSteps = 3.0e10;
// Past twenty numbers only the four-hit wheels are shipped. Each exchange there
// touches tens of thousands of subsets, so the search adds little to the greedy
// start and gets a short budget.
constexpr int LargeNumbers = 20;
constexpr double MaxStepsLarge = 1.0e8;

double maxStepsOf(const WheelProblem &p, double scale)
{
    return (p.n > LargeNumbers ? MaxStepsLarge : MaxSteps) * scale;
}

// Roughly how long a search takes, to start the longest ones first.
double weightOf(const WheelProblem &p, double scale)
{
    const double tickets = 1.5 * double(WheelBounds::lower(p.n, p.k, p.x, p.y));
    const uint64_t changed = WheelBounds::binomial(p.k - 1, p.y - 1) * WheelBounds::binomial(p.n - p.k - 1, p.x - p.y);
    const double exchange = 4.0 * double(changed) + tickets / 64 * p.x / 4 + 1;
    const double search = std::clamp(Effort * scale * tickets * p.k * (p.n - p.k) * exchange,
                                     std::min(MinSteps * scale, maxStepsOf(p, scale)), maxStepsOf(p, scale));
    const double greedy = 8.0 * tickets * double(WheelBounds::subsetsMetByOneTicket(p.n, p.k, p.x, p.y));
    return search + greedy;
}

// Runs work(0..count-1) on `threads` threads, each taking the next index.
void onThreads(int threads, size_t count, const std::function<void(size_t)> &work)
{
    std::atomic<size_t> next {0};
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&]() {
            for (size_t at = next.fetch_add(1); at < count; at = next.fetch_add(1))
                work(at);
        });
    for (std::thread &t : pool)
        t.join();
}

void runAll(std::vector<Search> &searches, int threads)
{
    std::vector<size_t> order(searches.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return searches[a].weight > searches[b].weight; });
    std::mutex printing;
    onThreads(threads, order.size(), [&](size_t at) {
        Search &s = searches[order[at]];
        QElapsedTimer timer;
        timer.start();
        s.result = WheelGenerator::generate(s.problem, s.limits);
        s.seconds = timer.elapsed() / 1000.0;
        std::lock_guard<std::mutex> lock(printing);
        std::fprintf(stderr, "(%d,%d,%d,%d) greedy %d -> %zu tickets, bound %llu, %.1f s, %.0f of %.0f Msteps\n",
                     s.problem.n, s.problem.k, s.problem.x, s.problem.y, s.result.greedyCount,
                     s.result.tickets.size(),
                     (unsigned long long)WheelBounds::lower(s.problem.n, s.problem.k, s.problem.x, s.problem.y),
                     s.seconds, s.result.workUsed / 1e6, s.result.workBudget / 1e6);
    });
}

std::vector<uint64_t> ticketsFor(const WheelTableSpec &spec, const Search &search)
{
    const int drags = spec.n - spec.bankers;
    uint64_t bankers = 0;
    for (int b = 0; b < spec.bankers; ++b)
        bankers |= uint64_t(1) << (drags + b);
    std::vector<uint64_t> tickets;
    for (uint64_t dragTicket : search.result.tickets)
        tickets.push_back(dragTicket | bankers);
    return tickets;
}

// Best sizes published for some covering numbers C(n,k,t): the triangle of
// C(n,k,k-1) for n <= 13 (CRC Handbook of Combinatorial Designs, OEIS A066010)
// and a few entries of the La Jolla Covering Repository. A range is an open case.
QString publishedSize(const WheelTableSpec &spec)
{
    static const QMap<QString, QString> known = {
        {"7/6/5", "6"}, {"8/6/5", "12"}, {"9/6/5", "30"}, {"10/6/5", "50"}, {"11/6/5", "96..100"},
        {"12/6/5", "132"}, {"13/6/5", "245"}, {"14/6/5", "371"}, {"15/6/5", "578"}, {"16/6/5", "808"},
        {"8/7/6", "7"}, {"9/7/6", "16"}, {"10/7/6", "45"}, {"11/7/6", "84"}, {"12/7/6", "165..176"},
        {"6/5/4", "5"}, {"7/5/4", "9"}, {"8/5/4", "20"}, {"9/5/4", "30"}, {"10/5/4", "51"}, {"11/5/4", "66"},
        {"12/5/4", "113"}, {"14/5/4", "229"}, {"15/5/4", "294"}, {"16/5/4", "404"},
        {"6/4/3", "6"}, {"7/4/3", "12"}, {"8/4/3", "14"}, {"9/4/3", "25"}, {"10/4/3", "30"}, {"11/4/3", "47"},
        {"12/4/3", "57"}, {"13/4/3", "78"},
        {"6/3/2", "6"}, {"7/3/2", "7"}, {"8/3/2", "11"}, {"9/3/2", "12"}, {"10/3/2", "17"}, {"11/3/2", "19"},
        {"12/3/2", "24"}, {"13/3/2", "26"},
        {"6/2/1", "3"}, {"7/2/1", "4"}, {"8/2/1", "4"}, {"9/2/1", "5"}, {"10/2/1", "5"}, {"11/2/1", "6"},
        {"12/2/1", "6"}, {"13/2/1", "7"},
        {"14/6/4", "80"}, {"15/6/4", "117"}, {"16/6/4", "152"}, {"15/5/3", "55"},
    };
    if (spec.x != spec.y)
        return QStringLiteral("—");
    const WheelProblem p = reducedProblemOf(spec);
    return known.value(QStringLiteral("%1/%2/%3").arg(p.n).arg(p.k).arg(p.y), QStringLiteral("—"));
}

// How far the tickets found lie above the best published size (the upper end
// of a range), or "—".
QString excessOver(const QString &published, int tickets)
{
    bool ok = false;
    const int best = published.section(QStringLiteral(".."), -1).toInt(&ok);
    if (!ok || best <= 0)
        return QStringLiteral("—");
    if (tickets <= best)
        return QStringLiteral("0");
    return QStringLiteral("+%1 (%2%)").arg(tickets - best).arg(100.0 * (tickets - best) / best, 0, 'f', 1);
}

QString reportOf(const QList<WheelTable> &tables, const QMap<uint64_t, Improvement> &log, const QString &howWritten)
{
    QString text;
    text += QStringLiteral("# Wheel table sizes\n\n");
    text += howWritten;
    text += QStringLiteral(
        " A table of database D named T holds tickets of k "
        "positions out of 1..n such that every X-subset (holding all b bankers) meets a ticket in at least Y "
        "positions (中X保Y). Banker tables are searched as wheels of the n−b drags with X−b, Y−b and k−b.\n\n"
        "*Before*: the size the first generation found (a randomized greedy start, then annealing of tickets "
        "within a fixed step budget; 19.2 min for all tables on six threads, not recorded per table). "
        "*Search*: for a table that a long search shrank, the wall-clock time of the long searches of its wheel, "
        "summed over the runs (one thread each, on a shared machine at the lowest priority; a wheel joined from "
        "others counts only its own runs), and the methods that found it, in order. "
        "*Lower bound*: for X = Y the Schönheim bound L(n,k,Y) on the covering number C(n,k,Y) (of the reduced "
        "drag problem for banker tables); for X > Y the counting bound C(n,X) / (X-subsets met by one ticket), "
        "which is weak. *Published*: the best known size of the "
        "covering number, from the CRC Handbook of Combinatorial Designs (OEIS A066010, C(n,k,k−1) for n ≤ 13) "
        "and the La Jolla Covering Repository (— where not listed, and for every X > Y wheel); a range is an "
        "open case. *Over published*: how many tickets more than that the generator found.\n\n");
    qsizetype before = 0, after = 0;
    for (const WheelTable &table : tables)
        if (table.spec.x > table.spec.y) {
            const Improvement item = log.value(keyOf(reducedProblemOf(table.spec)));
            after += qsizetype(table.tickets.size());
            before += item.before > 0 ? item.before : qsizetype(table.tickets.size());
        }
    text += QStringLiteral("The tables with X > Y hold %1 tickets in all, %2 before the long searches (%3 %).\n")
                .arg(after).arg(before).arg(before ? 100.0 * double(after - before) / double(before) : 0.0, 0, 'f', 1);
    WheelFamily family = WheelFamily::Basic;
    bool first = true;
    for (const WheelTable &table : tables) {
        const WheelTableSpec &s = table.spec;
        if (first || s.family != family) {
            family = s.family;
            first = false;
            int tableCount = 0;
            qsizetype ticketCount = 0;
            for (const WheelTable &other : tables)
                if (other.spec.family == family) {
                    ++tableCount;
                    ticketCount += qsizetype(other.tickets.size());
                }
            text += QStringLiteral("\n## %1\n\n%2 tables, %3 tickets.\n\n")
                        .arg(WheelFiles::databaseName(family)).arg(tableCount).arg(ticketCount);
            text += QStringLiteral("| table | n | k | X | Y | b | tickets | before | lower bound | published "
                                   "| over published | search | method |\n");
            text += QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        }
        const WheelProblem p = reducedProblemOf(s);
        const Improvement item = log.value(keyOf(p));
        const bool improved = item.before > 0 && item.after == int(table.tickets.size());
        const QString published = publishedSize(s);
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 |\n")
                    .arg(s.name).arg(s.n).arg(s.k).arg(s.x).arg(s.y).arg(s.bankers)
                    .arg(table.tickets.size())
                    .arg(improved ? item.before : int(table.tickets.size()))
                    .arg(WheelBounds::lower(p.n, p.k, p.x, p.y))
                    .arg(published, excessOver(published, int(table.tickets.size())),
                         improved ? QStringLiteral("%1 min").arg(item.foundAfter / 60.0, 0, 'f', 1) : QStringLiteral("—"),
                         improved ? item.method : QStringLiteral("first generation"));
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QString problemName(const WheelProblem &p)
{
    return QStringLiteral("%1-%2-%3-%4").arg(p.n).arg(p.k).arg(p.x).arg(p.y);
}

QString methodOf(const Improvement &item)
{
    switch (item.symmetry) {
    case WheelSymmetry::Cycles:
        return QStringLiteral("annealing of orbits under %1 cycle%2 of %3 turned together, then of tickets")
            .arg(item.cycles).arg(item.cycles > 1 ? QStringLiteral("s") : QString()).arg(item.cycleLength);
    case WheelSymmetry::Rotations:
        return QStringLiteral("annealing of orbits under rotations, then of tickets");
    case WheelSymmetry::RotationsWithFixedPoint:
        return QStringLiteral("annealing of orbits under rotations with a fixed point, then of tickets");
    case WheelSymmetry::None:
        break;
    }
    return QStringLiteral("annealing of tickets from the shipped wheel");
}

// The smallest wheel of the drags that any shipped table of `p` holds.
std::vector<uint64_t> shippedWheelOf(const QMap<WheelFamily, QList<WheelTable>> &shipped, const WheelProblem &p)
{
    std::vector<uint64_t> best;
    for (const QList<WheelTable> &tables : shipped)
        for (const WheelTable &table : tables) {
            const WheelProblem q = reducedProblemOf(table.spec);
            if (keyOf(q) != keyOf(p) || (!best.empty() && best.size() <= table.tickets.size()))
                continue;
            const uint64_t drags = (uint64_t(1) << p.n) - 1;
            best.clear();
            for (uint64_t ticket : table.tickets)
                best.push_back(ticket & drags);
        }
    return best;
}

QMap<WheelFamily, QList<WheelTable>> readShipped(const QString &folder)
{
    QMap<WheelFamily, QList<WheelTable>> shipped;
    for (WheelFamily family : WheelFiles::families()) {
        QFile file(folder + '/' + WheelFiles::databaseName(family) + ".txt");
        QList<WheelTable> tables;
        if (file.open(QIODevice::ReadOnly))
            WheelText::read(file.readAll(), family, tables, nullptr);
        shipped.insert(family, tables);
    }
    return shipped;
}

// A found wheel is kept as wheel text of one table named after its problem,
// with what the search achieved in the comment line.
QByteArray foundText(const Improvement &improvement, const std::vector<uint64_t> &tickets)
{
    WheelTableSpec spec;
    spec.name = problemName(improvement.problem);
    spec.n = improvement.problem.n;
    spec.k = improvement.problem.k;
    spec.x = improvement.problem.x;
    spec.y = improvement.problem.y;
    return WheelText::write({WheelTable {spec, tickets}},
                            QStringLiteral("before=%1 seconds=%2 method=%3")
                                .arg(improvement.before).arg(improvement.foundAfter, 0, 'f', 1)
                                .arg(improvement.method));
}

bool readFound(const QString &path, Improvement &improvement, std::vector<uint64_t> &tickets)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    QList<WheelTable> tables;
    if (!WheelText::read(text, WheelFamily::Basic, tables, nullptr) || tables.size() != 1)
        return false;
    const WheelTableSpec &s = tables.front().spec;
    improvement.problem = {s.n, s.k, s.x, s.y};
    tickets = tables.front().tickets;
    const QString comment = QString::fromUtf8(text.left(text.indexOf('\n')));
    const QRegularExpression meta(QStringLiteral("before=(\\d+) seconds=([0-9.]+) method=(.*)$"));
    const QRegularExpressionMatch match = meta.match(comment);
    if (!match.hasMatch())
        return false;
    improvement.before = match.captured(1).toInt();
    improvement.foundAfter = match.captured(2).toDouble();
    improvement.method = match.captured(3).trimmed();
    improvement.after = int(tickets.size());
    return true;
}

// The best wheel known of `p`: found by a long search, or shipped.
std::vector<uint64_t> bestKnownWheel(const WheelProblem &p, const QMap<WheelFamily, QList<WheelTable>> &shipped,
                                     const QString &foundFolder)
{
    std::vector<uint64_t> best = shippedWheelOf(shipped, p);
    Improvement found;
    std::vector<uint64_t> tickets;
    if (readFound(foundFolder + '/' + problemName(p) + ".txt", found, tickets)
        && (best.empty() || tickets.size() < best.size()))
        best = tickets;
    return best;
}

// Where an X-subset must put Y of its numbers into one of two halves (X > 2(Y−1)),
// a Y-hit covering of each half is a wheel of the whole: the two wheels side
// by side. Returns the smallest such wheel over the ways to split the numbers,
// and in `split` the size of the first half.
std::vector<uint64_t> joinedHalves(const WheelProblem &p, const QMap<WheelFamily, QList<WheelTable>> &shipped,
                                   const QString &foundFolder, int *split = nullptr)
{
    std::vector<uint64_t> best;
    if (p.x <= 2 * (p.y - 1))
        return best;
    for (int first = p.k; first <= p.n - p.k; ++first) {
        const std::vector<uint64_t> a = bestKnownWheel({first, p.k, p.y, p.y}, shipped, foundFolder);
        const std::vector<uint64_t> b = bestKnownWheel({p.n - first, p.k, p.y, p.y}, shipped, foundFolder);
        if (a.empty() || b.empty() || (!best.empty() && a.size() + b.size() >= best.size()))
            continue;
        best = a;
        for (uint64_t ticket : b)
            best.push_back(ticket << first);
        std::sort(best.begin(), best.end(), WheelGenerator::readsBefore);
        if (split)
            *split = first;
    }
    return best;
}

// A wheel of n−1 numbers and, beside it, the last number added to every
// ticket of a wheel of the n−1 numbers with one hit and one position fewer:
// an X-subset without the last number is met by the first wheel, one with it
// by the second.
std::vector<uint64_t> withOneMoreNumber(const WheelProblem &p, const QMap<WheelFamily, QList<WheelTable>> &shipped,
                                        const QString &foundFolder)
{
    if (p.n < 2 || p.k < 2 || p.y < 2)
        return {};
    std::vector<uint64_t> wheel = bestKnownWheel({p.n - 1, p.k, p.x, p.y}, shipped, foundFolder);
    const std::vector<uint64_t> rest = bestKnownWheel({p.n - 1, p.k - 1, p.x - 1, p.y - 1}, shipped, foundFolder);
    if (wheel.empty() || rest.empty())
        return {};
    for (uint64_t ticket : rest)
        wheel.push_back(ticket | uint64_t(1) << (p.n - 1));
    std::sort(wheel.begin(), wheel.end(), WheelGenerator::readsBefore);
    return wheel;
}

QString methodOfHalves(const WheelProblem &p, const QMap<WheelFamily, QList<WheelTable>> &shipped,
                       const QString &foundFolder)
{
    int first = 0;
    joinedHalves(p, shipped, foundFolder, &first);
    return QStringLiteral("two halves of %1 and %2 numbers, each with its own 中%3保%3 wheel")
        .arg(first).arg(p.n - first).arg(p.y);
}

int runImprovements(const QString &planPath, const QString &foundFolder, const QString &shippedFolder, int threads)
{
    QFile planFile(planPath);
    if (!planFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(planPath));
        return 1;
    }
    std::vector<Improvement> plan;
    for (const QString &line : QString::fromUtf8(planFile.readAll()).split('\n')) {
        const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.front().startsWith('#'))
            continue;
        if (words.size() != 6 && words.size() != 7) {
            std::fprintf(stderr, "bad plan line: %s\n", qPrintable(line));
            return 1;
        }
        Improvement item;
        item.problem = {words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt()};
        item.seconds = words[4].toDouble();
        item.symmetry = words[5] == "rotations"    ? WheelSymmetry::Rotations
                        : words[5] == "fixedpoint" ? WheelSymmetry::RotationsWithFixedPoint
                                                   : WheelSymmetry::None;
        // "cycles:LxC": C cycles of L numbers turned together.
        const QRegularExpressionMatch cycles = QRegularExpression(QStringLiteral("^cycles:(\\d+)x(\\d+)$")).match(words[5]);
        if (cycles.hasMatch()) {
            item.symmetry = WheelSymmetry::Cycles;
            item.cycleLength = cycles.captured(1).toInt();
            item.cycles = cycles.captured(2).toInt();
        }
        item.halves = words[5] == "halves";
        item.oneMore = words[5] == "addpoint";
        item.heat = words.size() == 7 ? words[6].toDouble() : 1.0;
        plan.push_back(item);
    }
    QDir().mkpath(foundFolder);
    const QMap<WheelFamily, QList<WheelTable>> shipped = readShipped(shippedFolder);
    std::mutex printing;
    onThreads(threads, plan.size(), [&](size_t at) {
        Improvement &item = plan[at];
        const QString path = foundFolder + '/' + problemName(item.problem) + ".txt";
        std::vector<uint64_t> start = shippedWheelOf(shipped, item.problem);
        item.before = int(start.size());
        Improvement earlier;
        std::vector<uint64_t> earlierTickets;
        if (readFound(path, earlier, earlierTickets) && earlierTickets.size() < start.size()) {
            start = earlierTickets;
            item.before = earlier.before;
            item.foundAfter = earlier.foundAfter;
            item.method = earlier.method;
        }
        if (item.halves || item.oneMore) {
            std::vector<uint64_t> joined = item.halves ? joinedHalves(item.problem, shipped, foundFolder)
                                                       : withOneMoreNumber(item.problem, shipped, foundFolder);
            if (joined.empty() || joined.size() >= start.size())
                return;
            start = joined;
            Improvement found = item;
            found.method = item.halves ? methodOfHalves(item.problem, shipped, foundFolder)
                                       : QStringLiteral("a wheel of %1 numbers and the last number added to a "
                                                        "中%2保%3 wheel of %1 numbers, %4 positions")
                                             .arg(item.problem.n - 1).arg(item.problem.x - 1)
                                             .arg(item.problem.y - 1).arg(item.problem.k - 1);
            writeFile(path, foundText(found, start));
            std::fprintf(stderr, "%s: %d -> %zu tickets joined\n", qPrintable(problemName(item.problem)),
                         item.before, start.size());
            item.method = found.method;
            if (item.seconds <= 0)
                return;
        }
        if (start.empty()) {
            // A wheel no table ships (a half of a larger one): a quick
            // first generation to start from.
            WheelSearchLimits quick;
            quick.maxSteps = 100000000;
            quick.seed = seedOf(item.problem);
            start = WheelGenerator::generate(item.problem, quick).tickets;
            item.before = int(start.size());
            if (start.empty())
                return;
            writeFile(path, foundText(item, start));
        }
        const double alreadySpent = item.method.isEmpty() ? 0 : item.foundAfter;
        WheelImprovementLimits limits;
        limits.seconds = item.seconds;
        limits.symmetry = item.symmetry;
        limits.heat = item.heat;
        limits.cycleLength = item.cycleLength;
        limits.cycles = item.cycles;
        limits.seed = seedOf(item.problem) ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        QElapsedTimer timer;
        timer.start();
        QElapsedTimer sinceWritten;
        sinceWritten.start();
        std::vector<uint64_t> pending;
        double pendingAt = 0;
        auto write = [&](const std::vector<uint64_t> &tickets) {
            Improvement found = item;
            found.foundAfter = alreadySpent + pendingAt;
            found.method = item.method.isEmpty() || item.method == methodOf(item)
                               ? methodOf(item)
                               : item.method + QStringLiteral("; again: ") + methodOf(item);
            writeFile(path, foundText(found, tickets));
            std::lock_guard<std::mutex> lock(printing);
            std::fprintf(stderr, "%s: %d -> %zu tickets after %.1f s\n", qPrintable(problemName(item.problem)),
                         item.before, tickets.size(), found.foundAfter);
        };
        limits.onSmaller = [&](const std::vector<uint64_t> &tickets) {
            // Large wheels shrink by many tickets in a row; keep the
            // disk writes to a few a minute.
            if (pending.empty() || tickets.size() + 10 <= pending.size() || tickets.size() % 10 == 0) {
                std::lock_guard<std::mutex> lock(printing);
                std::fprintf(stderr, "  %s: %zu\n", qPrintable(problemName(item.problem)), tickets.size());
            }
            pending = tickets;
            pendingAt = timer.elapsed() / 1000.0;
            if (sinceWritten.elapsed() >= 20000) {
                write(pending);
                pending.clear();
                sinceWritten.restart();
            }
        };
        WheelGenerator::improve(item.problem, start, limits);
        if (!pending.empty())
            write(pending);
        // The time of a wheel is all the searching that went into it, the
        // runs that found nothing smaller included.
        Improvement kept;
        std::vector<uint64_t> keptTickets;
        if (readFound(path, kept, keptTickets)) {
            kept.foundAfter = alreadySpent + timer.elapsed() / 1000.0;
            writeFile(path, foundText(kept, keptTickets));
        }
    });
    return 0;
}

// The log of long searches: one line per wheel of the drags.
QMap<uint64_t, Improvement> readLog(const QString &path)
{
    QMap<uint64_t, Improvement> log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return log;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList fields = line.split('\t');
        if (fields.size() != 8 || line.startsWith('#'))
            continue;
        Improvement item;
        item.problem = {fields[0].toInt(), fields[1].toInt(), fields[2].toInt(), fields[3].toInt()};
        item.before = fields[4].toInt();
        item.after = fields[5].toInt();
        item.foundAfter = fields[6].toDouble();
        item.method = fields[7];
        log.insert(keyOf(item.problem), item);
    }
    return log;
}

bool writeLog(const QString &path, const QMap<uint64_t, Improvement> &log)
{
    QString text = QStringLiteral("# n\tk\tx\ty\tbefore\tafter\tseconds\tmethod\n");
    for (const Improvement &item : log)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                    .arg(item.problem.n).arg(item.problem.k).arg(item.problem.x).arg(item.problem.y)
                    .arg(item.before).arg(item.after).arg(item.foundAfter, 0, 'f', 1).arg(item.method);
    return writeFile(path, text.toUtf8());
}

// Puts the wheels found by long searches into every table of their kind.
int mergeFound(const QString &foundFolder, const QString &outFolder, const QString &logPath, const QString &reportPath)
{
    QMap<WheelFamily, QList<WheelTable>> shipped = readShipped(outFolder);
    QMap<uint64_t, Improvement> log = readLog(logPath);
    const QStringList files = QDir(foundFolder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        Improvement item;
        std::vector<uint64_t> tickets;
        if (!readFound(foundFolder + '/' + name, item, tickets)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        bool used = false;
        for (QList<WheelTable> &tables : shipped)
            for (WheelTable &table : tables) {
                if (keyOf(reducedProblemOf(table.spec)) != keyOf(item.problem)
                    || tickets.size() >= table.tickets.size())
                    continue;
                Search found;
                found.result.tickets = tickets;
                std::vector<uint64_t> withBankers = ticketsFor(table.spec, found);
                std::sort(withBankers.begin(), withBankers.end(), WheelGenerator::readsBefore);
                const QString problem = WheelChecker::check(table.spec, withBankers);
                if (!problem.isEmpty()) {
                    std::fprintf(stderr, "CHECK FAILED %s: %s\n", qPrintable(name), qPrintable(problem));
                    return 1;
                }
                table.tickets = withBankers;
                used = true;
            }
        if (!used)
            continue;
        const Improvement earlier = log.value(keyOf(item.problem));
        if (earlier.before > 0)
            item.before = earlier.before;
        log.insert(keyOf(item.problem), item);
        std::fprintf(stderr, "%s: %d -> %d\n", qPrintable(problemName(item.problem)), item.before, item.after);
    }
    QList<WheelTable> all;
    for (WheelFamily family : WheelFiles::families()) {
        all << shipped.value(family);
        const QByteArray text = WheelText::write(shipped.value(family),
            QStringLiteral("Wheel tables of %1, written by tools/wheelgen.cpp; checked exhaustively.")
                .arg(WheelFiles::databaseName(family)));
        if (!writeFile(outFolder + '/' + WheelFiles::databaseName(family) + ".txt", text)) {
            std::fprintf(stderr, "cannot write the wheel text\n");
            return 1;
        }
    }
    const QString how = QStringLiteral("Written by `wheelgen`, its first generation shrunk by long searches "
                                       "(`wheelgen --improve`, then `--merge`; each listed below).");
    if (!writeLog(logPath, log) || !writeFile(reportPath, reportOf(all, log, how).toUtf8())) {
        std::fprintf(stderr, "cannot write the log or the report\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder of the wheel text files.", "folder", "resources/wheels"});
    parser.addOption({"report", "Markdown report of the sizes.", "file", "tools/wheel-sizes.md"});
    parser.addOption({"scale", "Multiplier of every search budget.", "factor", "1"});
    parser.addOption({"threads", "Worker threads (at most 6).", "count", "6"});
    parser.addOption({"only", "Only tables whose database/table matches.", "regex"});
    parser.addOption({"improve", "Long searches from the shipped wheels, one plan line each.", "plan"});
    parser.addOption({"found", "Folder of the wheels the long searches found.", "folder", "found-wheels"});
    parser.addOption({"merge", "Puts the wheels of this folder into the tables.", "folder"});
    parser.addOption({"log", "Log of the long searches.", "file", "tools/wheel-search.tsv"});
    parser.process(app);

    if (parser.isSet("improve"))
        return runImprovements(parser.value("improve"), parser.value("found"), parser.value("out"),
                               std::clamp(parser.value("threads").toInt(), 1, 6));
    if (parser.isSet("merge"))
        return mergeFound(parser.value("merge"), parser.value("out"), parser.value("log"), parser.value("report"));

    const double scale = parser.value("scale").toDouble();
    const int threads = std::clamp(parser.value("threads").toInt(), 1, 6);
    const bool partial = parser.isSet("only");
    const QRegularExpression only(parser.value("only"));

    QList<WheelTableSpec> specs;
    for (const WheelTableSpec &spec : WheelCatalogue::allTables())
        if (!partial || only.match(WheelFiles::databaseName(spec.family) + '/' + spec.name).hasMatch())
            specs << spec;

    std::vector<Search> searches;
    QMap<uint64_t, size_t> searchOfKey;
    for (const WheelTableSpec &spec : specs) {
        const WheelProblem p = reducedProblemOf(spec);
        if (searchOfKey.contains(keyOf(p)))
            continue;
        searchOfKey.insert(keyOf(p), searches.size());
        Search s;
        s.problem = p;
        s.limits.effort = Effort * scale;
        s.limits.minSteps = uint64_t(MinSteps * scale);
        s.limits.maxSteps = uint64_t(maxStepsOf(p, scale));
        s.limits.seed = seedOf(p);
        s.weight = weightOf(p, scale);
        searches.push_back(s);
    }
    std::fprintf(stderr, "%lld tables, %zu distinct searches\n", (long long)specs.size(), searches.size());

    QElapsedTimer timer;
    timer.start();
    runAll(searches, threads);
    const double seconds = timer.elapsed() / 1000.0;

    QMap<uint64_t, const Search *> byKey;
    for (const Search &s : searches)
        byKey.insert(keyOf(s.problem), &s);

    // A table the long searches shrank stays unless this run finds a smaller one.
    const QMap<WheelFamily, QList<WheelTable>> shipped = readShipped(parser.value("out"));
    QMap<WheelFamily, QList<WheelTable>> tablesOf;
    QList<WheelTable> all;
    int failures = 0;
    for (const WheelTableSpec &spec : specs) {
        WheelTable table {spec, ticketsFor(spec, *byKey.value(keyOf(reducedProblemOf(spec))))};
        for (const WheelTable &earlier : shipped.value(spec.family))
            if (earlier.spec.name == spec.name && earlier.tickets.size() < table.tickets.size()
                && WheelChecker::check(spec, earlier.tickets).isEmpty())
                table.tickets = earlier.tickets;
        const QString problem = WheelChecker::check(spec, table.tickets);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "CHECK FAILED %s\n", qPrintable(problem));
            ++failures;
        }
        tablesOf[spec.family] << table;
        all << table;
    }
    std::fprintf(stderr, "done in %.1f s\n", seconds);
    if (failures)
        return 1;

    const QString report = reportOf(all, readLog(parser.value("log")),
                                    QStringLiteral("Written by `wheelgen` (scale %1, %2 threads, %3 min).")
                                        .arg(scale).arg(threads).arg(seconds / 60.0, 0, 'f', 1));
    if (partial) {
        std::fputs(qPrintable(report), stdout);
        return 0;
    }
    QDir().mkpath(parser.value("out"));
    for (WheelFamily family : WheelFiles::families()) {
        const QString path = parser.value("out") + '/' + WheelFiles::databaseName(family) + ".txt";
        const QByteArray text = WheelText::write(tablesOf.value(family),
            QStringLiteral("Wheel tables of %1, written by tools/wheelgen.cpp; checked exhaustively.")
                .arg(WheelFiles::databaseName(family)));
        if (!writeFile(path, text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeFile(parser.value("report"), report.toUtf8())) {
        std::fprintf(stderr, "cannot write the report\n");
        return 1;
    }
    return 0;
}
