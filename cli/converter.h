// The headless converter: the Open and Build commands without a window.
#pragma once

#include <QStringList>

namespace orvanel {

enum ExitStatus { Written = 0, OtherError = 1, UsageError = 2, Refused = 3 };

// Runs orvanel-convert with its arguments (program name first); writes only to stderr.
int runConverter(const QStringList& arguments);

}
