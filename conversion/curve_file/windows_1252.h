// Windows-1252 stands in for the Windows ANSI code page, both for curve files
// without a byte-order mark and for the press-curves file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orvanel {

// Never fails: the five bytes the code page leaves undefined become the C1 controls of the same value.
QString decodeWindows1252(const char* bytes, qsizetype size);

// A character the code page cannot hold becomes "?".
QByteArray encodeWindows1252(QStringView text);

}
