#include "large_buffer.h"

namespace orvanel {

// Windows gives large pages only to programs holding a privilege for them, and only through
// allocations of their own: advice has nothing to ask for here.
void adviseHugePages(void*, qsizetype) {}

}
