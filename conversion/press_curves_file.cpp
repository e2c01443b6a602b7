#include "press_curves_file.h"

#include "file_access.h"

namespace orvanel {

void writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // The lines are the file's bytes already: they are written as they are, not copied.
    replaceFileContents(fileName, pressCurvesFilePieces(text));
}

}
