// The program's own operator new: the C library's allocation, as before, with one addition. A block of many
// megabytes (the editor's buffers for a large answer or sample are the usual ones) is advised to be backed by
// huge pages before anything touches it, so filling it does not take a page fault per 4 KiB. The program keeps
// such blocks in mappings of their own, so the advice goes with them when they are freed. Compiled into
// programs only: the libraries they load allocate through it too.

#include <cstdlib>
#include <new>

#include "platform/memory/huge_pages.h"

namespace {

// Blocks over this size are left alone: few of them are made, so their page faults cost little beside the work
// that fills them, and in huge pages the editor's buffers kept more memory at the peak of loading a text of a
// hundred megabytes.
constexpr std::size_t kLargestAdvisedBytes = std::size_t(64) * 1024 * 1024;

void* allocate(std::size_t size)
{
    if (size == 0) size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            // Checked here, so the usual small block costs no call.
            if (size >= memory::kHugeBlockBytes && size <= kLargestAdvisedBytes) memory::adviseHugePages(block, size);
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
