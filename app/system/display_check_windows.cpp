#include "display_check.h"

namespace orvanel {

// A Windows session always has its desktop.
bool displayAvailable(const QStringList&)
{
    return true;
}

}
