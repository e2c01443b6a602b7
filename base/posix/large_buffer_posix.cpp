/*
 * Turns a byte range into whole pages and passes madvise the matching request. The three functions
 * differ in their rounding: advice on huge pages and releasing round inwards, preparing rounds
 * outwards. The results of madvise are ignored, so a refused request leaves the program running
 * with ordinary page faults.
 */
#include "base/large_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace orvanel {

namespace {

constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;

}

void adviseHugePages(void* data, qsizetype bytes)
{
    // From two huge pages on, a range holds at least one aligned huge page wherever it starts.
    if (bytes < static_cast<qsizetype>(2 * hugePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start is rounded up and end down: 4 MiB beginning at 3 MiB gives 4 to 6 MiB, one huge page.
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(bytes)) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void prepareForWriting(char* data, qsizetype count)
{
    constexpr std::uintptr_t page = 4096;
    // Rounding outwards may take in neighbouring bytes, which is harmless because populating a
    // page keeps its contents.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data + count) + page - 1) & ~(page - 1);
    // Where the system cannot, the pages are faulted in one by one as they are written.
    if (count >= static_cast<qsizetype>(16 * page))
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

const char* releaseMemory(const char* start, const char* end)
{
    constexpr std::uintptr_t page = 4096;
    // Rounding must go inwards, since a dropped page loses its contents and the edge pages may
    // hold bytes outside the range. For 4097 to 12288 only the page from 8192 to 12288 goes.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (last <= first)
        return end;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return reinterpret_cast<const char*>(first);
}

}
