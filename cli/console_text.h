// The converter's messages, help and version as the user reads them. One body per system.
#pragma once

#include <QStringView>
#include <cstdio>

namespace orvanel {

// Writes the text to a standard stream: on Windows a console is given the characters themselves
// (its code page would garble every one outside ASCII); a file or a pipe, and any stream on
// other systems, gets UTF-8. A failure is not reported: there is nowhere left to report it.
void writeText(std::FILE* stream, QStringView text);

}
