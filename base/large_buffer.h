// Large buffers that are about to be filled. Fresh memory is paid for page by page on first
// touch, and where a page fault costs microseconds (a virtual machine), a conversion of a
// large curve file spends more time there than converting: the big buffers ask for
// transparent huge pages, 512 times fewer faults.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orvanel {

// Advice only: without effect on small buffers and where the system does not follow it.
void adviseHugePages(void* data, qsizetype bytes);

// Makes fresh memory ready to be written in one call instead of a fault for each page. Advice only.
void prepareForWriting(char* data, qsizetype count);

// Lengthens the buffer by `count` bytes, left unwritten, and gives where they begin. Their
// memory is made ready to be written in one call instead of a fault for each page.
char* appendPrepared(QByteArray& buffer, qsizetype count);

// Hands the whole pages within [start, end) back to the system (they read as zeros afterwards)
// and gives where the first of them begins, or end when there is none.
const char* releaseMemory(const char* start, const char* end);

// Appends the bytes of `from` from `offset` on to `into` in steps, handing the memory of each
// step back to the system once it is copied, and empties `from`: the two are never held whole
// at once. `from` must not be shared.
void appendReleasing(QByteArray& into, QByteArray& from, qsizetype offset);

}
