#include "windows_1252.h"

#include "base/large_buffer.h"

#include <algorithm>
#include <array>

namespace orvanel {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// undefined in the code page and decode to the C1 control of the same value.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto found = std::find(highControls.begin(), highControls.end(), unit);
    if (found != highControls.end())
        return static_cast<char>(0x80 + (found - highControls.begin()));
    return '?';
}

}

QString decodeWindows1252(const char* bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    adviseHugePages(text.data(), size * 2);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = (byte >= 0x80 && byte < 0xA0) ? highControls[byte - 0x80] : char16_t(byte);
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes.append(encodeOne(text[i].unicode()));
        // A character outside the Basic Multilingual Plane is one character: one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

}
