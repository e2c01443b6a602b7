// Large buffers that are about to be filled. Fresh memory is paid for page by page on first
// touch, and where a page fault costs microseconds (a virtual machine), a conversion of a
// large curve file spends more time there than converting: the big buffers ask for
// transparent huge pages, 512 times fewer faults.
#pragma once

#include <QtGlobal>

namespace orvanel {

// Advice only: without effect on small buffers and where the system does not follow it.
void adviseHugePages(void* data, qsizetype bytes);

}
