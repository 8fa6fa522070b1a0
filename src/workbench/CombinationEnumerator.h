#pragma once

#include "platform/ParallelWork.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// Enumerates every choice of m positions out of n (0-based, ascending) in
// lexicographic order, the last position changing fastest: the order of the
// nested loops that fill a combination table. Each choice has a rank (0, 1, …
// in that order), so a visitor writes its rows at rank × rows-per-choice and
// large tables fill on several threads at once, split by their first two
// positions, with the same result as one thread.
namespace CombinationEnumerator {

// rowsDone of rowsExpected; called on the thread that runs the enumeration.
using Progress = std::function<void(qint64 rowsDone, qint64 rowsExpected)>;

constexpr int MaxChoose = 8;

// C(n, k) in 64 bits; 0 when k < 0 or k > n.
inline qint64 binomial(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    qint64 result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;   // exact: C(n-k+i, i) at each step
    return result;
}

namespace detail {

struct Task
{
    std::array<int, MaxChoose> prefix{};
    qint64 firstRank = 0;
    qint64 choices = 0;
};

// Moves to the next choice that keeps the first `fixed` positions; false
// when there is none.
inline bool advance(std::array<int, MaxChoose> &positions, int n, int m, int fixed)
{
    int i = m - 1;
    while (i >= fixed && positions[size_t(i)] == n - m + i)
        --i;
    if (i < fixed)
        return false;
    ++positions[size_t(i)];
    for (int j = i + 1; j < m; ++j)
        positions[size_t(j)] = positions[size_t(j - 1)] + 1;
    return true;
}

// Choices whose first `fixed` positions are those of `positions`, from the
// smallest completion on, `count` of them.
template <typename Visit>
void runChoices(int n, int m, int fixed, std::array<int, MaxChoose> positions, qint64 rank, qint64 count,
                Visit &visit)
{
    for (int j = fixed; j < m; ++j)
        positions[size_t(j)] = (j == 0 ? 0 : positions[size_t(j - 1)] + 1);
    for (qint64 done = 0; done < count; ++done, ++rank) {
        visit(positions.data(), rank);
        if (!advance(positions, n, m, fixed))
            break;
    }
}

inline std::vector<Task> splitByPrefix(int n, int m)
{
    std::vector<Task> tasks;
    const int fixed = std::min(2, m);
    qint64 rank = 0;
    if (fixed == 1) {
        for (int p1 = 0; p1 <= n - m; ++p1) {
            Task task;
            task.prefix[0] = p1;
            task.firstRank = rank;
            task.choices = binomial(n - 1 - p1, m - 1);
            rank += task.choices;
            tasks.push_back(task);
        }
    } else {
        for (int p1 = 0; p1 <= n - m; ++p1)
            for (int p2 = p1 + 1; p2 <= n - m + 1; ++p2) {
                Task task;
                task.prefix[0] = p1;
                task.prefix[1] = p2;
                task.firstRank = rank;
                task.choices = binomial(n - 1 - p2, m - 2);
                rank += task.choices;
                tasks.push_back(task);
            }
    }
    return tasks;
}

} // namespace detail

// Below this many rows one thread is quicker than starting others.
constexpr qint64 ParallelRowThreshold = qint64(1) << 20;

// visit(const int *positions, qint64 rank) for every choice, each exactly once;
// with many rows it is called from several threads at once, so it must write
// only what belongs to its rank. rowsPerChoice only scales the progress.
template <typename Visit>
void forEachChoice(int n, int m, qint64 rowsPerChoice, Visit visit, const Progress &progress = {})
{
    const qint64 total = binomial(n, m);
    const qint64 totalRows = total * rowsPerChoice;
    if (m < 1 || m > MaxChoose || total == 0) {
        if (progress)
            progress(0, 0);
        return;
    }
    if (totalRows < ParallelRowThreshold) {
        std::array<int, MaxChoose> positions{};
        for (int j = 0; j < m; ++j)
            positions[size_t(j)] = j;
        constexpr qint64 Slice = qint64(1) << 16;
        for (qint64 rank = 0; rank < total; ++rank) {
            visit(positions.data(), rank);
            detail::advance(positions, n, m, 0);
            if (progress && ((rank + 1) % Slice == 0 || rank + 1 == total))
                progress((rank + 1) * rowsPerChoice, totalRows);
        }
        return;
    }

    // The choices that share their first two positions are one piece of work
    // for the executor. The calling thread works on pieces too; it reports
    // the progress between two of its pieces, so the caller hears of it on
    // its own thread.
    const std::vector<detail::Task> tasks = detail::splitByPrefix(n, m);
    const int fixed = std::min(2, m);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<qint64> choicesDone{0};
    auto lastReport = std::chrono::steady_clock::now();
    ParallelWork::forEachIndex(qint64(tasks.size()), [&](qint64 t) {
        const detail::Task &task = tasks[size_t(t)];
        detail::runChoices(n, m, fixed, task.prefix, task.firstRank, task.choices, visit);
        const qint64 done = choicesDone += task.choices;
        if (progress && std::this_thread::get_id() == caller) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastReport >= std::chrono::milliseconds(20)) {
                lastReport = now;
                progress(done * rowsPerChoice, totalRows);
            }
        }
    });
    if (progress)
        progress(totalRows, totalRows);
}

} // namespace CombinationEnumerator
