// Pieces of the "Cannot open file" and "Cannot create file" texts.
#pragma once

#include <QString>

namespace orvanel {

// The name made absolute against the current folder, "." and ".." removed, links not resolved.
QString absolutePath(const QString& fileName);

// The system's text for an error number (errno, or the system's error code where there is
// one), without trailing blanks, control characters and periods.
QString systemReason(int errorNumber);

// The text without its trailing blanks, control characters and periods.
QString withoutTrailingBlanksAndPeriods(QString text);

}
