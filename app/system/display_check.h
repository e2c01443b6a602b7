// Whether the window has a display to be shown on, asked before the application is created:
// without one Qt aborts with advice that does not fit (reinstalling).
#pragma once

#include <QStringList>

namespace orvanel {

// One body per system, chosen by the build: on X11 and Wayland a display must be named by the
// environment or the arguments, unless another platform was chosen; where the desktop is always
// there (Windows), always true.
bool displayAvailable(const QStringList& arguments);

}
