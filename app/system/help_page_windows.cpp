#include "help_page.h"

#include "help_page_windows.h"

#include <shellapi.h>

namespace orvanel {

// No owner window, the default verb, no parameters, no working folder, shown normally.
void openPageThrough(ShellExecuteFunction shellExecute, const QString& address)
{
    shellExecute(nullptr, nullptr, reinterpret_cast<const wchar_t*>(address.utf16()), nullptr, nullptr, SW_SHOW);
}

void openHelpPage(const QString& address)
{
    openPageThrough(&::ShellExecuteW, address);
}

}
