// The files one conversion reads and writes, and the checks that an output takes the place of
// none of them: the converter's, the window's save and its Save Picture… make the same checks and
// say the same sentences.
#pragma once

#include <QString>

namespace orvanel {

struct ConversionFiles {
    QString curveFile{}; // unused where the curve is read from standard input
    bool curveFromStandardInput = false;
    QString pressCurvesFile{}; // empty where none is written under a name
    QString comparedFile{};    // the press-curves file compared with; empty when none
};

// Throws "Cannot write the press-curves file "%1": it is the curve file being converted, "%2"."
// (", read from standard input." in place of the quoted name where standard input reads it) when
// the name leads to the curve file, however it is spelled and through any link, so that a save
// never replaces the curve it was made from.
void ensurePressCurvesFileApart(const QString& fileName, const ConversionFiles& files);

// Throws "Cannot write the plot "%1": it is the %2, %3." when the name leads to the curve file,
// the press-curves file (also by its name alone, as before it is first written) or the
// press-curves file compared with, %2 saying which and %3 quoting its name as given.
void ensurePlotApart(const QString& fileName, const ConversionFiles& files);

}
