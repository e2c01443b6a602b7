/*
 * Scales extended values by powers of ten and finds their decimal exponents. Scaling is rounded
 * arithmetic with stored powers, at most three multiplications or divisions. The decimal exponent
 * is exact: x is split into a 64-bit integer and a power of two, a guess is made from the binary
 * exponent, and compareWithPowerOfTen settles it in integer arithmetic that never rounds. The
 * layout of the two number formats matters only in fromStored and decompose.
 */
#include "powers_of_ten.h"

#include "base/big_integer.h"
#include "base/wide_integers.h"

#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstring>
#include <cstdint>
#include <type_traits>

namespace orvanel {

namespace {

// The powers as the extended values nearest to them, bit for bit (biased exponent, significand);
// the tests check each against the exact power.
struct StoredPower {
    std::uint16_t biasedExponent;
    std::uint64_t significand;
};
const StoredPower smallPowerBits[32] = {
    {0x3FFF, 0x8000000000000000ULL},
    {0x4002, 0xA000000000000000ULL},
    {0x4005, 0xC800000000000000ULL},
    {0x4008, 0xFA00000000000000ULL},
    {0x400C, 0x9C40000000000000ULL},
    {0x400F, 0xC350000000000000ULL},
    {0x4012, 0xF424000000000000ULL},
    {0x4016, 0x9896800000000000ULL},
    {0x4019, 0xBEBC200000000000ULL},
    {0x401C, 0xEE6B280000000000ULL},
    {0x4020, 0x9502F90000000000ULL},
    {0x4023, 0xBA43B74000000000ULL},
    {0x4026, 0xE8D4A51000000000ULL},
    {0x402A, 0x9184E72A00000000ULL},
    {0x402D, 0xB5E620F480000000ULL},
    {0x4030, 0xE35FA931A0000000ULL},
    {0x4034, 0x8E1BC9BF04000000ULL},
    {0x4037, 0xB1A2BC2EC5000000ULL},
    {0x403A, 0xDE0B6B3A76400000ULL},
    {0x403E, 0x8AC7230489E80000ULL},
    {0x4041, 0xAD78EBC5AC620000ULL},
    {0x4044, 0xD8D726B7177A8000ULL},
    {0x4048, 0x878678326EAC9000ULL},
    {0x404B, 0xA968163F0A57B400ULL},
    {0x404E, 0xD3C21BCECCEDA100ULL},
    {0x4052, 0x84595161401484A0ULL},
    {0x4055, 0xA56FA5B99019A5C8ULL},
    {0x4058, 0xCECB8F27F4200F3AULL},
    {0x405C, 0x813F3978F8940984ULL},
    {0x405F, 0xA18F07D736B90BE5ULL},
    {0x4062, 0xC9F2C9CD04674EDFULL},
    {0x4065, 0xFC6F7C4045812296ULL},
};
const StoredPower middlePowerBits[16] = {
    {0x3FFF, 0x8000000000000000ULL},
    {0x4069, 0x9DC5ADA82B70B59EULL},
    {0x40D3, 0xC2781F49FFCFA6D5ULL},
    {0x413D, 0xEFB3AB16C59B14A3ULL},
    {0x41A8, 0x93BA47C980E98CE0ULL},
    {0x4212, 0xB616A12B7FE617AAULL},
    {0x427C, 0xE070F78D3927556BULL},
    {0x42E7, 0x8A5296FFE33CC930ULL},
    {0x4351, 0xAA7EEBFB9DF9DE8EULL},
    {0x43BB, 0xD226FC195C6A2F8CULL},
    {0x4426, 0x81842F29F2CCE376ULL},
    {0x4490, 0x9FA42700DB900AD2ULL},
    {0x44FA, 0xC4C5E310AEF8AA17ULL},
    {0x4564, 0xF28A9C07E9B09C59ULL},
    {0x45CF, 0x957A4AE1EBF7F3D4ULL},
    {0x4639, 0xB83ED8DC0795A262ULL},
};
const StoredPower largePowerBits[10] = {
    {0x3FFF, 0x8000000000000000ULL},
    {0x46A3, 0xE319A0AEA60E91C7ULL},
    {0x4D48, 0xC976758681750C17ULL},
    {0x53ED, 0xB2B8353B3993A7E4ULL},
    {0x5A92, 0x9E8B3B5DC53D5DE5ULL},
    {0x6137, 0x8CA554C020A1F0A6ULL},
    {0x67DB, 0xF9895D25D88B5A8BULL},
    {0x6E80, 0xDD5DC8A2BF27F3F8ULL},
    {0x7525, 0xC46052028A20979BULL},
    {0x7BCA, 0xAE3511626ED559F0ULL},
};

template <typename Real>
Real fromStored(StoredPower power)
{
    if constexpr (std::is_same_v<Real, SoftExtended>) {
        return SoftExtended::fromBits(false, power.biasedExponent, power.significand);
    } else {
        Real value = 0;
        // The native format keeps its significand in bytes 0 to 7 and the exponent with the sign
        // in bytes 8 and 9; the copy stops after those 10, as the rest of Real is padding.
        unsigned char bytes[sizeof(Real)] = {};
        std::memcpy(bytes, &power.significand, 8);
        std::memcpy(bytes + 8, &power.biasedExponent, 2);
        std::memcpy(&value, bytes, 10);
        return value;
    }
}

template <typename Real>
struct PowerTables {
    // small[i] is 10^i, middle[i] is 10^(32i) and large[i] is 10^(512i), so one of each makes any
    // power up to 10^5119.
    Real small[32];
    Real middle[16];
    Real large[10];

