#include "conversion/ansi_code_page.h"

#include "windows_locale.h"

#include <algorithm>
#include <climits>

namespace orvanel {

namespace {

// The system's calls take sizes as int: a larger text goes in pieces.
constexpr qsizetype largestPiece = qsizetype(1) << 30;

// Where a piece of bytes may end: after a byte below 0x40, which no double-byte code page
// uses as the second byte of a character, and which is a whole character in UTF-8.
qsizetype pieceEnd(const char* bytes, qsizetype size)
{
    if (size <= largestPiece)
        return size;
    for (qsizetype end = largestPiece; end > largestPiece / 2; --end) {
        if (static_cast<unsigned char>(bytes[end - 1]) < 0x40)
            return end;
    }
    return largestPiece;
}

// A few code pages take no flags and no replacement character; UTF-8 is the one among them
// that Windows can have as its ANSI code page.
bool takesNoFlags(UINT codePage)
{
    return codePage == CP_UTF8 || codePage == CP_UTF7 || codePage == 42 || codePage == 54936
        || (codePage >= 50220 && codePage <= 50229) || (codePage >= 57002 && codePage <= 57011);
}

}

QString decodeCodePage(UINT codePage, const char* bytes, qsizetype size)
{
    QString text;
    while (size > 0) {
        const qsizetype end = pieceEnd(bytes, size);
        const int units = ::MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(end), nullptr, 0);
        const qsizetype filled = text.size();
        text.resize(filled + units);
        ::MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(end),
                              reinterpret_cast<wchar_t*>(text.data() + filled), units);
        bytes += end;
        size -= end;
    }
    return text;
}

QByteArray encodeCodePage(UINT codePage, QStringView text)
{
    const DWORD flags = takesNoFlags(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* replacement = takesNoFlags(codePage) ? nullptr : "?";
    QByteArray bytes;
    while (!text.isEmpty()) {
        qsizetype end = std::min(text.size(), largestPiece);
        if (end < text.size() && text[end].isLowSurrogate())
            --end; // a pair stays together
        const auto* units = reinterpret_cast<const wchar_t*>(text.utf16());
        const int needed = ::WideCharToMultiByte(codePage, flags, units, static_cast<int>(end), nullptr, 0,
                                                 replacement, nullptr);
        const qsizetype filled = bytes.size();
        bytes.resize(filled + needed);
        ::WideCharToMultiByte(codePage, flags, units, static_cast<int>(end), bytes.data() + filled, needed,
                              replacement, nullptr);
        text = text.sliced(end);
    }
    return bytes;
}

QByteArrayView byteOrderMarkOf(UINT codePage)
{
    return codePage == CP_UTF8 ? QByteArrayView("\xEF\xBB\xBF", 3) : QByteArrayView();
}

QString decodeAnsiCodePage(const char* bytes, qsizetype size)
{
    return decodeCodePage(::GetACP(), bytes, size);
}

QByteArray encodeAnsiCodePage(QStringView text)
{
    return encodeCodePage(::GetACP(), text);
}

bool ansiBytesReadAsLatin1(QByteArrayView bytes)
{
    // Windows-1252 and Latin-1 differ only from 0x80 to 0x9F; any other code page agrees with
    // Latin-1 on ASCII alone.
    const bool windows1252 = GetACP() == 1252;
    return std::none_of(bytes.begin(), bytes.end(), [windows1252](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return windows1252 ? (byte >= 0x80 && byte <= 0x9F) : byte >= 0x80;
    });
}

QByteArrayView ansiCodePageByteOrderMark()
{
    return byteOrderMarkOf(::GetACP());
}

}
