// Curve file bytes to text: the byte-order mark decides the encoding.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvanel {

// EF BB BF: strict UTF-8; FF FE / FE FF: UTF-16 LE / BE, code units passed unchanged;
// anything else: the ANSI code page. Throws for invalid UTF-8, or a UTF-16 mark followed by one byte.
QString decodeCurveFileBytes(const QByteArray& bytes);

}
