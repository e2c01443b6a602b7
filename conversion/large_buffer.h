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

// Makes the buffer's memory from its end on, up to a step further (within its capacity),
// ready to be written: one call for the whole step instead of a fault for each page, and
// nothing beyond, so that room reserved but never written costs nothing. Gives where the
// prepared memory ends (an offset into the buffer).
qsizetype prepareAhead(QByteArray& buffer);

// Appends the bytes of `from` from `offset` on to `into` in steps, handing the memory of each
// step back to the system once it is copied, and empties `from`: the two are never held whole
// at once. `from` must not be shared.
void appendReleasing(QByteArray& into, QByteArray& from, qsizetype offset);

}
