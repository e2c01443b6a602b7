/*
 * Keeps an output from taking the place of a file that the conversion reads or writes. Each check
 * compares the output's name with those in ConversionFiles and, at the first match, throws a
 * ConversionError whose sentence is put together in refuse. Returning means that none of the
 * compared files matched.
 */
#include "conversion/conversion_files.h"

#include "conversion/conversion_error.h"
#include "files/file_access.h"

#include <QFileInfo>

namespace orvanel {

namespace {

bool isTheCurveFile(const QString& fileName, const ConversionFiles& files)
{
    // With standard input curveFile is unused, so the name is compared with the input itself,
    // which may be redirected from a file.
    return files.curveFromStandardInput ? isStandardInput(fileName) : sameFile(fileName, files.curveFile);
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

QString curveFileShown(const ConversionFiles& files)
{
    return files.curveFromStandardInput ? QStringLiteral("read from standard input") : quoted(files.curveFile);
}

// A file not written yet has no identity of its own to compare.
bool sameName(const QString& first, const QString& second)
{
    // Compares paths as text, relative names being taken from the current folder, so neither file
    // has to exist. Links are not followed.
    return QFileInfo(first).absoluteFilePath() == QFileInfo(second).absoluteFilePath();
}

[[noreturn]] void refuse(const char* output, const QString& fileName, const char* which, const QString& shown)
{
    // One call fills all four places together, so a "%2" within a file name is not taken for a
    // place to fill.
    throw ConversionError(QStringLiteral("Cannot write the %1 \"%2\": it is the %3, %4.")
                              .arg(QLatin1StringView(output), fileName, QLatin1StringView(which), shown));
}

}

void ensurePressCurvesFileApart(const QString& fileName, const ConversionFiles& files)
{
    if (isTheCurveFile(fileName, files))
        refuse("press-curves file", fileName, "curve file being converted", curveFileShown(files));
}

void ensurePlotApart(const QString& fileName, const ConversionFiles& files)
{
    if (isTheCurveFile(fileName, files))
        refuse("plot", fileName, "curve file being converted", curveFileShown(files));
    // An empty name stands for no file and is passed over. sameName is needed beside sameFile for
    // a press-curves file that is still to be written.
    if (!files.pressCurvesFile.isEmpty()
        && (sameFile(fileName, files.pressCurvesFile) || sameName(fileName, files.pressCurvesFile)))
        refuse("plot", fileName, "press-curves file being written", quoted(files.pressCurvesFile));
    if (!files.comparedFile.isEmpty() && sameFile(fileName, files.comparedFile))
        refuse("plot", fileName, "press-curves file to compare with", quoted(files.comparedFile));
}

}
