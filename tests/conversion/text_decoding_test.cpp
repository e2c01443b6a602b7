/*
 * Checks how the bytes of a curve file become text. A byte order mark at the start selects UTF-8
 * or UTF-16 of either byte order and is dropped; bytes without one are read as Windows-1252.
 * decodeCurveFileBytes gives the whole text, and curveFileLines has to give the same lines as
 * splitting that text. Malformed UTF-8 raises an error instead of being replaced. The Windows-1252
 * encoder is tested at the end against the decoder.
 */
#include "conversion/conversion_error.h"
#include "text_decoding.h"
#include "windows_1252.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(DecodeCurveFileBytes, ByteOrderMarksChooseTheEncoding)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // Rows with a NUL byte pass their length, since QByteArray would otherwise stop at the NUL.
    // Literals are split after some hex escapes because the escape would take in a following
    // letter such as C or e as another digit.
    const Row rows[] = {
        {"UTF-8 mark is skipped", QByteArray("\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e"), u"Größe"_s},
        {"UTF-8 four-byte sequence", QByteArray("\xEF\xBB\xBF\xF0\x9F\x98\x80"), u"\U0001F600"_s},
        {"UTF-8 noncharacter is a character", QByteArray("\xEF\xBB\xBF\xEF\xBF\xBE"), QString(QChar(0xFFFE))},
        {"UTF-16 LE", QByteArray("\xFF\xFE" "C\0u\0", 6), u"Cu"_s},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0C\0u", 6), u"Cu"_s},
        {"UTF-16 odd last byte ignored", QByteArray("\xFF\xFE" "C\0u", 5), u"C"_s},
        {"UTF-16 unpaired surrogate kept", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), QString(QChar(0xD800)) + u'a'},
        {"only a mark", QByteArray("\xEF\xBB\xBF"), QString()},
        {"empty", QByteArray(), QString()},
        {"no mark: Windows-1252", QByteArray("\x80\x81\x8D\x8F\x90\x9D\x9F\xE9"),
         QString::fromUtf16(u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00E9")},
        {"no mark: UTF-8 read as Windows-1252", QByteArray("\xC3\xB6"), QString::fromUtf16(u"\u00C3\u00B6")},
        {"a mark shorter than its file does not match", QByteArray("\xEF\xBB"), QString::fromUtf16(u"\u00EF\u00BB")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decodeCurveFileBytes(row.bytes), row.text) << row.name;
}

// The lines as decoding and splitting give them, whether the bytes are kept as the lines'
// buffer (Latin-1 already) or decoded first.
TEST(CurveFileLines, AreTheLinesOfTheDecodedText)
{
    const QByteArray files[] = {
        QByteArray("Curve\r\nA\t1.5\r\n"),                          // ASCII without a mark
        QByteArray("Curve \xE9\xFF\r\nx"),                         // Latin-1 beyond ASCII
        QByteArray("Curve \x80\r\n\x9F"),                           // Windows-1252 apart from Latin-1
        QByteArray("Curve \x81\x8D"),                               // undefined in Windows-1252
        QByteArray("\xEF\xBB\xBF" "Curve\nb\r"),                     // UTF-8 mark, ASCII
        QByteArray("\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e\n\xE2\x82\xAC"), // UTF-8 mark, beyond
        QByteArray("\xFF\xFE" "a\0\r\0\xE9\0", 8),                      // UTF-16 within Latin-1
        QByteArray("\xFE\xFF\0a\0\n\x20\xAC", 8),                      // UTF-16 beyond
        QByteArray("ab\r\ncd\0ef\r\n", 12),                              // the NUL cut
        QByteArray("\xEF\xBB\xBF" "ab\0cd", 8),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray(),
    };
    for (const QByteArray& bytes : files) {
        const LineList decoded = LineList::fromText(decodeCurveFileBytes(bytes));
        const LineList lines = curveFileLines(bytes);
        // Asserted, not just expected: with different counts the loop below could read past the
        // end of the shorter list.
        ASSERT_EQ(lines.count(), decoded.count()) << bytes.toHex().constData();
        for (int i = 0; i < lines.count(); ++i)
            EXPECT_EQ(lines.at(i).toString(), decoded.at(i).toString()) << bytes.toHex().constData() << " " << i;
    }
    // The bad byte comes after plain ASCII, so the error must be raised even when everything
    // before it could be kept as it is.
    EXPECT_THROW(curveFileLines(QByteArray("\xEF\xBB\xBF" "abc\xFF")), ConversionError);
}

TEST(DecodeCurveFileBytes, InvalidUtf8OrALoneUtf16ByteFailsTheWholeText)
{
    // One bad sequence refuses the whole text: "abc" before the invalid byte is not returned. The
    // two UTF-16 rows differ from the odd last byte ignored in the first test: there a whole unit
    // came before the spare byte, here none did.
    const QByteArray failing[] = {
        QByteArray("\xEF\xBB\xBF" "abc\xFF"),             // invalid byte at the end
        QByteArray("\xEF\xBB\xBF\xC3"),                   // truncated sequence
        QByteArray("\xEF\xBB\xBF\xC0\x80"),               // overlong
        QByteArray("\xEF\xBB\xBF\xED\xA0\x80"),           // encoded surrogate
        QByteArray("\xEF\xBB\xBF\xF4\x90\x80\x80"),       // above U+10FFFF
        QByteArray("\xEF\xBB\xBF\x80" "abc"),             // stray continuation byte
        QByteArray("\xFF\xFE" "C"),                       // one byte after a UTF-16 mark
        QByteArray("\xFE\xFF" "C"),
    };
    for (const QByteArray& bytes : failing) {
        // Caught by hand because the message is compared too, and it is the same for all rows.
        // ADD_FAILURE does not leave the test, so the remaining rows still run.
        try {
            decodeCurveFileBytes(bytes);
            ADD_FAILURE() << bytes.toHex().constData();
        } catch (const Error& error) {
            EXPECT_EQ(error.message(),
                      u"No mapping for the Unicode character exists in the target multi-byte code page"_s);
        }
    }
}

TEST(Windows1252, EncodesWhatItCanHoldAndQuestionMarksTheRest)
{
    EXPECT_EQ(encodeWindows1252(u"0,75 \u20AC\u00E9"), QByteArray("0,75 \x80\xE9"));
    // U+0080 cannot be encoded although the byte 0x80 exists, because that byte stands for the
    // euro sign.
    EXPECT_EQ(encodeWindows1252(u"\u0100\u0080"), QByteArray("??"));
    EXPECT_EQ(encodeWindows1252(u"a\U0001F600b"), QByteArray("a?b")); // one character, one "?"
    // Each byte must come back from decoding and encoding unchanged. That includes 0x81, 0x8D,
    // 0x8F, 0x90 and 0x9D, which have no character in the code page and decode to the control
    // characters of the same value.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(encodeWindows1252(decodeWindows1252(&c, 1)), QByteArray(1, c)) << byte;
    }
}

}
}
