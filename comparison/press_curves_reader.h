// Reading a press-curves file back: the four lines as Orvanel and the RIP write them, each pair
// as the point (first number, second number) in the order of the file.
#pragma once

#include "conversion/press_curves_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace orvanel {

using PressCurves = std::array<QList<QPointF>, channelCount>; // in channel order

// No press-curves file comes near this size (a million patches take some 80 MB): a larger file is
// refused before it is read, on every path into the reader.
inline constexpr qint64 largestPressCurvesFile = qint64(256) * 1024 * 1024;

// The file as the reader's sentences name it, since "the press-curves file" alone could also be
// the one a build writes: "the press-curves file to compare with, OLD.txt,".
QString pressCurvesFileToCompare(const QString& fileName);
QString replacedPressCurvesFile(const QString& fileName);

// The lines of a press-curves text, without their line breaks. The decimal separator is learned
// from the file: any one that Orvanel can write, the same throughout. Throws a ConversionError
// whose text is one sentence saying what is wrong, in which file and where: a missing or extra
// line, a line of another channel, a fixed word changed, a count that does not match the pairs,
// a word that is no number or no finite one, a file over the size limit. Control characters in
// it are shown by name.
PressCurves readPressCurvesLines(const QList<QByteArray>& lines, const QString& whichFile);

// A whole file: an optional UTF-8 byte-order mark, then four lines, each ended by CR LF (or by
// LF alone, as other writers end them); the last line's break may be missing. A file in UTF-16,
// or one whose lines end with CR alone, is refused as such, not by a count of lines.
PressCurves readPressCurvesFile(QByteArrayView bytes, const QString& whichFile);

// The file of that name, its size checked before anything is read. A file that cannot be opened
// or read is refused as the others are, naming it, with the system's words after.
PressCurves readPressCurvesFileNamed(const QString& fileName, const QString& whichFile);


// The bytes of the file that a save of this name is about to replace, to compare with afterwards.
// None when there is no such file, when it is larger than largestPressCurvesFile or cannot be
// read: the save goes on either way.
std::optional<QByteArray> bytesBeforeReplacing(const QString& fileName);

}
