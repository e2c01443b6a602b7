// The converter's messages, help and version as the user reads them. One body per system.
#pragma once

#include <QStringView>
#include <cstdio>

namespace orvanel {

// Writes the text to a standard stream and flushes it: on Windows a console is given the
// characters themselves (its code page would garble every one outside ASCII); a file or a pipe,
// and any stream on other systems, gets UTF-8. A failure is kept for anyTextLost, since the
// stream that failed may be the only one there is to report it on.
void writeText(std::FILE* stream, QStringView text);

// Whether a text written so far did not reach its stream whole (a full disk, a closed pipe).
bool anyTextLost();

}
