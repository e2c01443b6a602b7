// How the program answers --help and --version, in the words of the system it runs on and where
// its user sees the answer. One body per system, chosen by the build.
#pragma once

#include <QString>

namespace orvanel {

QString helpText();

// On standard output; on Windows, where a window program has none unless one was given to it,
// the console it was started from, else a message box.
void showAnswer(const QString& text);

}
