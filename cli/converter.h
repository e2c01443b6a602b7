// The headless converter: the Open and Build commands without a window.
#pragma once

#include <QStringList>

namespace orvanel {

// Runs orvanel-convert with its arguments (program name first) and gives its exit status.
// Messages go to standard error; standard output holds only the help, the version, or the
// press-curves file when OUTPUT is "-".
int runConverter(const QStringList& arguments);

}
