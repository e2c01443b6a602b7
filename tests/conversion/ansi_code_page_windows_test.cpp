// The ANSI code page through the system's conversions: other code pages than the machine's,
// given by number, and the machine's own where the test run sets one (under Wine, the Unix
// locale of the process decides it: LC_ALL=ru_RU.UTF-8 gives 1251).

#include "conversion/ansi_code_page.h"
#include "conversion/press_curves_text.h"
#include "windows_locale.h"
#include "windows_test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QString decoded(UINT codePage, const QByteArray& bytes)
{
    return decodeCodePage(codePage, bytes.constData(), bytes.size());
}

TEST(AnsiCodePageWindows, DecodesEachCodePageItsOwnWayAndNeverFails)
{
    struct Row {
        const char* name;
        UINT codePage;
        QByteArray bytes;
        QString text;
    };
    const Row rows[] = {
        {"Cyrillic", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2 0,5"_ba, u"Привет 0,5"_s},
        {"Western", 1252, "Gr\xF6\xDF" "e \x80"_ba, u"Größe €"_s},
        {"Japanese, two bytes a character", 932, "\x82\xA0" "1"_ba, u"あ1"_s},
        {"UTF-8", CP_UTF8, "\xE2\x82\xAC"_ba, u"€"_s},
        {"a NUL stays for the line split to cut", 1251, "a\0b"_ba, QString(u"a\0b"_s)},
        {"empty", 1251, QByteArray(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decoded(row.codePage, row.bytes), row.text);
    }
    // Bytes the code page leaves undefined, or broken UTF-8, still become characters.
    EXPECT_EQ(decoded(1252, "\x81\x8D\x8F\x90\x9D"_ba).size(), 5);
    EXPECT_FALSE(decoded(CP_UTF8, "a\xFF"_ba).isEmpty());
}

TEST(AnsiCodePageWindows, EncodesWithAQuestionMarkForWhatTheCodePageCannotHold)
{
    struct Row {
        const char* name;
        UINT codePage;
        QString text;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"Cyrillic", 1251, u"Привет 0,5"_s, "\xCF\xF0\xE8\xE2\xE5\xF2 0,5"_ba},
        {"the euro in Cyrillic", 1251, u"0€5"_s, "0\x88" "5"_ba},
        {"outside the code page", 1251, u"0\u066B5"_s, "0?5"_ba},
        {"no best-fit look-alike", 1252, u"0\u0101" "5"_s, "0?5"_ba},
        {"UTF-8 holds everything", CP_UTF8, u"0\u066B5"_s, "0\xD9\xAB" "5"_ba},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(encodeCodePage(row.codePage, row.text), row.bytes);
    }
}

TEST(AnsiCodePageWindows, OnlyUtf8HasAByteOrderMark)
{
    EXPECT_EQ(byteOrderMarkOf(CP_UTF8), QByteArrayView("\xEF\xBB\xBF"));
    for (UINT codePage : {1250u, 1251u, 1252u, 932u})
        EXPECT_TRUE(byteOrderMarkOf(codePage).isEmpty()) << codePage;
}

// The machine's code page reaches the reading, the writing and the file's mark.
TEST(AnsiCodePageWindows, TheProcessCodePageIsTheOneUsed)
{
    const UINT codePage = ::GetACP();
    if (const QByteArray expected = qgetenv("ORVANEL_EXPECTED_ANSI_CODE_PAGE"); !expected.isEmpty() && testing::runsUnderWine()) {
        EXPECT_EQ(codePage, expected.toUInt()) << "the locale the test run set";
    }
    QByteArray everyByte;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        everyByte.append(char(byte));
    const QString text = decodeAnsiCodePage(everyByte.constData(), everyByte.size());
    EXPECT_EQ(text, decoded(codePage, everyByte));
    EXPECT_EQ(encodeAnsiCodePage(text), encodeCodePage(codePage, text));
    EXPECT_EQ(ansiCodePageByteOrderMark(), byteOrderMarkOf(codePage));
    const PressCurvesText file{{"CYAN 1E+030 1E+030 0"}};
    EXPECT_EQ(pressCurvesFileBytes(file), byteOrderMarkOf(codePage).toByteArray() + "CYAN 1E+030 1E+030 0\r\n");
}

}
}
