// What the program takes from its command line: --help and --version, answered before it opens
// its window (without a display, one line on standard error says what to do instead), and the
// curve file to open at once.
#pragma once

#include <QStringList>
#include <optional>

namespace orvanel {

// The exit status when the window is not to be opened; none when it is.
std::optional<int> answerWithoutWindow(const QStringList& arguments);

// The file named on the command line (program name first, Qt's own options already taken
// out), made a full path as the system writes paths; none when no file is named.
std::optional<QString> fileToOpen(const QStringList& arguments);

}
