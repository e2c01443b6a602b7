// Reading a press-curves file back: the four lines as Orvanel and the RIP write them, each pair
// as the point (first number, second number) in the order of the file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QPointF>
#include <array>

namespace orvanel {

using PressCurves = std::array<QList<QPointF>, 4>; // in channel order

// The lines of a press-curves text, without their line breaks. A number's decimal separator may
// be ".", ",", "?" (a separator the code page could not hold) or the given separator as the code
// page writes it. Throws a ConversionError whose text is one sentence saying what is wrong and
// where: a missing or extra line, a line of another channel, a fixed word changed, a count that
// does not match the pairs, a word that is no number.
PressCurves readPressCurvesLines(const QList<QByteArray>& lines, QChar separator);

// A whole file: an optional UTF-8 byte-order mark, then four lines, each ended by CR LF (or by
// LF alone, as other writers end them); the last line's break may be missing.
PressCurves readPressCurvesFile(QByteArrayView bytes, QChar separator);

}
