#include "help_page.h"

#include <QDesktopServices>
#include <QUrl>

namespace orvanel {

// The desktop's own handler for web addresses (xdg-open) stands in for the Windows shell.
void openHelpPage(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

}
