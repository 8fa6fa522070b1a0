// Generates the shipped wheel tables (resources/wheels/*.txt) and the size
// report tools/wheel-sizes.md. Deterministic: every table is searched with a
// fixed seed and a budget of search steps, so a rerun writes the same files.
//
//   wheelgen [--out resources/wheels] [--report tools/wheel-sizes.md]
//            [--scale 1.0] [--threads 6] [--only REGEX]
//
// --only restricts the run to tables whose "database/table" matches REGEX and
// writes nothing but a summary, for trying budgets out.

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

#include <algorithm>
#include <atomic>
#include <cstdio>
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

void runAll(std::vector<Search> &searches, int threads)
{
    std::vector<size_t> order(searches.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return searches[a].weight > searches[b].weight; });
    std::atomic<size_t> next {0};
    std::mutex printing;
    auto worker = [&]() {
        for (;;) {
            const size_t at = next.fetch_add(1);
            if (at >= order.size())
                return;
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
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (std::thread &t : pool)
        t.join();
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

QString reportOf(const QList<WheelTable> &tables, const QMap<uint64_t, const Search *> &byKey, double totalSeconds,
                 int threads, double scale)
{
    QString text;
    text += QStringLiteral("# Wheel table sizes\n\n");
    text += QStringLiteral(
        "Written by `wheelgen` (scale %1, %2 threads, %3 min). A table of database D named T holds tickets of k "
        "positions out of 1..n such that every X-subset (holding all b bankers) meets a ticket in at least Y "
        "positions (中X保Y). Banker tables are searched as wheels of the n−b drags with X−b, Y−b and k−b.\n\n"
        "*Lower bound*: for X = Y the Schönheim bound L(n,k,Y) on the covering number C(n,k,Y) (of the reduced "
        "drag problem for banker tables); for X > Y the counting bound C(n,X) / (X-subsets met by one ticket), "
        "which is weak. *Greedy*: the size before the local search. *Published*: the best known size of the "
        "covering number, from the CRC Handbook of Combinatorial Designs (OEIS A066010, C(n,k,k−1) for n ≤ 13) "
        "and the La Jolla Covering Repository (— where not listed, and for every X > Y wheel); a range is an "
        "open case. *Over published*: how many tickets more than that the generator found.\n\n")
                .arg(scale).arg(threads).arg(totalSeconds / 60.0, 0, 'f', 1);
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
                        .arg(WheelCatalogue::databaseName(family)).arg(tableCount).arg(ticketCount);
            text += QStringLiteral("| table | n | k | X | Y | b | tickets | lower bound | greedy | published "
                                   "| over published |\n");
            text += QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|\n");
        }
        const WheelProblem p = reducedProblemOf(s);
        const Search *search = byKey.value(keyOf(p));
        const QString published = publishedSize(s);
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                    .arg(s.name).arg(s.n).arg(s.k).arg(s.x).arg(s.y).arg(s.bankers)
                    .arg(table.tickets.size())
                    .arg(WheelBounds::lower(p.n, p.k, p.x, p.y))
                    .arg(search ? search->result.greedyCount : 0)
                    .arg(published, excessOver(published, int(table.tickets.size())));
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
    parser.process(app);

    const double scale = parser.value("scale").toDouble();
    const int threads = std::clamp(parser.value("threads").toInt(), 1, 6);
    const bool partial = parser.isSet("only");
    const QRegularExpression only(parser.value("only"));

    QList<WheelTableSpec> specs;
    for (const WheelTableSpec &spec : WheelCatalogue::allTables())
        if (!partial || only.match(WheelCatalogue::databaseName(spec.family) + '/' + spec.name).hasMatch())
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

    QMap<WheelFamily, QList<WheelTable>> tablesOf;
    QList<WheelTable> all;
    int failures = 0;
    for (const WheelTableSpec &spec : specs) {
        WheelTable table {spec, ticketsFor(spec, *byKey.value(keyOf(reducedProblemOf(spec))))};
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

    const QString report = reportOf(all, byKey, seconds, threads, scale);
    if (partial) {
        std::fputs(qPrintable(report), stdout);
        return 0;
    }
    QDir().mkpath(parser.value("out"));
    for (WheelFamily family : WheelCatalogue::families()) {
        const QString path = parser.value("out") + '/' + WheelCatalogue::databaseName(family) + ".txt";
        const QByteArray text = WheelText::write(tablesOf.value(family),
            QStringLiteral("Wheel tables of %1, written by tools/wheelgen.cpp; checked exhaustively.")
                .arg(WheelCatalogue::databaseName(family)));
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
