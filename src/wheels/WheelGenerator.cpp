#include "wheels/WheelGenerator.h"

#include "wheels/WheelBounds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

using Mask = uint64_t;

constexpr uint32_t NotUncovered = std::numeric_limits<uint32_t>::max();
// Hits counted per ticket fit four bit slices, and ranks of the subsets fit 32 bits.
constexpr int MaxSubsetSize = 15;
constexpr uint64_t MaxSubsets = uint64_t(1) << 31;

Mask bit(int position)
{
    return Mask(1) << position;
}

// xoshiro256** seeded through splitmix64: fast, and the same sequence everywhere.
class Random
{
public:
    explicit Random(uint64_t seed)
    {
        for (uint64_t &word : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    uint64_t next()
    {
        const uint64_t result = std::rotl(m_state[1] * 5, 7) * 9;
        const uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = std::rotl(m_state[3], 45);
        return result;
    }

    uint32_t below(uint32_t bound) { return uint32_t((uint64_t(uint32_t(next() >> 32)) * bound) >> 32); }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

    int anyPositionOf(Mask set) { return std::countr_zero(nthBit(set, int(below(uint32_t(std::popcount(set)))))); }

    // The lowest set bit of `set` after the first `skip` ones are passed.
    static Mask nthBit(Mask set, int skip)
    {
        while (skip-- > 0)
            set &= set - 1;
        return set & (~set + 1);
    }

    Mask anySubsetOf(Mask set, int size)
    {
        Mask chosen = 0;
        for (int i = 0; i < size; ++i) {
            const int position = anyPositionOf(set & ~chosen);
            chosen |= bit(position);
        }
        return chosen;
    }

private:
    uint64_t m_state[4];
};

// Appends every `size`-subset of `set` to `out`.
void appendSubsets(Mask set, int size, std::vector<Mask> &out)
{
    int positions[64];
    int count = 0;
    for (Mask rest = set; rest; rest &= rest - 1)
        positions[count++] = std::countr_zero(rest);
    if (size > count || size < 0)
        return;
    if (size == 0) {
        out.push_back(0);
        return;
    }
    int index[64];
    for (int i = 0; i < size; ++i)
        index[i] = i;
    for (;;) {
        Mask subset = 0;
        for (int i = 0; i < size; ++i)
            subset |= bit(positions[index[i]]);
        out.push_back(subset);
        int i = size - 1;
        while (i >= 0 && index[i] == count - size + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < size; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// For every position, one bit per ticket that holds it. Counting how many
// positions each ticket shares with a subset then takes a few word operations
// per 64 tickets instead of one pass over every ticket.
class PositionIndex
{
public:
    void reset(int positions) { m_holders.assign(size_t(positions), {}); }

    void add(size_t ticket, Mask positions)
    {
        for (std::vector<uint64_t> &holders : m_holders)
            if (holders.size() <= ticket / 64)
                holders.resize(ticket / 64 + 1, 0);
        for (; positions; positions &= positions - 1)
            m_holders[size_t(std::countr_zero(positions))][ticket / 64] |= bit(int(ticket % 64));
    }

    void remove(size_t ticket, Mask positions)
    {
        for (; positions; positions &= positions - 1)
            m_holders[size_t(std::countr_zero(positions))][ticket / 64] &= ~bit(int(ticket % 64));
    }

    // Marks in `chosen` the tickets among the first `tickets` that share the
    // most positions with `subset`, given that none shares more than `atMost`.
    void markMostShared(Mask subset, size_t tickets, int atMost, std::vector<uint64_t> &chosen)
    {
        const size_t words = (tickets + 63) / 64;
        m_count.assign(words * 4, 0);
        for (Mask rest = subset; rest; rest &= rest - 1) {
            const std::vector<uint64_t> &holders = m_holders[size_t(std::countr_zero(rest))];
            for (size_t w = 0; w < words; ++w) {
                uint64_t carry = holders[w];
                for (size_t slice = 0; slice < 4 && carry; ++slice) {
                    uint64_t &counter = m_count[slice * words + w];
                    const uint64_t next = counter & carry;
                    counter ^= carry;
                    carry = next;
                }
            }
        }
        chosen.assign(words, 0);
        const uint64_t lastWord = tickets % 64 ? bit(int(tickets % 64)) - 1 : ~Mask(0);
        for (int value = atMost; value >= 0; --value) {
            bool any = false;
            for (size_t w = 0; w < words; ++w) {
                uint64_t equal = w + 1 == words ? lastWord : ~Mask(0);
                for (size_t slice = 0; slice < 4; ++slice) {
                    const uint64_t counter = m_count[slice * words + w];
                    equal &= (value >> slice) & 1 ? counter : ~counter;
                }
                chosen[w] = equal;
                any = any || equal;
            }
            if (any)
                return;
        }
    }

private:
    std::vector<std::vector<uint64_t>> m_holders;
    std::vector<uint64_t> m_count;
};

// How many tickets meet each x-subset in y or more positions, and the list of
// x-subsets that none meets. An x-subset is known by its colex rank. Work is
// counted in elementary steps; a search ends when its step budget is spent or
// its deadline has passed, whichever comes first.
class CoverCounts
{
public:
    CoverCounts(const WheelProblem &problem, uint64_t seed)
        : m_n(problem.n), m_k(problem.k), m_x(problem.x), m_y(problem.y), m_random(seed)
    {
        m_all = m_n >= 64 ? ~Mask(0) : bit(m_n) - 1;
        for (int position = 0; position < 64; ++position)
            for (int j = 0; j <= MaxSubsetSize; ++j)
                m_rankTerm[position][j] = uint32_t(WheelBounds::binomial(position, j));
        const uint64_t subsets = WheelBounds::binomial(m_n, m_x);
        m_cover.assign(subsets, 0);
        m_slot.resize(subsets);
        m_uncovered.resize(subsets);
        for (uint32_t rank = 0; rank < subsets; ++rank) {
            m_uncovered[rank] = rank;
            m_slot[rank] = rank;
        }
        m_lowerBound = WheelBounds::lower(m_n, m_k, m_x, m_y);
    }

    void setHeat(double heat) { m_heat = heat; }

    void setDeadline(std::chrono::steady_clock::time_point deadline)
    {
        m_deadline = deadline;
        m_budget = std::numeric_limits<uint64_t>::max();
    }

protected:
    uint32_t rankOf(Mask subset) const
    {
        uint32_t rank = 0;
        int j = 1;
        for (; subset; subset &= subset - 1)
            rank += m_rankTerm[std::countr_zero(subset)][j++];
        return rank;
    }

    Mask subsetOfRank(uint32_t rank) const
    {
        Mask subset = 0;
        int position = m_n - 1;
        for (int j = m_x; j >= 1; --j) {
            while (m_rankTerm[position][j] > rank)
                --position;
            subset |= bit(position);
            rank -= m_rankTerm[position][j];
            --position;
        }
        return subset;
    }

    Mask anyUncoveredSubset() { return subsetOfRank(m_uncovered[m_random.below(uint32_t(m_uncovered.size()))]); }

    void markUncovered(uint32_t rank)
    {
        m_slot[rank] = uint32_t(m_uncovered.size());
        m_uncovered.push_back(rank);
    }

    void markCovered(uint32_t rank)
    {
        const uint32_t slot = m_slot[rank];
        const uint32_t last = m_uncovered.back();
        m_uncovered[slot] = last;
        m_slot[last] = slot;
        m_uncovered.pop_back();
        m_slot[rank] = NotUncovered;
    }

    // Calls f(rank) for every x-subset that `ticket` meets in y or more positions.
    template<typename F>
    void forEachSubsetMetBy(Mask ticket, F f)
    {
        const Mask outside = m_all & ~ticket;
        const int lowest = std::max(m_y, m_x - (m_n - m_k));
        const int highest = std::min(m_k, m_x);
        for (int inside = lowest; inside <= highest; ++inside) {
            m_partsInside.clear();
            m_partsOutside.clear();
            appendSubsets(ticket, inside, m_partsInside);
            appendSubsets(outside, m_x - inside, m_partsOutside);
            for (Mask a : m_partsInside)
                for (Mask b : m_partsOutside)
                    f(rankOf(a | b));
            m_work += m_partsInside.size() * m_partsOutside.size();
        }
    }

    void cover(Mask ticket)
    {
        forEachSubsetMetBy(ticket, [this](uint32_t rank) {
            if (m_cover[rank]++ == 0)
                markCovered(rank);
        });
    }

    void uncover(Mask ticket)
    {
        forEachSubsetMetBy(ticket, [this](uint32_t rank) {
            if (--m_cover[rank] == 0)
                markUncovered(rank);
        });
    }

    bool spent() const { return m_work >= m_budget || std::chrono::steady_clock::now() >= m_deadline; }

    // Metropolis acceptance of a change of `delta` uncovered subsets.
    bool accepts(int64_t delta, double temperature)
    {
        return delta <= 0 || m_random.unit() < std::exp(-double(delta) / temperature);
    }

    int m_n, m_k, m_x, m_y;
    Mask m_all = 0;
    Random m_random;
    uint32_t m_rankTerm[64][MaxSubsetSize + 1] = {};
    std::vector<uint32_t> m_cover;
    std::vector<uint32_t> m_slot;
    std::vector<uint32_t> m_uncovered;
    std::vector<Mask> m_partsInside;
    std::vector<Mask> m_partsOutside;
    uint64_t m_lowerBound = 1;
    uint64_t m_work = 0;
    uint64_t m_budget = 0;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
    double m_heat = 1.0;
};

// Cost changes are whole numbers of x-subsets; these temperatures let a move
// that uncovers one more subset through now and then at the start of a cycle
// and almost never at its end.
constexpr double StartTemperature = 0.3;
constexpr double EndTemperature = 0.03;
constexpr double CycleFactor = 0.1;

// The search over single tickets: a greedy start or a given wheel, then
// simulated annealing on the number of uncovered x-subsets, dropping one
// ticket after every success.
class CoveringSearch : public CoverCounts
{
public:
    CoveringSearch(const WheelProblem &problem, uint64_t seed)
        : CoverCounts(problem, seed)
    {
        m_index.reset(m_n);
        m_metByOneTicket = WheelBounds::subsetsMetByOneTicket(m_n, m_k, m_x, m_y);
    }

    // Shrinks the complete wheel `start` one ticket at a time until the
    // deadline, reporting each smaller wheel; returns the smallest.
    std::vector<Mask> improveFrom(const std::vector<Mask> &start,
                                  const std::function<void(const std::vector<Mask> &)> &onSmaller)
    {
        for (Mask ticket : start)
            addTicket(ticket);
        if (!m_uncovered.empty())
            return start;
        return shrink(onSmaller);
    }

    WheelSearchResult run(const WheelSearchLimits &limits)
    {
        WheelSearchResult result;
        buildGreedily();
        dropRedundantTickets();
        result.greedyCount = int(m_tickets.size());
        const double exchanges = double(m_tickets.size()) * m_k * (m_n - m_k);
        const double floor = double(std::min(limits.minSteps, limits.maxSteps));
        const double steps = std::clamp(limits.effort * exchanges * stepsPerExchange(), floor, double(limits.maxSteps));
        m_budget = m_work + uint64_t(steps);
        result.workBudget = uint64_t(steps);
        result.tickets = shrink({});
        result.workUsed = m_work - (m_budget - result.workBudget);
        return result;
    }

private:
    // From a complete wheel: drops one ticket and anneals until every
    // x-subset is met again, as long as the budget lasts; returns the
    // smallest complete wheel in reading order.
    std::vector<Mask> shrink(const std::function<void(const std::vector<Mask> &)> &onSmaller)
    {
        std::vector<Mask> best = m_tickets;
        std::sort(best.begin(), best.end(), WheelGenerator::readsBefore);
        while (m_tickets.size() > 1 && m_tickets.size() > m_lowerBound) {
            dropTheLeastUsefulTicket();
            if (!annealUntilCoveredOrOutOfBudget())
                break;
            best = m_tickets;
            std::sort(best.begin(), best.end(), WheelGenerator::readsBefore);
            if (onSmaller)
                onSmaller(best);
        }
        return best;
    }

    void addTicket(Mask ticket)
    {
        cover(ticket);
        m_index.add(m_tickets.size(), ticket);
        m_tickets.push_back(ticket);
    }

    void removeTicket(size_t index)
    {
        uncover(m_tickets[index]);
        const size_t last = m_tickets.size() - 1;
        m_index.remove(index, m_tickets[index]);
        m_index.remove(last, m_tickets[last]);
        m_tickets[index] = m_tickets[last];
        m_tickets.pop_back();
        if (index != last)
            m_index.add(index, m_tickets[index]);
    }

    uint64_t subsetsOnlyMetBy(Mask ticket)
    {
        uint64_t only = 0;
        forEachSubsetMetBy(ticket, [this, &only](uint32_t rank) { only += m_cover[rank] == 1; });
        return only;
    }

    uint64_t subsetsNewlyMetBy(Mask ticket)
    {
        uint64_t fresh = 0;
        forEachSubsetMetBy(ticket, [this, &fresh](uint32_t rank) { fresh += m_cover[rank] == 0; });
        return fresh;
    }

    // A ticket that meets `target` in y positions; the rest is drawn at random.
    Mask candidateMeeting(Mask target)
    {
        const Mask core = m_random.anySubsetOf(target, m_y);
        return core | m_random.anySubsetOf(m_all & ~core, m_k - m_y);
    }

    int greedyCandidates() const
    {
        const uint64_t perCandidate = std::max<uint64_t>(1, m_metByOneTicket);
        return int(std::clamp<uint64_t>(400000 / perCandidate, 8, 96));
    }

    void buildGreedily()
    {
        const int candidates = greedyCandidates();
        while (!m_uncovered.empty()) {
            const Mask target = anyUncoveredSubset();
            Mask best = 0;
            uint64_t bestGain = 0;
            for (int i = 0; i < candidates; ++i) {
                const Mask candidate = candidateMeeting(target);
                const uint64_t gain = subsetsNewlyMetBy(candidate);
                if (gain > bestGain) {
                    bestGain = gain;
                    best = candidate;
                }
            }
            addTicket(best);
        }
    }

    void dropRedundantTickets()
    {
        for (size_t i = m_tickets.size(); i-- > 0;)
            if (subsetsOnlyMetBy(m_tickets[i]) == 0)
                removeTicket(i);
    }

    void dropTheLeastUsefulTicket()
    {
        size_t weakest = 0;
        uint64_t weakestOnly = std::numeric_limits<uint64_t>::max();
        for (size_t i = 0; i < m_tickets.size(); ++i) {
            const uint64_t only = subsetsOnlyMetBy(m_tickets[i]);
            if (only < weakestOnly) {
                weakestOnly = only;
                weakest = i;
            }
        }
        removeTicket(weakest);
    }

    double stepsPerExchange() const
    {
        const uint64_t changed =
            WheelBounds::binomial(m_k - 1, m_y - 1) * WheelBounds::binomial(m_n - m_k - 1, m_x - m_y);
        return 4 * double(changed) + double(m_tickets.size()) / 64 * m_x / 4 + 1;
    }

    // Anneals in cycles that cool from hot to cold, reheating after each, until
    // every x-subset is met again or the budget is spent.
    bool annealUntilCoveredOrOutOfBudget()
    {
        for (int cycle = 0; !m_uncovered.empty(); ++cycle) {
            if (spent())
                return false;
            annealOneCycle(m_heat * StartTemperature * double(1 << (cycle % heatsFor())));
        }
        return true;
    }

    void annealOneCycle(double startTemperature)
    {
        const uint64_t moves = cycleMoves();
        double temperature = startTemperature;
        const double cooling = std::pow(m_heat * EndTemperature / startTemperature, 1.0 / double(moves));
        for (uint64_t step = 0; step < moves && !m_uncovered.empty(); ++step) {
            if ((step & 255) == 0 && spent())
                return;
            tryOneMove(temperature);
            temperature *= cooling;
        }
    }

    // A small wheel sits in one basin after a few cycles, and hotter cycles now
    // and then let it out; a large one is still far down its slope when the
    // budget ends, and heat would only undo the descent.
    int heatsFor() const { return m_tickets.size() <= SmallWheel ? 3 : 1; }

    // Long enough for every ticket to try each of its exchanges a few times.
    uint64_t cycleMoves() const
    {
        return uint64_t(CycleFactor * double(m_tickets.size()) * double(m_k) * double(m_n - m_k)) + 1000;
    }

    // Picks an x-subset that no ticket meets well enough and moves one position
    // of the ticket closest to it into it.
    void tryOneMove(double temperature)
    {
        const Mask target = anyUncoveredSubset();
        const size_t chosen = closestTicketTo(target);
        const Mask ticket = m_tickets[chosen];
        const int leaving = m_random.anyPositionOf(ticket & ~target);
        const int entering = m_random.anyPositionOf(target & ~ticket);
        const int64_t delta = costChangeOfMove(ticket, leaving, entering);
        if (accepts(delta, temperature))
            applyMove(chosen, leaving, entering);
    }

    size_t closestTicketTo(Mask target)
    {
        m_index.markMostShared(target, m_tickets.size(), std::min(m_x, m_y - 1), m_closest);
        uint64_t candidates = 0;
        for (uint64_t word : m_closest)
            candidates += uint64_t(std::popcount(word));
        uint64_t skip = m_random.below(uint32_t(candidates));
        m_work += m_closest.size() * uint64_t(m_x) / 4 + 1;
        for (size_t w = 0;; ++w) {
            const uint64_t here = uint64_t(std::popcount(m_closest[w]));
            if (skip < here)
                return w * 64 + size_t(std::countr_zero(Random::nthBit(m_closest[w], int(skip))));
            skip -= here;
        }
    }

    // Replacing `leaving` by `entering` changes only the x-subsets that meet the
    // ticket in exactly y positions before (holding `leaving`, not `entering`)
    // or after (holding `entering`, not `leaving`); both share the rest.
    int64_t costChangeOfMove(Mask ticket, int leaving, int entering)
    {
        m_lost.clear();
        m_gained.clear();
        m_partsInside.clear();
        m_partsOutside.clear();
        appendSubsets(ticket & ~bit(leaving), m_y - 1, m_partsInside);
        appendSubsets(m_all & ~ticket & ~bit(entering), m_x - m_y, m_partsOutside);
        int64_t delta = 0;
        for (Mask a : m_partsInside)
            for (Mask b : m_partsOutside) {
                const uint32_t lost = rankOf(a | b | bit(leaving));
                const uint32_t gained = rankOf(a | b | bit(entering));
                m_lost.push_back(lost);
                m_gained.push_back(gained);
                delta += (m_cover[lost] == 1) - (m_cover[gained] == 0);
            }
        m_work += 2 * m_lost.size() + 1;
        return delta;
    }

    void applyMove(size_t index, int leaving, int entering)
    {
        for (uint32_t rank : m_lost)
            if (--m_cover[rank] == 0)
                markUncovered(rank);
        for (uint32_t rank : m_gained)
            if (m_cover[rank]++ == 0)
                markCovered(rank);
        m_index.remove(index, bit(leaving));
        m_index.add(index, bit(entering));
        m_tickets[index] = (m_tickets[index] & ~bit(leaving)) | bit(entering);
        m_work += 2 * m_lost.size();
    }

    static constexpr size_t SmallWheel = 400;

    std::vector<Mask> m_tickets;
    PositionIndex m_index;
    std::vector<uint64_t> m_closest;
    std::vector<uint32_t> m_lost;
    std::vector<uint32_t> m_gained;
    uint64_t m_metByOneTicket = 0;
};

// The search over wheels invariant under a cyclic group of permutations of
// the positions: the state is one ticket per orbit, and the wheel is every
// image of those tickets. Fixing the symmetry shrinks the space the annealing
// walks by the order of the group, which is how many of the best known
// coverings were found.
class OrbitSearch : public CoverCounts
{
public:
    // The group turns `cycles` cycles of `length` positions each together.
    OrbitSearch(const WheelProblem &problem, int length, int cycles, uint64_t seed)
        : CoverCounts(problem, seed)
    {
        const int moving = length * cycles;
        m_images.resize(size_t(length));
        for (int g = 0; g < length; ++g) {
            std::array<int, 64> &image = m_images[size_t(g)];
            for (int p = 0; p < m_n; ++p)
                image[size_t(p)] = p < moving ? p / length * length + (p % length + g) % length : p;
        }
    }

    // Searches for invariant wheels of fewer than `below` tickets until the
    // deadline, one orbit fewer after each success; returns the smallest
    // found, or nothing.
    std::vector<Mask> run(size_t below, const std::function<void(const std::vector<Mask> &)> &onSmaller)
    {
        std::vector<Mask> best;
        const size_t order = m_images.size();
        size_t orbits = below > 0 ? (below - 1) / order : 0;
        if (orbits == 0 || orbits * order < m_lowerBound)
            return best;
        while (m_reps.size() < orbits) {
            m_reps.push_back(m_random.anySubsetOf(m_all, m_k));
            m_members.emplace_back();
            addOrbit(m_reps.size() - 1);
        }
        for (;;) {
            if (!annealUntilCovered())
                return best;
            best = wheel();
            if (onSmaller)
                onSmaller(best);
            if ((m_reps.size() - 1) * order < m_lowerBound || m_reps.size() == 1)
                return best;
            dropTheLeastUsefulOrbit();
        }
    }

private:
    Mask imageOf(Mask ticket, size_t g) const
    {
        Mask image = 0;
        for (; ticket; ticket &= ticket - 1)
            image |= bit(m_images[g][size_t(std::countr_zero(ticket))]);
        return image;
    }

    void addOrbit(size_t orbit)
    {
        std::vector<Mask> &members = m_members[orbit];
        members.clear();
        for (size_t g = 0; g < m_images.size(); ++g) {
            const Mask image = imageOf(m_reps[orbit], g);
            if (std::find(members.begin(), members.end(), image) == members.end())
                members.push_back(image);
        }
        for (Mask member : members)
            cover(member);
    }

    void removeOrbit(size_t orbit)
    {
        for (Mask member : m_members[orbit])
            uncover(member);
    }

    std::vector<Mask> wheel() const
    {
        std::vector<Mask> tickets;
        for (const std::vector<Mask> &members : m_members)
            tickets.insert(tickets.end(), members.begin(), members.end());
        std::sort(tickets.begin(), tickets.end(), WheelGenerator::readsBefore);
        return tickets;
    }

    void dropTheLeastUsefulOrbit()
    {
        size_t weakest = 0;
        size_t weakestLoss = std::numeric_limits<size_t>::max();
        for (size_t orbit = 0; orbit < m_reps.size(); ++orbit) {
            const size_t before = m_uncovered.size();
            removeOrbit(orbit);
            const size_t loss = m_uncovered.size() - before;
            for (Mask member : m_members[orbit])
                cover(member);
            if (loss < weakestLoss) {
                weakestLoss = loss;
                weakest = orbit;
            }
        }
        removeOrbit(weakest);
        m_reps.erase(m_reps.begin() + std::ptrdiff_t(weakest));
        m_members.erase(m_members.begin() + std::ptrdiff_t(weakest));
    }

    bool annealUntilCovered()
    {
        // A move changes whole orbits of x-subsets, so the temperatures scale
        // with the order of the group.
        const double scale = double(m_images.size()) * m_heat;
        for (int cycle = 0; !m_uncovered.empty(); ++cycle) {
            if (spent())
                return false;
            const uint64_t moves = uint64_t(CycleFactor * double(m_reps.size()) * m_k * (m_n - m_k)) + 1000;
            const double start = StartTemperature * scale * double(1 << (cycle % 3));
            double temperature = start;
            const double cooling = std::pow(EndTemperature * scale / start, 1.0 / double(moves));
            for (uint64_t step = 0; step < moves && !m_uncovered.empty(); ++step) {
                if ((step & 255) == 0 && spent())
                    return false;
                tryOneMove(temperature);
                temperature *= cooling;
            }
        }
        return true;
    }

    // Moves one position of the image closest to an uncovered x-subset into
    // it, which moves the whole orbit along.
    void tryOneMove(double temperature)
    {
        const Mask target = anyUncoveredSubset();
        size_t chosenOrbit = 0;
        Mask chosen = 0;
        int most = -1;
        uint32_t ties = 0;
        for (size_t orbit = 0; orbit < m_members.size(); ++orbit)
            for (Mask member : m_members[orbit]) {
                const int shared = std::min(std::popcount(member & target), m_y - 1);
                if (shared > most) {
                    most = shared;
                    ties = 0;
                }
                if (shared == most && m_random.below(++ties) == 0) {
                    chosenOrbit = orbit;
                    chosen = member;
                }
            }
        const int leaving = m_random.anyPositionOf(chosen & ~target);
        const int entering = m_random.anyPositionOf(target & ~chosen);
        const Mask previous = m_reps[chosenOrbit];
        const int64_t before = int64_t(m_uncovered.size());
        removeOrbit(chosenOrbit);
        m_reps[chosenOrbit] = (chosen & ~bit(leaving)) | bit(entering);
        addOrbit(chosenOrbit);
        if (accepts(int64_t(m_uncovered.size()) - before, temperature))
            return;
        removeOrbit(chosenOrbit);
        m_reps[chosenOrbit] = previous;
        addOrbit(chosenOrbit);
    }

    std::vector<std::array<int, 64>> m_images;
    std::vector<Mask> m_reps;
    std::vector<std::vector<Mask>> m_members;
};

bool searchable(const WheelProblem &p)
{
    return p.n >= 1 && p.n <= 63 && p.k >= 1 && p.k <= p.n && p.y >= 1 && p.y <= p.k && p.y <= p.x && p.x <= p.n
           && p.x <= MaxSubsetSize && WheelBounds::binomial(p.n, p.x) <= MaxSubsets;
}

} // namespace

WheelSearchResult WheelGenerator::generate(const WheelProblem &problem, const WheelSearchLimits &limits)
{
    const WheelProblem &p = problem;
    if (p.n < 1 || p.n > 63 || p.k < 1 || p.k > p.n || p.y < 1 || p.y > p.k || p.y > p.x)
        return {};
    // Fewer numbers than the hits: nothing to guarantee, one ticket is the wheel.
    if (p.x > p.n) {
        WheelSearchResult trivial;
        trivial.tickets.push_back(bit(p.k) - 1);
        trivial.greedyCount = 1;
        return trivial;
    }
    if (p.x > MaxSubsetSize || WheelBounds::binomial(p.n, p.x) > MaxSubsets)
        return {};
    CoveringSearch search(problem, limits.seed);
    return search.run(limits);
}

bool WheelGenerator::readsBefore(uint64_t a, uint64_t b)
{
    const uint64_t differ = a ^ b;
    if (!differ)
        return false;
    return (a & differ & (~differ + 1)) != 0;
}

std::vector<uint64_t> WheelGenerator::improve(const WheelProblem &problem, const std::vector<uint64_t> &start,
                                              const WheelImprovementLimits &limits)
{
    if (!searchable(problem) || start.empty())
        return start;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    const auto after = [&](double seconds) {
        return begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    std::vector<uint64_t> best = start;
    const int length = limits.symmetry == WheelSymmetry::Rotations                ? problem.n
                       : limits.symmetry == WheelSymmetry::RotationsWithFixedPoint ? problem.n - 1
                       : limits.symmetry == WheelSymmetry::Cycles                  ? limits.cycleLength
                                                                                   : 0;
    const int cycles = limits.symmetry == WheelSymmetry::Cycles ? limits.cycles : 1;
    if (length > 1 && cycles >= 1 && length * cycles <= problem.n) {
        OrbitSearch symmetric(problem, length, cycles, limits.seed);
        symmetric.setHeat(limits.heat);
        symmetric.setDeadline(after(limits.seconds * limits.symmetricShare));
        const std::vector<uint64_t> found = symmetric.run(start.size(), limits.onSmaller);
        if (!found.empty() && found.size() < best.size())
            best = found;
    }
    CoveringSearch search(problem, limits.seed ^ 0xA5A5A5A5ull);
    search.setHeat(limits.heat);
    search.setDeadline(after(limits.seconds));
    return search.improveFrom(best, limits.onSmaller);
}
