#pragma once

#include <cstddef>
#include <memory>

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

} // namespace LargeBlocks
