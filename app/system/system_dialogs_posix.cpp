/*
 * Hands the window Qt's own dialogs, owned by the caller.
 */
#include "system_dialogs.h"

#include "qt_dialogs.h"

namespace orvanel {

std::unique_ptr<WindowDialogs> makeSystemDialogs()
{
    return std::make_unique<QtDialogs>();
}

}
