#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// Memory for the columns of large tables (tens of megabytes): aligned to
// huge pages and marked for them, so that the first pass over a fresh column
// takes a few hundred page faults instead of tens of thousands. Small blocks
// come from the ordinary heap. The size given to release must be the size
// that was asked for.
namespace LargeBlocks {

void *allocate(std::size_t bytes);
void release(void *block, std::size_t bytes) noexcept;

// An uninitialised array of `count` elements owned by a shared pointer.
template <typename T>
std::shared_ptr<T[]> array(std::size_t count)
{
    const std::size_t bytes = count * sizeof(T);
    return std::shared_ptr<T[]>(static_cast<T *>(allocate(bytes)), [bytes](T *block) { release(block, bytes); });
}

// Blocks kept ready for the columns a table's first step writes. The system
// hands out a fresh block of tens of megabytes no faster than it can clear
// its pages, and for the canshu column and the reason heads of a first step
// that took longer than the rest of the step. While a Reserve lives, it is
// owed one block of each of its sizes, made with its pages touched by
// fillReserves(), which a thread with time to spare calls (the table's
// writer, once its writes are done); allocate() of that size takes it. So
// that a reserve never adds to what the program holds at its busiest:
// a block taken is not made again; when a block of some size is asked of
// the system, the blocks kept are given back first; and a reserve that a
// step passed by before they were made (it asked the system for its blocks)
// gets none. Large sizes only; smaller ones are ignored. Move-only.
class Reserve
{
public:
    Reserve() = default;
    explicit Reserve(std::initializer_list<std::size_t> sizes);
    Reserve(Reserve &&other) noexcept;
    Reserve &operator=(Reserve &&other) noexcept;
    Reserve(const Reserve &) = delete;
    Reserve &operator=(const Reserve &) = delete;
    ~Reserve();

    // Lets go of the sizes: blocks kept for them alone are given back.
    void reset() noexcept;

private:
    std::vector<std::size_t> m_sizes;
};

// Makes the blocks new reserves are still owed, on the calling thread.
void fillReserves();

// How many blocks are kept ready now, and how many bytes they hold (tests).
struct ReadyBlocks
{
    std::size_t blocks = 0;
    std::size_t bytes = 0;
};
ReadyBlocks ready();

} // namespace LargeBlocks
