// The steps of the Windows bodies for the code page and the decimal separator, given the code
// page or locale the system would otherwise supply, so that others than the machine's can be
// tried.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <windows.h>

namespace orvanel {

// Never fails: bytes the code page leaves undefined still become characters.
QString decodeCodePage(UINT codePage, const char* bytes, qsizetype size);

// A character the code page cannot hold becomes "?", without best-fit look-alikes.
QByteArray encodeCodePage(UINT codePage, QStringView text);

// The UTF-8 mark when the code page is UTF-8, else nothing.
QByteArrayView byteOrderMarkOf(UINT codePage);

// The locale's LOCALE_SDECIMAL when it is exactly one UTF-16 unit, else ".".
QChar decimalSeparatorOfLocale(LCID locale);

}
