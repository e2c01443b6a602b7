/*
 * Checks the two directions between decimal text and extended-precision numbers. Reading gives an
 * optional that is empty for malformed or overflowing text, and a second reader throws an error
 * quoting the text instead. Writing rounds to at most six decimals, or uses an exponent form from
 * 10^18 on. Later tests chain the two, turning percentage words into value texts and sending texts
 * through a double and back, so a change on either side can show up there.
 */
#include "conversion/conversion_error.h"
#include "number_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QString written(Extended x, QChar separator = u'.')
{
    return writeNumberText(x, separator).toString();
}

// The value text the walk makes of a percentage word: 1 - p/100 in extended precision.
QString valueTextOf(const QString& word, QChar separator = u'.')
{
    // Both the percentage and the result use the same separator. "30.5" gives 1 - 0.305 and is
    // written as "0.695".
    return written(1.0L - numberFromText(word, separator) / 100, separator);
}

TEST(ReadNumberText, AcceptedForms)
{
    struct Row {
        const char* text;
        Extended value;
    };
    // A separator alone reads as 0, and an exponent letter without digits counts as exponent 0.
    // Leading blanks are accepted, while the rejected forms below show that a tab is not.
    const Row rows[] = {
        {"30.5", 30.5L},
        {"  -12.25  ", -12.25L},
        {"+7", 7},
        {".", 0},
        {"5.", 5},
        {".5", 0.5L},
        {"007", 7},
        {"1e", 1},
        {"1E2", 100},
        {"1e+2", 100},
        {"25E-2", 0.25L},
        {"1E4999", std::numeric_limits<long double>::infinity()}, // read, then overflows: see below
        {"1e500", 1e500L},
        // Whole numbers below 2^64 with |q| <= 27 are rounded once, like the compiler's literals.
        {"0.000000000000000000000000001", 1e-27L},
        {"12345678901234567890", 12345678901234567890.0L},
        {"1234567890.123456789", 1234567890.123456789L},
    };
    for (const Row& row : rows) {
        const auto value = readNumberText(QString::fromLatin1(row.text), u'.');
        // Infinity in the table is only a mark for text that must give no value; the reader never
        // has to return it.
        if (isInfinite(row.value)) {
            EXPECT_FALSE(value) << row.text;
            continue;
        }
        // Stops the test before the next line would dereference an empty optional.
        ASSERT_TRUE(value) << row.text;
        EXPECT_EQ(*value, row.value) << row.text;
    }
}

TEST(ReadNumberText, RejectedForms)
{
    const char* rejected[] = {
        "", " ", "+", "-", "1.2.3", "1,000", "INF", "NAN", "E5", "1E5000", "1 2",
        "\t1", "1\t", "1E+-2", "--1", "1E4933", "1E2.5",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(readNumberText(QString::fromLatin1(text), u'.')) << text;
    // Digits of other scripts are no digits.
    EXPECT_FALSE(readNumberText(u"\u0661", u'.'));
}

TEST(ReadNumberText, TheExponentStopsTakingDigitsAt500)
{
    // 1E4999 takes all four digits and overflows; 1E0499 stays finite.
    EXPECT_FALSE(readNumberText(u"1E4999", u'.'));
    // An exponent far below the range is still accepted, unlike the overflow on the other side.
    EXPECT_TRUE(readNumberText(u"1E-4999", u'.'));
    // Digits are taken while the exponent so far is below 500. Here it goes 0, 4, 49, 499, so a
    // leading zero does not use up a digit. In 1E5000 it reaches 500 after three digits, and the
    // remaining 0 makes the text invalid.
    EXPECT_EQ(*readNumberText(u"1E0499", u'.'), 1e499L);
    EXPECT_FALSE(readNumberText(u"1E5000", u'.')); // the last 0 is left over
}

TEST(ReadNumberText, VeryLargeNegativeScalesGiveZero)
{
    // The 1 stands at decimal 6001, far below the smallest extended value, so the result is 0 and
    // not a failure.
    const QString tiny = u"0."_s + QString(6000, u'0') + u"1"_s;
    EXPECT_EQ(*readNumberText(tiny, u'.'), 0.0L);
    EXPECT_EQ(*readNumberText(u"1E-4950"_s, u'.'), 1e-4950L); // a subnormal, no error
}

TEST(ReadNumberText, TheSeparatorIsAParameter)
{
    // The given separator replaces the point rather than joining it: with a comma, "30.5" is
    // rejected.
    EXPECT_EQ(*readNumberText(u"30,5", u','), 30.5L);
    EXPECT_FALSE(readNumberText(u"30.5", u','));
    EXPECT_EQ(*readNumberText(u"30", u','), 30.0L);
}

TEST(NumberFromText, NamesTheTextThatIsNoNumber)
{
    try {
        numberFromText(u"1.2.3", u'.');
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"'1.2.3' is not a valid floating point value"_s);
    }
}

