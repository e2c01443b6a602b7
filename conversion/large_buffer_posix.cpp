/*
 * Asks the kernel to back a buffer of at least 4 MiB with huge pages, rounding its start up and
 * its end down to 2 MiB so that no neighbouring memory is advised.
 */
#include "large_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace orvanel {

void adviseHugePages(void* data, qsizetype bytes)
{
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    if (bytes < static_cast<qsizetype>(2 * hugePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(bytes)) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}
