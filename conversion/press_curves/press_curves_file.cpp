#include "press_curves_file.h"

#include "conversion_error.h"
#include "file_access.h"
#include "press_curves_reader.h"

#include <QFileInfo>
#include <exception>

namespace orvanel {

QString writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // The lines are the file's bytes already: they are written as they are, not copied.
    return throughFiles([&] { return replaceFileContents(fileName, pressCurvesFilePieces(text)); });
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
