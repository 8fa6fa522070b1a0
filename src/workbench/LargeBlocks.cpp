#include "workbench/LargeBlocks.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t LargeFrom = std::size_t(4) << 20;

} // namespace

void *LargeBlocks::allocate(std::size_t bytes)
{
    if (bytes < LargeFrom) {
        void *block = std::malloc(bytes ? bytes : 1);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void *block = nullptr;
    if (posix_memalign(&block, HugePage, rounded) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void LargeBlocks::release(void *block, std::size_t) noexcept
{
    std::free(block);
}