    PowerTables()
    {
        for (int i = 0; i < 32; ++i) small[i] = fromStored<Real>(smallPowerBits[i]);
        for (int i = 0; i < 16; ++i) middle[i] = fromStored<Real>(middlePowerBits[i]);
        for (int i = 0; i < 10; ++i) large[i] = fromStored<Real>(largePowerBits[i]);
    }
};

template <typename Real>
const PowerTables<Real>& powerTables()
{
    // Built once for each Real, on first use, so it is ready even for a call made during static
    // initialisation.
    static const PowerTables<Real> tables;
    return tables;
}

// 5^0 to 5^27, the powers below 2^63.
constexpr auto powersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();

// The exponent must not be negative. For 60, two factors of 5^27 leave 5^6.
BigInteger timesPowerOfFive(BigInteger value, int exponent)
{
    constexpr int largestHeld = int(powersOfFive.size()) - 1;
    for (; exponent > largestHeld; exponent -= largestHeld)
        value = value * BigInteger(powersOfFive[largestHeld]);
    return value * BigInteger(powersOfFive[static_cast<std::size_t>(exponent)]);
}

int sign(Unsigned128 a, Unsigned128 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// x = significand * 2^exponent with the significand's top bit set.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

// Read straight from the 80-bit layout: 64-bit significand with its leading bit, then a
// 15-bit biased exponent. Subnormals are shifted up so that the top bit is set.
Binary decompose(std::uint16_t biasedExponent, std::uint64_t significand)
{
    // A stored exponent of 0 has the same scale as 1. The 63 is subtracted because the significand
    // is read as a whole number: 1.0 is 2^63 * 2^-63.
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63;
    // The significand must not be zero: the shift would be 64, its full width, which C++ leaves
    // undefined.
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

template <typename Real>
Binary decompose(Real x)
{
    if constexpr (std::is_same_v<Real, SoftExtended>) {
        return decompose(x.biasedExponent(), x.significand());
    } else {
        unsigned char bytes[sizeof(Real)];
        std::memcpy(bytes, &x, sizeof bytes);
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::memcpy(&significand, bytes, sizeof significand);
        std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
        // The sign bit is masked off, so the result describes |x|.
        return decompose(static_cast<std::uint16_t>(signAndExponent & 0x7FFF), significand);
    }
}

}

// |q| must not exceed 5119, the end of the tables. For q = -1000 the indexes are 8, 15 and 1, and
// x is divided by 10^8, 10^480 and 10^512 in turn.
template <typename Real>
Real scaleByPowerOfTen(Real x, int q)
{
    const int magnitude = q < 0 ? -q : q;
    const PowerTables<Real>& tables = powerTables<Real>();
    const int indexes[3] = {magnitude % 32, (magnitude / 32) % 16, magnitude / 512};
    const Real* const factors[3] = {tables.small, tables.middle, tables.large};
    for (int step = 0; step < 3; ++step) {
        if (indexes[step] == 0)
            continue; // 10^0
        const Real factor = factors[step][indexes[step]];
        // Negative powers divide because 10^-k has no exact binary form, while powers up to 10^27
        // are held exactly. Each step rounds, so taking the factors in another order could change
        // the last bit.
        x = q > 0 ? x * factor : x / factor;
    }
    return x;
}

// Gives the sign of x - 10^k for a positive x. As 10^k is 5^k * 2^k, the twos go into the shift
// and only the power of five has to be multiplied out.
template <typename Real>
int compareWithPowerOfTen(Real x, int k)
{
    const auto [significand, exponent] = decompose(x);
    const int magnitude = k < 0 ? -k : k;
    if (magnitude <= 27) {
        // 5^27 < 2^63 <= significand: 128-bit arithmetic is exact here.
        const std::uint64_t five = powersOfFive[static_cast<std::size_t>(magnitude)];
        if (k >= 0) { // significand * 2^(exponent - k) against 5^k
            const int shift = exponent - k;
            if (shift >= 0)
                return 1;
            // 5^k shifted by 64 or more exceeds any 64-bit significand; with a smaller shift it
            // stays below 2^126 and fits.
            if (-shift >= 64)
                return -1;
            return sign(significand, static_cast<Unsigned128>(five) << -shift);
        }
        // significand * 5^|k| * 2^(exponent + |k|) against 1
        const Unsigned128 product = static_cast<Unsigned128>(significand) * five;
        const int shift = exponent + magnitude;
        if (shift >= 0)
            return 1;
        // The product is below 2^127, so 2^128 already exceeds it, and shifting a 128-bit value by
        // 128 would be undefined.
        if (-shift >= 128)
            return -1;
        return sign(product, static_cast<Unsigned128>(1) << -shift);
    }
    BigInteger left(significand);
    BigInteger right(1);
    int shift;
    if (k >= 0) {
        right = timesPowerOfFive(right, magnitude);
        shift = exponent - k;
    } else {
        left = timesPowerOfFive(left, magnitude);
        shift = exponent + magnitude;
    }
    // The power of two goes to the side where its exponent is not negative, so both numbers stay
    // whole.
    if (shift >= 0)
        left = left.shiftedLeft(shift);
    else
        right = right.shiftedLeft(-shift);
    const std::strong_ordering order = left <=> right;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

template <typename Real>
int decimalExponent(Real x)
{
    // The significand lies in [2^63, 2^64), hence the 63. x must be positive.
    const int binaryExponent = decompose(x).exponent + 63; // x in [2^e, 2^(e+1))
    // A lower bound from the binary exponent, then corrected by exact comparisons.
    int k = static_cast<int>(std::floor(binaryExponent * 0.301029995663981195));
    // Lowers a guess that the rounded product has put too high.
    while (compareWithPowerOfTen(x, k) < 0)
        --k;
    // 12 lies in [2^3, 2^4), so the guess is floor(0.903) = 0; 12 >= 10 lifts it to 1, and 12 <
    // 100 ends the loop.
    while (compareWithPowerOfTen(x, k + 1) >= 0)
        ++k;
    return k;
}

#define ORVANEL_INSTANTIATE(Real)                       \
    template Real scaleByPowerOfTen<Real>(Real, int);   \
    template int compareWithPowerOfTen<Real>(Real, int); \
    template int decimalExponent<Real>(Real);
ORVANEL_FOR_EACH_ARITHMETIC(ORVANEL_INSTANTIATE)
#undef ORVANEL_INSTANTIATE

}
