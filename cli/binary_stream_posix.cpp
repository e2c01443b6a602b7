#include "cli/standard_streams.h"

namespace orvanel {

// POSIX streams never translate line breaks.
void makeBinary(std::FILE*)
{
}

}
