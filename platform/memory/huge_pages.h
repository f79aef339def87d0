#pragma once

#include <cstddef>

namespace memory {

// Blocks from this size up are worth backing with huge pages.
inline constexpr std::size_t kHugeBlockBytes = std::size_t(4) * 1024 * 1024;

// Asks the system to back the whole huge pages inside [data, data + bytes) with huge pages where they are first
// touched. Filling a fresh block of many megabytes otherwise takes one page fault per 4 KiB, which on some
// machines costs more than the filling itself. Smaller blocks, and systems without the advice, are left as they
// are; the contents never change.
void adviseHugePages(void* data, std::size_t bytes) noexcept;

}  // namespace memory
