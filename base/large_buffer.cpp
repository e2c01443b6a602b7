/*
 * Grows a buffer by bytes its caller fills at once, and builds on that to move one buffer's tail
 * into another without holding both whole.
 */
#include "base/large_buffer.h"

#include <algorithm>
#include <cstring>

namespace orvanel {

char* appendPrepared(QByteArray& buffer, qsizetype count)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + count);
    // The address is taken after the resize, which may have moved the buffer.
    char* const data = buffer.data() + start;
    prepareForWriting(data, count);
    return data;
}

// Large enough that a step costs one call, small enough that the two buffers overlap little.
constexpr qsizetype releaseStep = 2 * 1024 * 1024;

void appendReleasing(QByteArray& into, QByteArray& from, qsizetype offset)
{
    // Releasing pages turns them to zeros, so it is done only while no other QByteArray shares
    // them; a shared source is merely copied.
    const bool owned = from.isDetached();
    const char* const data = from.constData();
    for (qsizetype at = offset; at < from.size();) {
        const qsizetype step = std::min<qsizetype>(releaseStep, from.size() - at);
        std::memcpy(appendPrepared(into, step), data + at, static_cast<std::size_t>(step));
        if (owned)
            releaseMemory(data + at, data + at + step);
        at += step;
    }
    from = QByteArray();
}

}
