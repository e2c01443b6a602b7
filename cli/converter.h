// The headless converter: the Open and Build commands without a window.
#pragma once

#include "cli/converter_options.h"

#include <variant>

namespace orvanel {

// Runs orvanel-convert as its command line was read and gives its exit status.
// Messages go to standard error; standard output holds only the help, the version, or the
// press-curves file when OUTPUT is "-".
int runConverter(const std::variant<ConverterOptions, ConverterReply>& parsed);

}
