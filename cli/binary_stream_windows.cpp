#include "cli/standard_streams.h"

#include <fcntl.h>
#include <io.h>

namespace orvanel {

// Text mode would turn each LF into CR LF on the way out and stop at Ctrl-Z on the way in.
void makeBinary(std::FILE* stream)
{
    _setmode(_fileno(stream), _O_BINARY);
}

}
