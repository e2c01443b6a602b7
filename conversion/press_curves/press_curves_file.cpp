#include "conversion/press_curves_file.h"

#include "conversion/conversion_error.h"
#include "conversion/press_curves_reader.h"
#include "files/file_access.h"

#include <QFileInfo>
#include <exception>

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

std::optional<QByteArray> bytesBeforeReplacing(const QString& fileName)
{
    if (!namesExistingFile(fileName) || QFileInfo(fileName).size() > largestPressCurvesFile)
        return std::nullopt;
    try {
        QByteArray bytes = readWholeFile(fileName);
        // It may have grown since it was measured.
        if (bytes.size() > largestPressCurvesFile)
            return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        // Only the comparison is lost; the save itself reports what it meets.
        return std::nullopt;
    }
}

}
