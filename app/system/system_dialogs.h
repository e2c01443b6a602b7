// The dialogs and boxes of the system the program runs on. One body per system, chosen by the build.
#pragma once

#include "window_dialogs.h"

#include <memory>

namespace orvanel {

std::unique_ptr<WindowDialogs> makeSystemDialogs();

}
