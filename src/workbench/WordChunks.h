#pragma once

#include <QtGlobal>
#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

// The chunks [first, end) of the 64-row words of a table, one per core: a
// pass over tens of millions of rows touches tens of megabytes, page faults
// included. Small tables make one chunk. Every chunk but the last is a
// multiple of `alignWords` long, so that blocks of that many words never
// straddle two chunks.
inline std::vector<std::pair<qint64, qint64>> wordChunks(qint64 words, qint64 alignWords = 1)
{
    const qint64 threads =
        std::clamp<qint64>(qint64(std::thread::hardware_concurrency()), 1, std::max<qint64>(1, words / 1024));
    std::vector<std::pair<qint64, qint64>> chunks;
    const qint64 even = (words + threads - 1) / threads;
    const qint64 per = std::max<qint64>(1, (even + alignWords - 1) / alignWords * alignWords);
    for (qint64 first = 0; first < words; first += per)
        chunks.emplace_back(first, std::min(words, first + per));
    if (chunks.empty())
        chunks.emplace_back(0, 0);
    return chunks;
}

// Runs body(chunkIndex, firstWord, endWord) over the chunks, each on a thread
// of its own; a single chunk runs on the calling thread.
template <typename Body>
void forEachChunk(const std::vector<std::pair<qint64, qint64>> &chunks, Body body)
{
    if (chunks.size() <= 1) {
        for (size_t c = 0; c < chunks.size(); ++c)
            body(c, chunks[c].first, chunks[c].second);
        return;
    }
    std::vector<std::thread> workers;
    for (size_t c = 0; c < chunks.size(); ++c)
        workers.emplace_back([&body, &chunks, c] { body(c, chunks[c].first, chunks[c].second); });
    for (std::thread &worker : workers)
        worker.join();
}

// Runs body(firstWord, endWord) over the 64-row words of a table on every core.
template <typename Body>
void forEachWordChunk(qint64 words, Body body)
{
    forEachChunk(wordChunks(words), [&body](size_t, qint64 first, qint64 end) { body(first, end); });
}
