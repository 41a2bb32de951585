#include "helper/startup_memory.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {
// glibc's own ceiling for large blocks taken from the heap, and its trimming default.
constexpr int kLargeBlocksFromHeapUpTo = 32 * 1024 * 1024;
constexpr int kUsualTrimThreshold = 128 * 1024;
// After the start-up, blocks from this size up (decoded pictures, a page's buffers) are
// mappings of their own, given back to the system when freed. Taken from the heap, a
// freed picture left a hole that smaller blocks then pinned, and a long run grew by a
// picture's size at a time. Set once, the threshold stays: glibc no longer raises it
// after each large free.
constexpr int kOwnMappingFrom = 256 * 1024;
bool g_prepared = false;
} // namespace

void StartupMemory::prepare(std::size_t bytes)
{
    if (g_prepared || bytes == 0)
        return;
    g_prepared = true;
    mallopt(M_MMAP_THRESHOLD, kLargeBlocksFromHeapUpTo);
    // Keeps the grown heap when the block below goes back to it.
    mallopt(M_TRIM_THRESHOLD, int(bytes) * 2);
    void *block = std::malloc(bytes);
    if (!block)
        return;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    auto *from = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1));
    auto *to = static_cast<char *>(sbrk(0));
    std::free(block);
    if (to <= from)
        return;
    // Mapping leaves the contents as they are, so the heap may be used meanwhile; a kernel
    // without the request refuses it and the pages come one by one, as before.
    std::thread([from, length = std::size_t(to - from)] { madvise(from, length, MADV_POPULATE_WRITE); }).detach();
}

void StartupMemory::release()
{
    if (!g_prepared)
        return;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kUsualTrimThreshold);
    malloc_trim(0);
}

#else

void StartupMemory::prepare(std::size_t) {}
void StartupMemory::release() {}

#endif
