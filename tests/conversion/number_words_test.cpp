// The press-curves reader's number words: the one-pass reading of the words Orvanel writes gives
// exactly the reference path's value, the extended reading rounded once to a double. A last-bit
// drift would call a file and the curves it was built from different, so the two paths are
// compared bit for bit over every word the fast reading claims between 0 and 1.

#include "conversion/number_words.h"
#include "number_text.h"

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The reference path: the word read as a number text in extended, rounded to a double.
std::uint64_t referenceBits(const QByteArray& word, QChar separator)
{
    const std::optional<Extended> value = readNumberText(QString::fromLatin1(word), separator);
    EXPECT_TRUE(value) << word.constData();
    return value ? bitsOf(static_cast<double>(*value)) : 0;
}

std::uint64_t readBits(NumberWords& numbers, const QByteArray& word)
{
    const NumberWords::Reading reading = numbers.read(word);
    EXPECT_EQ(reading.outcome, NumberWords::Outcome::Number) << word.constData();
    return bitsOf(reading.value);
}

// "0.002877" and "0.0028770" are one number: the first takes the one-pass reading, the second
// (seven decimals) the general one. A comma reads as the point does.
TEST(NumberWords, EverySixDecimalWordFromZeroToOneIsTheReferencePathsValue)
{
    NumberWords point;
    NumberWords comma;
    char word[] = "0.0000000";
    for (int millionths = 0; millionths <= 1000000; ++millionths) {
        word[0] = char('0' + millionths / 1000000);
        for (int digit = 7, rest = millionths; digit >= 2; --digit, rest /= 10)
            word[digit] = char('0' + rest % 10);
        word[1] = '.';
        const QByteArray sixDecimals = QByteArray::fromRawData(word, 8);
        const std::uint64_t expected = referenceBits(sixDecimals, u'.');
        ASSERT_EQ(readBits(point, sixDecimals), expected) << word;
        ASSERT_EQ(readBits(point, QByteArray::fromRawData(word, 9)), expected) << word;
        word[1] = ',';
        ASSERT_EQ(readBits(comma, sixDecimals), expected) << word;
    }
}

// The other words each path takes: signs, whole numbers, fewer decimals, longer whole parts.
TEST(NumberWords, EveryFormTheOnePassReadingTakesIsTheReferencePathsValue)
{
    const char* const words[] = {"0",         "1",           "-0",          "-0.000001",  "+0.5",
                                 "0.1",       "0.7",         "0.695",       "-0.333333",  "123456789.123456",
                                 "999999999", "1.5",         "0.0000005",   "12345.6789", "0.1E1",
                                 "-987654321.999999"};
    for (const char* const word : words) {
        NumberWords numbers;
        EXPECT_EQ(readBits(numbers, word), referenceBits(word, u'.')) << word;
    }
}

}
}
