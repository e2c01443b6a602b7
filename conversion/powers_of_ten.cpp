#include "powers_of_ten.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

namespace orvanel {

namespace {

__extension__ typedef unsigned __int128 Unsigned128; // a GCC and Clang extension on x86-64

// Decimal literals: the compiler rounds each to the nearest extended value
// (the tests check every one against the exact power).
constexpr Extended smallPowers[32] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L,
    1e30L, 1e31L,
};
constexpr Extended middlePowers[16] = {
    1e0L, 1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
constexpr Extended largePowers[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L,
    1e4096L, 1e4608L,
};

// Just enough of an unsigned big integer for exact comparisons.
class BigUnsigned {
public:
    explicit BigUnsigned(Unsigned128 value)
    {
        while (value != 0) {
            limbs.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }
    void multiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    void multiplyByPowerOfFive(int exponent)
    {
        for (; exponent >= 13; exponent -= 13)
            multiplyBy(1220703125u); // 5^13
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 5;
        multiplyBy(rest);
    }
    void shiftLeft(int bits)
    {
        if (limbs.empty())
            return;
        limbs.insert(limbs.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int within = bits % 32;
        if (within == 0)
            return;
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint32_t next = limb >> (32 - within);
            limb = (limb << within) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs.push_back(carry);
    }
    friend int compare(const BigUnsigned& a, const BigUnsigned& b)
    {
        if (a.limbs.size() != b.limbs.size())
            return a.limbs.size() < b.limbs.size() ? -1 : 1;
        for (std::size_t i = a.limbs.size(); i-- > 0;)
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs; // least significant first
};

constexpr std::uint64_t powerOfFive(int exponent)
{
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 5;
    return result;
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
Binary decompose(Extended x)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    int exponent = (signAndExponent & 0x7FFF) == 0 ? 1 - 16383 - 63 : (signAndExponent & 0x7FFF) - 16383 - 63;
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

}

Extended scaleByPowerOfTen(Extended x, int q)
{
    const int magnitude = q < 0 ? -q : q;
    const Extended factors[3] = {
        smallPowers[magnitude % 32],
        middlePowers[(magnitude / 32) % 16],
        largePowers[magnitude / 512],
    };
    for (Extended factor : factors) {
        if (factor == 1.0L)
            continue;
        x = q > 0 ? x * factor : x / factor;
    }
    return x;
}

int compareWithPowerOfTen(Extended x, int k)
{
    const auto [significand, exponent] = decompose(x);
    const int magnitude = k < 0 ? -k : k;
    if (magnitude <= 27) {
        // 5^27 < 2^63 <= significand: 128-bit arithmetic is exact here.
        const std::uint64_t five = powerOfFive(magnitude);
        if (k >= 0) { // significand * 2^(exponent - k) against 5^k
            const int shift = exponent - k;
            if (shift >= 0)
                return 1;
            if (-shift >= 64)
                return -1;
            return sign(significand, static_cast<Unsigned128>(five) << -shift);
        }
        // significand * 5^|k| * 2^(exponent + |k|) against 1
        const Unsigned128 product = static_cast<Unsigned128>(significand) * five;
        const int shift = exponent + magnitude;
        if (shift >= 0)
            return 1;
        if (-shift >= 128)
            return -1;
        return sign(product, static_cast<Unsigned128>(1) << -shift);
    }
    BigUnsigned left(significand);
    BigUnsigned right(1);
    int shift;
    if (k >= 0) {
        right.multiplyByPowerOfFive(magnitude);
        shift = exponent - k;
    } else {
        left.multiplyByPowerOfFive(magnitude);
        shift = exponent + magnitude;
    }
    if (shift >= 0)
        left.shiftLeft(shift);
    else
        right.shiftLeft(-shift);
    return compare(left, right);
}

int decimalExponent(Extended x)
{
    const int binaryExponent = decompose(x).exponent + 63; // x in [2^e, 2^(e+1))
    // A lower bound from the binary exponent, then corrected by exact comparisons.
    int k = static_cast<int>(std::floor(binaryExponent * 0.301029995663981195));
    while (compareWithPowerOfTen(x, k) < 0)
        --k;
    while (compareWithPowerOfTen(x, k + 1) >= 0)
        ++k;
    return k;
}

}
