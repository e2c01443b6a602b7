// The system's ANSI code page: curve files without a byte-order mark are read in it, and the
// press-curves file is written in it. One body per system, chosen by the build.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvanel {

// Never fails: bytes the code page leaves undefined still become characters.
QString decodeAnsiCodePage(const char* bytes, qsizetype size);

// A character the code page cannot hold becomes "?".
QByteArray encodeAnsiCodePage(QStringView text);

// Whether the bytes mean in the code page what they mean in Latin-1, so that they can stand
// for their text as they are.
bool ansiBytesReadAsLatin1(QByteArrayView bytes);

// What the press-curves file begins with: the UTF-8 mark where the code page is UTF-8, else nothing.
QByteArrayView ansiCodePageByteOrderMark();

}