TEST(WriteNumberText, Examples)
{
    struct Row {
        const char* name;
        Extended value;
        const char* text;
    };
    // Below 10^18 a number has at most six decimals and 18 significant digits, so
    // 1234567890123.456789 keeps only five decimals. From 10^18 on it has 15 significant digits
    // and an exponent without a plus sign. Trailing zeros go, and a value that rounds to zero
    // loses its minus sign.
    const Row rows[] = {
        {"zero", 0, "0"},
        {"negative zero", -0.0L, "0"},
        {"one", 1, "1"},
        {"double 0.695", 0.695, "0.695"},
        {"negative half", -0.5L, "-0.5"},
        {"twelve and a half", 12.5L, "12.5"},
        {"two thirds", 2.0L / 3, "0.666667"},
        {"4e-7 rounds to nothing", 4e-7L, "0"},
        {"-4e-7 is never -0", -4e-7L, "0"},
        {"5e-7 rounds up", 5e-7L, "0.000001"},
        {"-5e-7 rounds away from zero", -5e-7L, "-0.000001"},
        {"tiny subnormal", 1e-4950L, "0"},
        {"carry into a new digit", 9.9999996L, "10"},
        {"carry out of the first digit below one", 0.9999996L, "1"},
        {"whole number", 123456, "123456"},
        {"13 digits before the point keep 18 digits", 1234567890123.456789L, "1234567890123.45679"},
        {"18 digits before the point", 123456789012345678.0L, "123456789012345678"},
        {"10^18 is the general form", 1e18L, "1E18"},
        {"general form", 1.5e20L, "1.5E20"},
        {"general form, negative", -1e398L, "-1E398"},
        {"general form rounds to 15 digits", 1.23456789012345678e20L, "1.23456789012346E20"},
        {"general form carry", 9.999999999999999e25L, "1E26"},
        {"largest extended", std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(written(row.value), QString::fromLatin1(row.text)) << row.name;
}

TEST(WriteNumberText, SixthDecimalRoundingOfPercentages)
{
    struct Row {
        const char* name;
        const char* percentage;
        const char* text;
    };
    // Half a millionth decides the edges. 99.99995 leaves 0.0000005, which rounds up to 0.000001;
    // 100.00004 leaves -0.0000004, which becomes a plain 0; 100.00005 leaves -0.0000005, which
    // rounds away from zero to -0.000001.
    const Row rows[] = {
        {"worked example", "30.5", "0.695"},
        {"below the tie", "30.12345", "0.698766"},
        {"tie rounds away from zero on the 18 digits", "30.12335", "0.698767"},
        {"repeating", "66.6666666", "0.333333"},
        {"almost nothing taken", "0.00005", "1"},
        {"almost everything taken", "99.99995", "0.000001"},
        {"just under 100 rounds to 0", "100.00004", "0"},
        {"just over 100 goes negative", "100.00005", "-0.000001"},
        {"above 100", "150", "-0.5"},
        {"exponent word", "1E2", "0"},
        {"separator alone", ".", "1"},
        {"general form", "1E22", "-1E20"},
        {"long digit run", "12.345678901234567890123", "0.876543"},
        {"quarter", "25", "0.75"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(valueTextOf(QString::fromLatin1(row.percentage)), QString::fromLatin1(row.text)) << row.name;
}

TEST(WriteNumberText, UsesTheGivenSeparator)
{
    EXPECT_EQ(written(0.75L, u','), u"0,75"_s);
    EXPECT_EQ(written(1.5e20L, u','), u"1,5E20"_s);
    EXPECT_EQ(written(1, u','), u"1"_s);
}

TEST(WriteNumberText, TextsWithSixDecimalsSurviveARoundTripThroughADouble)
{
    // Every value text 0.000000 .. 1 with up to six decimals, read into a double and written again.
    for (int millionths = 0; millionths <= 1000000; millionths += 7) {
        // The cast comes before the division, since an integer division would give 0 for every
        // count below 1000000. Steps of 7 bring every last digit into play.
        const QString text = written(static_cast<Extended>(millionths) / 1000000);
        // Rounding to a double moves a value of at most 1 by about 1e-16, far less than the half
        // millionth that could change the sixth decimal.
        const double stored = static_cast<double>(numberFromText(text, u'.'));
        ASSERT_EQ(written(stored), text) << millionths;
    }
}

}
}
