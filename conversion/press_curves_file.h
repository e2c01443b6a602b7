// Writing the press-curves file under exactly the name given, safely: the bytes go to a
// temporary file in the same folder, which then replaces the target in one step.
#pragma once

#include "conversion/press_curves_text.h"

#include <QString>

namespace orvanel {

// Throws "Cannot create file "%s". %s" when the file cannot be created (missing or unwritable
// folder, a target that is a folder or read-only) and "Stream write error" when a write fails;
// either way an existing file is left as it was and no temporary file remains, or the error names
// what stays. After a success, the sentences that name each file the save could not help leaving
// behind (empty when none), for the user to read.
[[nodiscard]] QString writePressCurvesFile(const QString& fileName, const PressCurvesText& text);

}
