#include "base/big_integer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace orvanel {
namespace {

// A number of the given count of 64-bit limbs, each random, the top one not 0.
BigInteger randomNumber(int limbs, bool negative, std::mt19937_64& random)
{
    BigInteger number;
    for (int i = 0; i < limbs; ++i)
        number = number.shiftedLeft(64) + Integer128(random() | (i == 0 ? 1 : 0));
    return negative ? Integer128(0) - number : number;
}

BigInteger fromLimbs(std::initializer_list<std::uint64_t> lowestFirst)
{
    BigInteger number;
    for (auto limb = std::rbegin(lowestFirst); limb != std::rend(lowestFirst); ++limb)
        number = number.shiftedLeft(64) + Integer128(*limb);
    return number;
}

// The quotient is the nearest whole number: what is left of the dividend is at most half the
// divisor, and at exactly half the quotient lies away from zero, beyond the dividend.
void expectNearestWhole(const BigInteger& dividend, const BigInteger& divisor, int turn)
{
    const BigInteger rest = dividend - roundedQuotient(dividend, divisor) * divisor;
    const BigInteger twiceRest = rest.magnitude().shiftedLeft(1);
    EXPECT_LE(twiceRest, divisor.magnitude()) << turn;
    if (twiceRest == divisor.magnitude()) {
        EXPECT_NE(rest.isNegative(), dividend.isNegative()) << turn;
    }
}

// At every size a double's millionths and their products reach, and beyond; with exact halves,
// and the rare digit guessed one too large (a dividend and divisor made for it).
TEST(BigInteger, QuotientIsTheNearestWhole)
{
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> limbs(1, 40);
    std::bernoulli_distribution heads;
    for (int turn = 0; turn < 1000; ++turn) {
        const BigInteger a = randomNumber(limbs(random), heads(random), random);
        const BigInteger b = randomNumber(limbs(random), heads(random), random);
        expectNearestWhole(a, b, turn);
        expectNearestWhole(a * b, b, turn);
        const BigInteger half = a * (b + b) + (heads(random) ? b : Integer128(0) - b);
        expectNearestWhole(half, b + b, turn);
        EXPECT_EQ(roundedQuotient(a * b, b), a) << turn;
        EXPECT_EQ(half - a * b + a * b, half) << turn;
    }
    const std::uint64_t topBit = std::uint64_t(1) << 63;
    const BigInteger addedBack = fromLimbs({0, 0, topBit, topBit - 1});
    expectNearestWhole(addedBack, fromLimbs({1, 0, topBit}), -1);
    EXPECT_EQ(roundedQuotient(addedBack, fromLimbs({1, 0, topBit})), Integer128(std::numeric_limits<std::uint64_t>::max()));
}

TEST(BigInteger, OrdersAndConvertsBySignAndSize)
{
    const BigInteger big = BigInteger(Integer128(1)).shiftedLeft(1000);
    const BigInteger minusBig = Integer128(0) - big;
    EXPECT_LT(minusBig, Integer128(-1));
    EXPECT_LT(Integer128(-1), Integer128(0));
    EXPECT_LT(Integer128(0), big);
    EXPECT_LT(big - Integer128(1), big);
    EXPECT_EQ(big.toLongDouble(), std::ldexp(1.0L, 1000));
    EXPECT_EQ(minusBig.clamped(7), -7);
    EXPECT_EQ(BigInteger(Integer128(-5)).clamped(7), -5);
    EXPECT_EQ(BigInteger(Integer128(1) << 64).clamped(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

}
}
