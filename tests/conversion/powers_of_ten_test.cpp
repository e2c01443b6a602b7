#include "powers_of_ten.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

// Exactly representable powers must come out exact; every other factor must be one of the two
// extended values around the power. (That it is the nearer one is checked by the reference model.)
TEST(PowersOfTen, EveryFactorBracketsItsPower)
{
    std::vector<int> exponents;
    for (int k = 0; k < 32; ++k)
        exponents.push_back(k);
    for (int j = 1; j < 16; ++j)
        exponents.push_back(32 * j);
    for (int j = 1; j < 10; ++j)
        exponents.push_back(512 * j);
    for (int k : exponents) {
        const long double power = scaleByPowerOfTen(1.0L, k);
        ASSERT_TRUE(std::isfinite(power)) << k;
        // The software arithmetic holds the same factors, bit for bit.
        EXPECT_EQ(SoftExtended(power), scaleByPowerOfTen(SoftExtended(1), k)) << k;
        const long double below = std::nextafter(power, 0.0L);
        const long double above = std::nextafter(power, std::numeric_limits<long double>::infinity());
        const int here = compareWithPowerOfTen(power, k);
        if (k <= 27) {
            EXPECT_EQ(here, 0) << k;
            continue;
        }
        EXPECT_NE(here, 0) << k;
        if (here > 0)
            EXPECT_LT(compareWithPowerOfTen(below, k), 0) << k;
        else
            EXPECT_GT(compareWithPowerOfTen(above, k), 0) << k;
    }
}

TEST(PowersOfTen, DecimalExponentIsExactAtTheBoundaries)
{
    struct Row {
        long double x;
        int exponent;
    };
    const Row rows[] = {
        {1, 0}, {9.999999999L, 0}, {10, 1}, {0.1L, -1}, {0.1, -1}, {0.09999999999L, -2},
        {1e17L, 17}, {1e18L, 18}, {2e-7L, -7}, {3e300L, 300}, {3e-300L, -300}, {5e4000L, 4000},
        {std::numeric_limits<long double>::max(), 4932}, {std::numeric_limits<long double>::denorm_min(), -4951},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decimalExponent(row.x), row.exponent) << static_cast<double>(row.x);
    for (const Row& row : rows)
        EXPECT_EQ(decimalExponent(SoftExtended(row.x)), row.exponent) << static_cast<double>(row.x);
    // Just below a power of ten that is exactly representable.
    EXPECT_EQ(decimalExponent(std::nextafter(1e18L, 0.0L)), 17);
    EXPECT_EQ(decimalExponent(std::nextafter(1.0L, 0.0L)), -1);
}

TEST(PowersOfTen, ScalingNegativeDividesByTheSameFactors)
{
    EXPECT_EQ(scaleByPowerOfTen(1.0L, -3), 1.0L / 1000);
    EXPECT_EQ(scaleByPowerOfTen(7.0L, -40), (7.0L / 1e8L) / 1e32L);
    EXPECT_EQ(scaleByPowerOfTen(7.0L, 600), ((7.0L * 1e24L) * 1e64L) * 1e512L);
}

}
}
