#include "conversion/ansi_code_page.h"

#include "windows_1252.h"

#include <algorithm>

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

bool ansiBytesReadAsLatin1(QByteArrayView bytes)
{
    // Windows-1252 and Latin-1 differ only from 0x80 to 0x9F.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
}

QByteArrayView ansiCodePageByteOrderMark()
{
    return {};
}

}
