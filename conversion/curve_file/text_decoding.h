// Curve file bytes to text: the byte-order mark decides the encoding.
#pragma once

#include "conversion/line_list.h"

#include <QByteArray>
#include <QString>

namespace orvanel {

// EF BB BF: strict UTF-8; FF FE / FE FF: UTF-16 LE / BE, code units passed unchanged;
// anything else: the ANSI code page. Throws for invalid UTF-8, or a UTF-16 mark followed by one byte.
QString decodeCurveFileBytes(const QByteArray& bytes);

// The lines of a curve file's bytes, as LineList::fromText(decodeCurveFileBytes(bytes)) gives
// them. Where the text is Latin-1 already (no mark and bytes that the ANSI code page reads
// as Latin-1, or a UTF-8 mark and ASCII after it), the bytes themselves hold the lines; otherwise
// they are released once decoded, before the lines are indexed.
LineList curveFileLines(QByteArray bytes);

}
