/*
 * Hands the window the native Windows dialogs, owned by the caller.
 */
#include "system_dialogs.h"

#include "windows_dialogs.h"

namespace orvanel {

std::unique_ptr<WindowDialogs> makeSystemDialogs()
{
    return std::make_unique<WindowsDialogs>();
}

}
