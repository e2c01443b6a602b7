/*
 * Turns a curve file's bytes into text or lines, choosing the decoder from the leading bytes.
 * curveFileLines first tries two shortcuts that let the bytes serve as Latin-1 lines without
 * decoding; other input goes through decodeCurveFileBytes. That function skips the mark and hands
 * the rest to the UTF-8, UTF-16 or code page decoder. Invalid UTF-8 ends in a ConversionError, not
 * in partial text.
 */
#include "text_decoding.h"

#include "base/large_buffer.h"
#include "conversion/ansi_code_page.h"
#include "conversion/conversion_error.h"

#include <algorithm>

namespace orvanel {

namespace {

[[noreturn]] void throwNoMapping()
{
    throw ConversionError(
        QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
}

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char byte : mark)
        if (static_cast<unsigned char>(bytes[i++]) != byte)
            return false;
    return true;
}

// Strict: overlong forms, encoded surrogates, values above U+10FFFF and truncated
// sequences all fail the whole text. Noncharacters are characters like any other.
QString decodeUtf8Strictly(const unsigned char* in, qsizetype size)
{
    // One unit per input byte is enough: sequences of one to three bytes give one unit, and four
    // bytes give two.
    QString text(size, Qt::Uninitialized);
    adviseHugePages(text.data(), size * 2);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype written = 0;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out[written++] = lead;
            ++i;
            continue;
        }
        int trailing;
        char32_t codePoint;
        char32_t minimum;
        // C0 and C1 could only start overlong forms, and F5 upwards would exceed U+10FFFF, so the
        // ranges leave them out; a stray trailing byte fails here too.
        if (lead >= 0xC2 && lead <= 0xDF) { trailing = 1; codePoint = lead & 0x1F; minimum = 0x80; }
        else if (lead >= 0xE0 && lead <= 0xEF) { trailing = 2; codePoint = lead & 0x0F; minimum = 0x800; }
        else if (lead >= 0xF0 && lead <= 0xF4) { trailing = 3; codePoint = lead & 0x07; minimum = 0x10000; }
        else throwNoMapping();
        // The lead byte counts among the size - i bytes left, so a three-byte sequence needs at
        // least 3 of them before in[i + k] may be read.
        if (size - i <= trailing)
            throwNoMapping();
        for (int k = 1; k <= trailing; ++k) {
            const unsigned char next = in[i + k];
            if ((next & 0xC0) != 0x80)
                throwNoMapping();
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // E2 82 AC builds 2, 0x82, then 0x20AC and passes; E0 80 AF builds 0x2F, below the minimum
        // of 0x800, and fails as overlong.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            throwNoMapping();
        if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: 0x3D goes into the high unit D83D and
            // 0x200 into the low unit DE00.
            out[written++] = char16_t(0xD800 + ((codePoint - 0x10000) >> 10));
            out[written++] = char16_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out[written++] = char16_t(codePoint);
        }
        i += trailing + 1;
    }
    text.truncate(written);
    return text;
}

// Every two bytes are one code unit, unpaired surrogates included; an odd last byte is ignored.
QString decodeUtf16(const unsigned char* in, qsizetype size, bool bigEndian)
{
    if (size == 1)
        throwNoMapping();
    const qsizetype units = size / 2;
    QString text(units, Qt::Uninitialized);
    adviseHugePages(text.data(), units * 2);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char first = in[2 * i];
        const unsigned char second = in[2 * i + 1];
        // Bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian.
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return text;
}

bool hasMark(const QByteArray& bytes)
{
    return startsWith(bytes, {0xEF, 0xBB, 0xBF}) || startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF});
}

// Whether no byte from `from` on lies from low to high.
bool noByteWithin(const QByteArray& bytes, qsizetype from, unsigned char low, unsigned char high)
{
    return std::none_of(bytes.begin() + from, bytes.end(), [=](char c) {
        // char may be signed, so without the cast bytes from 0x80 up could compare as negative
        // numbers.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= low && byte <= high;
    });
}

}

QString decodeCurveFileBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return decodeUtf8Strictly(data + 3, size - 3);
    if (startsWith(bytes, {0xFF, 0xFE}))
        return decodeUtf16(data + 2, size - 2, false);
    if (startsWith(bytes, {0xFE, 0xFF}))
        return decodeUtf16(data + 2, size - 2, true);
    return decodeAnsiCodePage(bytes.constData(), size);
}

LineList curveFileLines(QByteArray bytes)
{
    // A mark must be ruled out first, since its bytes are also Latin-1 characters and could end up
    // in the first line.
    if (!hasMark(bytes) && ansiBytesReadAsLatin1(bytes))
        return LineList::fromLatin1(std::move(bytes));
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}) && noByteWithin(bytes, 3, 0x80, 0xFF)) {
        bytes.remove(0, 3);
        return LineList::fromLatin1(std::move(bytes));
    }
    QString text = decodeCurveFileBytes(bytes);
    bytes = QByteArray();
    return LineList::fromText(std::move(text));
}

}
