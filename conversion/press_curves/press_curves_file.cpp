#include "conversion/press_curves_file.h"

#include "files/file_access.h"

namespace orvanel {

QString writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // The lines are the file's bytes already: they are written as they are, not copied.
    return replaceFileContents(fileName, pressCurvesFilePieces(text));
}

}
