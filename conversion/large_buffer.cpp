/*
 * Steers how the kernel backs big buffers with memory, through madvise calls whose results are
 * ignored. appendReleasing combines the helpers: each step is prepared at the destination, copied,
 * then given back at the source.
 */
#include "large_buffer.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <sys/mman.h>

namespace orvanel {

namespace {

constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;

}

void adviseHugePages(void* data, qsizetype bytes)
{
    if (bytes < static_cast<qsizetype>(2 * hugePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounding inward leaves only whole huge pages: 5 MiB starting at address 1 MiB gives first at
    // 2 MiB and last at 6 MiB, two pages.
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(bytes)) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

char* appendPrepared(QByteArray& buffer, qsizetype count)
{
    const qsizetype start = buffer.size();
    // May move the buffer, so data is taken only afterwards.
    buffer.resize(start + count);
    char* const data = buffer.data() + start;
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data + count) + page - 1) & ~(page - 1);
    // Advice only: where the system cannot, the pages are faulted in one by one as they are written.
    if (count >= static_cast<qsizetype>(16 * page))
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    return data;
}

const char* releaseMemory(const char* start, const char* end)
{
    constexpr std::uintptr_t page = 4096;
    // Rounds inward, because MADV_DONTNEED discards contents and a page shared with bytes outside
    // the range would lose those too.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (last <= first)
        return end;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return reinterpret_cast<const char*>(first);
}

void appendReleasing(QByteArray& into, QByteArray& from, qsizetype offset)
{
    // Another holder of the same bytes would see them wiped, so memory is released early only when
    // from is the sole owner.
    const bool owned = from.isDetached();
    const char* const data = from.constData();
    for (qsizetype at = offset; at < from.size();) {
        const qsizetype step = std::min<qsizetype>(static_cast<qsizetype>(hugePage), from.size() - at);
        std::memcpy(appendPrepared(into, step), data + at, static_cast<std::size_t>(step));
        if (owned)
            releaseMemory(data + at, data + at + step);
        at += step;
    }
    from = QByteArray();
}

}
