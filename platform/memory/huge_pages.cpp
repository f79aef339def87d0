#include "platform/memory/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace memory {

void adviseHugePages(void* data, std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!data || bytes < kHugeBlockBytes) return;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) * 1024 * 1024;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t to = (begin + bytes) & ~(hugePage - 1);
    // Only advice: a system that keeps huge pages off, or a range it refuses, simply gets small pages.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace memory
