/*
 * Runs SoftExtended and the hardware's long double side by side and demands the same bits from
 * both, so it has meaning only where long double is the x87 80-bit format. Operands built from raw
 * bits cross into either arithmetic through soft and native. Sums, differences, products,
 * quotients and comparisons come first, then conversions to and from double and integers. A short
 * table adds the edges that random operands would rarely hit.
 */
#include "soft_extended.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace orvanel {
namespace {

SoftExtended soft(long double x)
{
    return SoftExtended(x);
}

long double native(SoftExtended x)
{
    return static_cast<long double>(x);
}

// Compares the ten bytes that carry sign, exponent and significand, leaving out the padding that
// follows them in a long double. Unlike ==, this tells +0 from -0. Two NaNs count as the same
// whatever their payload.
bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0 || (std::isnan(a) && std::isnan(b));
}

// Values across the whole range, dense near the edges where rounding goes subnormal or infinite.
class RandomExtended {
public:
    long double next()
    {
        std::uint64_t significand = random();
        int biased;
        switch (random() % 4) {
        // The remainder ends at 0x7FFE and the other cases stay at or below it, so next() never
        // gives infinity or NaN, whose exponent is 0x7FFF.
        case 0: biased = static_cast<int>(random() % 0x7FFF); break;
        case 1: biased = static_cast<int>(random() % 80); break;            // subnormal and tiny
        case 2: biased = 0x7FFE - static_cast<int>(random() % 80); break;   // near overflow
        default: biased = 16383 - 70 + static_cast<int>(random() % 140); break; // around 1
        }
        // The format stores the leading significand bit itself: it is set for a normal number and
        // clear at exponent 0. Any other pairing would not be an ordinary number.
        if (biased != 0)
            significand |= std::uint64_t(1) << 63;
        else
            significand &= ~(std::uint64_t(1) << 63);
        // Clears at most the 59 lowest bits, so the leading bit set above survives.
        if (random() % 8 == 0)
            significand &= ~((std::uint64_t(1) << (random() % 60)) - 1); // short significands: ties
        return native(SoftExtended::fromBits(random() % 2, static_cast<std::uint16_t>(biased), significand));
    }

private:
    // The seed is fixed, so a failing pair of operands comes back on the next run.
    std::mt19937_64 random{20261216};
};

TEST(SoftExtended, ArithmeticMatchesTheX87BitForBit)
{
    RandomExtended values;
    for (int i = 0; i < 400000; ++i) {
        const long double a = values.next();
        long double b = values.next();
        // Moves b to the exponent of a: with a near 2^3 and b near 2^-5, b is scaled by 2^8.
        if (i % 5 == 0) // close exponents exercise cancellation
            b = std::ldexp(b, std::ilogb(a) - std::ilogb(b));
        ASSERT_TRUE(sameBits(native(soft(a) + soft(b)), a + b)) << (double)a << " + " << (double)b;
        ASSERT_TRUE(sameBits(native(soft(a) - soft(b)), a - b)) << (double)a << " - " << (double)b;
        ASSERT_TRUE(sameBits(native(soft(a) * soft(b)), a * b)) << (double)a << " * " << (double)b;
        if (b != 0) {
            ASSERT_TRUE(sameBits(native(soft(a) / soft(b)), a / b)) << (double)a << " / " << (double)b;
        }
        ASSERT_EQ(soft(a) < soft(b), a < b);
        ASSERT_EQ(soft(a) == soft(b), a == b);
    }
}

TEST(SoftExtended, ConversionsMatchTheX87)
{
    RandomExtended values;
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const long double a = values.next();
        const double narrowed = static_cast<double>(a);
        const double softNarrowed = static_cast<double>(soft(a));
        // Compared as bytes, so that the sign of a zero counts too.
        ASSERT_EQ(std::memcmp(&narrowed, &softNarrowed, 8), 0) << (double)a;

        std::uint64_t raw = random();
        double d;
        std::memcpy(&d, &raw, 8);
        if (std::isnan(d))
            continue;
        ASSERT_TRUE(sameBits(native(SoftExtended(d)), static_cast<long double>(d))) << d;

        // The shift clears the top bit, so the value is not negative and fits the 64-bit
        // significand exactly. Scaling it down then loses nothing, and roundToInteger does the
        // only rounding.
        const long long whole = static_cast<long long>(random() >> 1);
        ASSERT_TRUE(sameBits(native(SoftExtended(whole)), static_cast<long double>(whole)));
        const long double scaled = std::ldexp(static_cast<long double>(whole), -static_cast<int>(random() % 70));
        ASSERT_EQ(soft(scaled).roundToInteger(), std::llrint(scaled)) << (double)scaled;
    }
}

TEST(SoftExtended, EdgeCases)
{
    const long double max = std::numeric_limits<long double>::max();
    const long double tiny = std::numeric_limits<long double>::denorm_min();
    struct Row {
        const char* name;
        long double soft;
        long double expected;
    };
    const Row rows[] = {
        {"overflow to infinity", native(soft(max) * soft(2.0L)), max * 2.0L},
        {"underflow to zero", native(soft(tiny) / soft(4.0L)), tiny / 4.0L},
        {"half the smallest rounds to even zero", native(soft(tiny) * soft(0.5L)), 0.0L},
        {"x - x is +0", native(soft(0.1L) - soft(0.1L)), 0.0L},
        {"one third", native(soft(1.0L) / soft(3.0L)), 1.0L / 3.0L},
        {"ten to the eighteenth", native(SoftExtended(1000000000000000000LL)), 1e18L},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(sameBits(row.soft, row.expected)) << row.name;
    // 1e309 is finite as a long double but above the largest double, about 1.8e308, so narrowing
    // has to overflow.
    EXPECT_TRUE(std::isinf(static_cast<double>(soft(1e309L))));
    EXPECT_EQ(static_cast<double>(soft(-0.0L)), 0.0);
    // The == above holds for either zero, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(static_cast<double>(soft(-0.0L))));
}

}
}
