// The number texts decided in whole numbers give what the reference path gives, in both arithmetics,
// and leave to the reference path exactly the words and values they cannot decide.

#include "number_text.h"
#include "short_decimals.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

template <typename Real>
QString referenceValueText(const QString& word, QChar separator)
{
    const Real percentage = numberFromTextAs<Real>(word, separator);
    return writeNumberTextOf<Real>(Real(1) - percentage / Real(100), separator).toString();
}

TEST(ComplementInMillionths, DecidesShortPercentagesAsTheReferencePathDoes)
{
    struct Row {
        QString word;
        QChar separator;
        std::optional<std::int64_t> millionths; // nothing: left to the reference path
    };
    const Row rows[] = {
        {u"30.5"_s, u'.', 695000},
        {u"0"_s, u'.', 1000000},
        {u"100"_s, u'.', 0},
        {u"100.0000"_s, u'.', 0},
        {u"150"_s, u'.', -500000},
        {u"100.0001"_s, u'.', -1},
        {u"99.9999"_s, u'.', 1},
        {u"."_s, u'.', 1000000},
        {u"5."_s, u'.', 950000},
        {u".5"_s, u'.', 995000},
        {u"12.3456"_s, u'.', 876544},
        {u"123456789.9999"_s, u'.', 1000000 - 1234567899999LL},
        {u"000000000.0001"_s, u'.', 999999},
        {u"30,5"_s, u',', 695000},
        // a value text written with a digit, sign or exponent letter as its separator reads back
        // as another number: the reference path decides those
        {u"152"_s, u'5', std::nullopt},
        {u"15"_s, u'5', std::nullopt},
        {u"1E5"_s, u'E', std::nullopt},
        {u"12"_s, u'-', std::nullopt},
        {u"12.34565"_s, u'.', std::nullopt},       // five decimals: a tie at the sixth
        {u"1234567890"_s, u'.', std::nullopt},     // ten digits before the separator
        {u"0000000000.5"_s, u'.', std::nullopt},
        {u"1E2"_s, u'.', std::nullopt},
        {u"1.2.3"_s, u'.', std::nullopt},
        {u"30.5"_s, u',', std::nullopt},
        {u""_s, u'.', std::nullopt},
    };
    for (const Row& row : rows) {
        const std::optional<std::int64_t> decided = complementInMillionths(QStringView(row.word), row.separator);
        EXPECT_EQ(decided, row.millionths) << qPrintable(row.word);
        EXPECT_EQ(complementInMillionths(QLatin1StringView(row.word.toLatin1()), row.separator), decided)
            << qPrintable(row.word);
        if (!decided)
            continue;
        const QString text = millionthsText(*decided, row.separator).toString();
        EXPECT_EQ(text, referenceValueText<Extended>(row.word, row.separator)) << qPrintable(row.word);
        EXPECT_EQ(text, referenceValueText<SoftExtended>(row.word, row.separator)) << qPrintable(row.word);
    }
}

TEST(MillionthsValue, IsWhatReadingTheTextGives)
{
    for (std::int64_t millionths : {0LL, 1LL, 5LL, 100000LL, 333333LL, 695000LL, 999999LL, 1000000LL,
                                    1000001LL, -1LL, -500000LL, -1234567899999LL}) {
        const QString text = millionthsText(millionths, u'.').toString();
        EXPECT_EQ(millionthsValue<Extended>(millionths), numberFromTextAs<Extended>(text, u'.')) << millionths;
        EXPECT_EQ(millionthsValue<SoftExtended>(millionths), numberFromTextAs<SoftExtended>(text, u'.'))
            << millionths;
        // The walk decides the range on the millionths alone.
        const double stored = static_cast<double>(millionthsValue<Extended>(millionths));
        EXPECT_EQ(stored >= 0 && stored <= 1, millionths >= 0 && millionths <= 1000000) << millionths;
    }
}

