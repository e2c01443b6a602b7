// What the program answers before it opens its window: --help and --version on standard
// output, and one line on standard error when there is no display to open it on.
#pragma once

#include <QStringList>
#include <optional>

namespace orvanel {

// The exit status when the window is not to be opened; none when it is.
std::optional<int> answerWithoutWindow(const QStringList& arguments);

}
