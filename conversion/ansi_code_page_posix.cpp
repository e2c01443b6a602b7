#include "ansi_code_page.h"

#include "windows_1252.h"

namespace orvanel {

// Without a system ANSI code page, the one the curve software and the RIP use on Windows stands in.
QString decodeAnsiCodePage(const char* bytes, qsizetype size)
{
    return decodeWindows1252(bytes, size);
}

QByteArray encodeAnsiCodePage(QStringView text)
{
    return encodeWindows1252(text);
}

QByteArrayView ansiCodePageByteOrderMark()
{
    return {};
}

}