// The whole domain the walk meets most: every percentage from 0 to 100 with four decimals, and
// every value text from 0 to 1, against the reference path bit for bit. A value text goes into the
// file as it is, so it must also be what writing its double gives.
TEST(ComplementInMillionths, EveryPercentageFromZeroToHundredIsTheReferencePaths)
{
    char word[] = "000.0000";
    for (int tenThousandths = 0; tenThousandths <= 1000000; ++tenThousandths) {
        for (int at = 7, rest = tenThousandths; at >= 0; --at) {
            if (at != 3) {
                word[at] = char('0' + rest % 10);
                rest /= 10;
            }
        }
        const std::optional<std::int64_t> millionths = complementInMillionths(QLatin1StringView(word), u'.');
        ASSERT_EQ(millionths, 1000000 - tenThousandths) << word;
        ASSERT_EQ(millionthsText(*millionths, u'.').toString(), referenceValueText<Extended>(QString::fromLatin1(word), u'.'))
            << word;
    }
}

TEST(MillionthsValue, EveryValueTextFromZeroToOneReadsAndWritesAsTheReferencePath)
{
    for (std::int64_t millionths = 0; millionths <= 1000000; ++millionths) {
        const NumberText text = millionthsText(millionths, u'.');
        const Extended value = millionthsValue<Extended>(millionths);
        ASSERT_EQ(value, numberFromText(text.view(), u'.')) << millionths;
        ASSERT_EQ(writeNumberText(Extended(static_cast<double>(value)), u'.').view(), text.view()) << millionths;
    }
}

TEST(UnitIntervalText, DecidesAwayFromTiesAndLeavesTiesToTheReferencePath)
{
    // Around every tie (k + 1/2) millionths, a few doubles either side: what is decided is the
    // reference path's text, and the doubles closest to the tie are left to it.
    for (int k : {0, 1, 4, 12, 250000, 333333, 499999, 695000, 999998, 999999}) {
        const double tie = (k + 0.5) / 1e6;
        double x = tie;
        for (int step = 0; step < 6; ++step)
            x = std::nextafter(x, 0.0);
        for (int step = 0; step < 12; ++step, x = std::nextafter(x, 2.0)) {
            if (x > 1)
                break;
            const QString full = writeNumberText(Extended(x), u'.').toString();
            EXPECT_EQ(full, writeNumberTextOf<SoftExtended>(SoftExtended(x), u'.').toString());
            if (const std::optional<NumberText> decided = unitIntervalText(x, u'.'))
                EXPECT_EQ(decided->toString(), full) << k << " " << step;
            else
                EXPECT_LE(std::fabs(x * 1e6 - (k + 0.5)), 1e-9) << k << " " << step;
        }
    }
    struct Row {
        double x;
        const char16_t* text;
    };
    const Row rows[] = {{0.0, u"0"}, {-0.0, u"0"}, {1.0, u"1"}, {0.5, u"0.5"}, {0.695, u"0.695"},
                        {4e-7, u"0"}, {6e-7, u"0.000001"}, {1e-300, u"0"}, {5e-324, u"0"},
                        {0.9999995000001, u"1"}, {2.0 / 3.0, u"0.666667"}};
    for (const Row& row : rows) {
        const std::optional<NumberText> decided = unitIntervalText(row.x, u'.');
        ASSERT_TRUE(decided.has_value()) << row.x;
        EXPECT_EQ(decided->toString(), QString::fromUtf16(row.text)) << row.x;
        EXPECT_EQ(decided->toString(), writeNumberText(Extended(row.x), u'.').toString()) << row.x;
    }
    // The double nearest to 5e-7 lies just below the tie: the reference path writes 0 for it.
    EXPECT_FALSE(unitIntervalText(5e-7, u'.').has_value());
    for (double outside : {-1e-300, 1.0000000000000002, 2.0, double(INFINITY), double(NAN)})
        EXPECT_FALSE(unitIntervalText(outside, u'.').has_value()) << outside;
}

}
}
