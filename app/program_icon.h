// The program's icon: one picture in 16, 32, 48, 64 and 128 pixels, rendered when the program is built.
#pragma once

#include <QIcon>

namespace orvanel {

QIcon programIcon();

}
