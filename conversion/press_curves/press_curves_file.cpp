#include "conversion/press_curves_file.h"

#include "conversion/conversion_error.h"
#include "files/file_access.h"

namespace orvanel {

QString writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // The lines are the file's bytes already: they are written as they are, not copied.
    return replaceFileContents(fileName, pressCurvesFilePieces(text));
}

void ensureNotTheCurveFile(const QString& fileName, const QString& curveFileName)
{
    if (sameFile(fileName, curveFileName))
        throw ConversionError(
            QStringLiteral("Cannot write the press-curves file \"%1\": it is the curve file being converted, \"%2\".")
                .arg(fileName, curveFileName));
}

}
