// How the program answers --help and --version, in the words of the system it runs on and where
// its user sees the answer. One body per system, chosen by the build.
#pragma once

#include <QString>

namespace orvanel {

// The whole answer to --help: usage, what the program does, how a file is given on this system,
// and the options.
QString helpText();

// The lines of the help text that differ between the systems: how a file is given, and where
// to turn without a window. Each begins where the shared sentence before it ends.
QString systemHelpLines();

// On standard output; on Windows, where a window program has none unless one was given to it,
// the console it was started from, else a message box drawn at the screen's density, and where
// no desktop is visible (a scheduled task, a service) nowhere: the exit status alone.
void showAnswer(const QString& text);

}
