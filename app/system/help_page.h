// Opening the help page in the user's web browser. One body per system, chosen by the build.
#pragma once

#include <QString>

namespace orvanel {

// Hands the address to the system without waiting; whether it could be opened is not reported.
void openHelpPage(const QString& address);

}
