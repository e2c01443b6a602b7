/*
 * Runs a table of values through patchPercentText twice, once with no decimals count and once with
 * 2, and compares the texts. The percent expected is 100 times (1 - value), so 0 gives 100 and
 * 1.25 gives -25.
 */
#include "comparison/change_texts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// The patch a value stands for, exact to the millionth within a thousand times full scale, and in
// the general form beyond, in both the shortest and the fixed texts.
TEST(ChangeTexts, APatchPercentIsExactWithinAThousandTimesFullScale)
{
    struct Row {
        const char* name;
        double value;
        QString shortest;
        // Padded with zeros up to and including 1000 either side of 0; past that the count has no
        // effect, so -1000.5 gives 100150 in both texts.
        QString twoDecimals;
    };
    // The value itself is rounded to millionths, not the difference: 0.0000005 becomes 0.000001
    // and leaves 99.9999, where rounding 0.9999995 would give 100. A hundred times DBL_MAX exceeds
    // a double, hence the exponent 310.
    const Row rows[] = {
        {"0 is the solid patch", 0, u"100"_s, u"100.00"_s},
        {"1 is paper", 1, u"0"_s, u"0.00"_s},
        {"a hair above 1 is no negative zero", 1.0000001, u"0"_s, u"0.00"_s},
        {"the sixth decimal", 0.123456, u"87.6544"_s, u"87.65"_s},
        {"half a millionth rounds away from zero", 0.0000005, u"99.9999"_s, u"100.00"_s},
        {"below half a millionth", 0.0000004, u"100"_s, u"100.00"_s},
        {"the seventh decimal", 0.9999996, u"0"_s, u"0.00"_s},
        {"negative: above 100 %", -0.5, u"150"_s, u"150.00"_s},
        {"above 1: below 0 %", 1.25, u"-25"_s, u"-25.00"_s},
        {"a small patch below 0 %", 1.0004, u"-0.04"_s, u"-0.04"_s},
        {"the cut-off", -1000, u"100100"_s, u"100100.00"_s},
        {"the other cut-off", 1000, u"-99900"_s, u"-99900.00"_s},
        {"beyond the cut-off", -1000.5, u"100150"_s, u"100150"_s},
        {"far beyond", -1e13, u"1e+15"_s, u"1e+15"_s},
        {"the largest double, without overflow", DBL_MAX, u"-1.79769e+310"_s, u"-1.79769e+310"_s},
        {"infinity", -std::numeric_limits<double>::infinity(), u"inf"_s, u"inf"_s},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), u"nan"_s, u"nan"_s},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(patchPercentText(row.value), row.shortest) << row.name;
        EXPECT_EQ(patchPercentText(row.value, 2), row.twoDecimals) << row.name;
    }
    // Zero decimals also drops the decimal point.
    EXPECT_EQ(patchPercentText(0.25, 0), u"75"_s);
}

}
}
