#include "workbench/LargeBlocks.h"

#include "platform/ParallelWork.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t LargeFrom = std::size_t(4) << 20;
constexpr std::size_t PageBytes = 4096;

std::size_t roundedSize(std::size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

void *freshLargeBlock(std::size_t rounded)
{
    void *block = nullptr;
    if (posix_memalign(&block, HugePage, rounded) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

// The blocks kept ready, by rounded size.
class Pool
{
public:
    // A kept block of this size, or nullptr. When there is none, the blocks
    // kept for other sizes are given back first: the fresh block the caller
    // gets from the system instead never comes on top of them.
    void *take(std::size_t rounded)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sizes.find(rounded);
        if (it != m_sizes.end() && !it->second.ready.empty()) {
            void *block = it->second.ready.back();
            it->second.ready.pop_back();
            return block;
        }
        for (auto &[size, kept] : m_sizes) {
            for (void *block : kept.ready)
                std::free(block);
            kept.ready.clear();
        }
        ++m_freshTaken;
        return nullptr;
    }

    void want(std::size_t rounded)
    {
        std::lock_guard lock(m_mutex);
        Kept &kept = m_sizes[rounded];
        kept.ready.reserve(kept.wanted + 1);   // fill() adds without throwing
        ++kept.wanted;
        ++kept.owed;
        kept.owedSince = m_freshTaken;
    }

    void unwant(std::size_t rounded) noexcept
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sizes.find(rounded);
        if (it == m_sizes.end())
            return;
        Kept &kept = it->second;
        if (kept.wanted > 0)
            --kept.wanted;
        kept.owed = std::min(kept.owed, kept.wanted);
        while (kept.ready.size() > kept.wanted) {
            std::free(kept.ready.back());
            kept.ready.pop_back();
        }
        if (kept.wanted == 0)
            m_sizes.erase(it);
    }

    void fill()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            // The largest first: the columns of values are twice the heads.
            auto it = m_sizes.rbegin();
            while (it != m_sizes.rend() && it->second.owed == 0)
                ++it;
            if (it == m_sizes.rend())
                return;
            --it->second.owed;
            const std::size_t size = it->first;
            // A step that asked the system for its blocks while the reserve
            // waited has passed it by: a block made now would only add.
            const std::size_t since = it->second.owedSince;
            if (it->second.ready.size() >= it->second.wanted || m_freshTaken != since)
                continue;
            lock.unlock();
            void *block = nullptr;
            try {
                block = freshLargeBlock(size);
                // Touching a byte of every page makes the system map (and
                // clear) them now, a huge page at a time on every core.
                char *bytes = static_cast<char *>(block);
                ParallelWork::forEachIndex(qint64(size / HugePage), [bytes](qint64 page) {
                    volatile char *first = bytes + std::size_t(page) * HugePage;
                    for (std::size_t offset = 0; offset < HugePage; offset += PageBytes)
                        first[offset] = 0;
                });
            } catch (const std::bad_alloc &) {
                // The steps will ask the system themselves.
                return;
            }
            lock.lock();
            const auto kept = m_sizes.find(size);
            if (kept != m_sizes.end() && kept->second.ready.size() < kept->second.wanted && m_freshTaken == since) {
                kept->second.ready.push_back(block);
            } else {
                lock.unlock();
                std::free(block);
                lock.lock();
            }
        }
    }

    LargeBlocks::ReadyBlocks ready()
    {
        std::lock_guard lock(m_mutex);
        LargeBlocks::ReadyBlocks counted;
        for (const auto &[size, kept] : m_sizes) {
            counted.blocks += kept.ready.size();
            counted.bytes += kept.ready.size() * size;
        }
        return counted;
    }

private:
    struct Kept
    {
        std::size_t wanted = 0;   // live reserves of this size
        std::size_t owed = 0;     // blocks fill() still makes
        std::size_t owedSince = 0; // fresh blocks taken when they were owed
        std::vector<void *> ready;
    };

    std::mutex m_mutex;
    std::map<std::size_t, Kept> m_sizes;
    // Large blocks handed out fresh from the system so far.
    std::size_t m_freshTaken = 0;
};

// Never destroyed: blocks may still be released while the program's statics
// are torn down.
Pool &pool()
{
    static Pool *const instance = new Pool;
    return *instance;
}

} // namespace

void *LargeBlocks::allocate(std::size_t bytes)
{
    if (bytes < LargeFrom) {
        void *block = std::malloc(bytes ? bytes : 1);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    const std::size_t rounded = roundedSize(bytes);
    if (void *kept = pool().take(rounded))
        return kept;
    return freshLargeBlock(rounded);
}

void LargeBlocks::release(void *block, std::size_t) noexcept
{
    std::free(block);
}

void LargeBlocks::fillReserves()
{
    pool().fill();
}

LargeBlocks::ReadyBlocks LargeBlocks::ready()
{
    return pool().ready();
}

// --- Reserve ---

LargeBlocks::Reserve::Reserve(std::initializer_list<std::size_t> sizes)
{
    m_sizes.reserve(sizes.size());
    try {
        for (std::size_t bytes : sizes) {
            if (bytes < LargeFrom)
                continue;
            pool().want(roundedSize(bytes));
            m_sizes.push_back(roundedSize(bytes));
        }
    } catch (...) {
        reset();
        throw;
    }
}

LargeBlocks::Reserve::Reserve(Reserve &&other) noexcept : m_sizes(std::move(other.m_sizes))
{
    other.m_sizes.clear();
}

LargeBlocks::Reserve &LargeBlocks::Reserve::operator=(Reserve &&other) noexcept
{
    if (this != &other) {
        reset();
        m_sizes = std::move(other.m_sizes);
        other.m_sizes.clear();
    }
    return *this;
}

LargeBlocks::Reserve::~Reserve()
{
    reset();
}

void LargeBlocks::Reserve::reset() noexcept
{
    for (std::size_t size : m_sizes)
        pool().unwant(size);
    m_sizes.clear();
}
