#include "base/large_buffer.h"

namespace orvanel {

// Windows gives large pages only to programs holding a privilege for them, and only through
// allocations of their own: advice has nothing to ask for here.
void adviseHugePages(void*, qsizetype) {}

// Pages are made ready as they are first written.
void prepareForWriting(char*, qsizetype) {}

// The memory stays the buffer's until the buffer is freed as a whole.
const char* releaseMemory(const char*, const char* end)
{
    return end;
}

}
