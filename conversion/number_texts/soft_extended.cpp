#include "soft_extended.h"

#include "base/wide_integers.h"

#include <bit>
#include <utility>
#include <cstring>

namespace orvanel {

namespace {

constexpr int bias = 16383;
constexpr int maximumBiased = 0x7FFF;

// A finite nonzero value as significand * 2^exponent, the significand's top bit set.
struct Unpacked {
    std::uint64_t significand;
    int exponent;
};

Unpacked unpack(std::uint16_t biased, std::uint64_t significand)
{
    const int exponent = (biased == 0 ? 1 : biased) - bias - 63;
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

// Rounds wide * 2^exponent (with sticky set when nonzero bits lie below wide) to the nearest
// extended value, ties to even, going subnormal or infinite where the range ends.
SoftExtended roundAndPack(bool negative, Unsigned128 wide, int exponent, bool sticky)
{
    if (wide == 0)
        return SoftExtended::fromBits(negative, 0, 0);
    // Put the leading bit at position 127.
    const auto high = static_cast<std::uint64_t>(wide >> 64);
    const int up = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(wide));
    wide <<= up;
    exponent -= up;
    // The leading bit's weight is 2^(exponent + 127); as a biased extended exponent:
    int biased = exponent + 127 + bias;
    if (biased <= 0) {
        // Subnormal: the significand keeps the bits at or above 2^(1 - bias - 63).
        const int down = 1 - biased;
        if (down >= 128) {
            sticky = sticky || wide != 0;
            wide = 0;
        } else {
            sticky = sticky || (wide & ((Unsigned128(1) << down) - 1)) != 0;
            wide >>= down;
        }
        biased = 0;
    }
    std::uint64_t significand = static_cast<std::uint64_t>(wide >> 64);
    const std::uint64_t rest = static_cast<std::uint64_t>(wide);
    const bool half = (rest >> 63) != 0;
    const bool belowHalf = (rest << 1) != 0 || sticky;
    if (half && (belowHalf || (significand & 1))) {
        ++significand;
        if (significand == 0) { // carried out of the top bit
            significand = std::uint64_t(1) << 63;
            ++biased;
        } else if (biased == 0 && (significand >> 63) != 0) {
            biased = 1; // rounded up from the largest subnormal to the smallest normal
        }
    }
    if (biased >= maximumBiased)
        return SoftExtended::infinity(negative);
    return SoftExtended::fromBits(negative, static_cast<std::uint16_t>(biased), significand);
}

// Shifts right by `shift` bits; true when a nonzero bit fell off.
bool shiftRightSticky(Unsigned128& wide, int shift)
{
    if (shift <= 0)
        return false;
    if (shift >= 127) {
        const bool lost = wide != 0;
        wide = 0;
        return lost;
    }
    const bool lost = (wide & ((Unsigned128(1) << shift) - 1)) != 0;
    wide >>= shift;
    return lost;
}

SoftExtended addMagnitudes(bool negative, Unpacked a, Unpacked b)
{
    if (a.exponent < b.exponent)
        std::swap(a, b);
    // Both significands in the top of 128 bits, with one spare bit for the carry.
    const Unsigned128 wideA = Unsigned128(a.significand) << 63;
    Unsigned128 wideB = Unsigned128(b.significand) << 63;
    const bool sticky = shiftRightSticky(wideB, a.exponent - b.exponent);
    return roundAndPack(negative, wideA + wideB, a.exponent - 63, sticky);
}

SoftExtended subtractMagnitudes(bool negative, Unpacked a, Unpacked b)
{
    // |a| - |b| with the sign of a; swapped when |b| is larger.
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        negative = !negative;
    }
    const Unsigned128 wideA = Unsigned128(a.significand) << 63;
    Unsigned128 wideB = Unsigned128(b.significand) << 63;
    const bool sticky = shiftRightSticky(wideB, a.exponent - b.exponent);
    // A sticky remainder of b lowers the difference below wideA - wideB: borrow one unit.
    Unsigned128 difference = wideA - wideB;
    if (sticky)
        difference -= 1;
    if (difference == 0 && !sticky)
        return SoftExtended::fromBits(false, 0, 0); // x - x is +0 when rounding to nearest
    return roundAndPack(negative, difference, a.exponent - 63, sticky);
}

}

SoftExtended SoftExtended::fromBits(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
{
    SoftExtended value;
    value.negative = negative;
    value.exponent = biasedExponent;
    value.bits = significand;
    return value;
}

SoftExtended SoftExtended::infinity(bool negative)
{
    return fromBits(negative, maximumBiased, std::uint64_t(1) << 63);
}

SoftExtended::SoftExtended(unsigned long long value)
{
    *this = roundAndPack(false, value, 0, false);
}

SoftExtended::SoftExtended(long long value)
{
    const bool isNegative = value < 0;
    const unsigned long long magnitude = isNegative ? 0ULL - static_cast<unsigned long long>(value)
                                                    : static_cast<unsigned long long>(value);
    *this = roundAndPack(isNegative, magnitude, 0, false);
}

SoftExtended::SoftExtended(double value)
{
    std::uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    const bool isNegative = (raw >> 63) != 0;
    const int biased = static_cast<int>((raw >> 52) & 0x7FF);
    const std::uint64_t fraction = raw & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) {
        *this = infinity(isNegative); // no NaN arises in the conversion
        return;
    }
    if (biased == 0) {
        *this = roundAndPack(isNegative, fraction, -1074, false);
        negative = isNegative; // keeps the sign of zero
        return;
    }
    *this = roundAndPack(isNegative, fraction | (std::uint64_t(1) << 52), biased - 1075, false);
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
SoftExtended::SoftExtended(long double value)
{
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint16_t signAndExponent;
    std::memcpy(&bits, bytes, sizeof bits);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    negative = (signAndExponent >> 15) != 0;
    exponent = signAndExponent & 0x7FFF;
}

SoftExtended::operator long double() const
{
    long double value = 0;
    unsigned char bytes[sizeof value] = {};
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
    std::memcpy(bytes, &bits, sizeof bits);
    std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
#endif

SoftExtended::operator double() const
{
    std::uint64_t raw = static_cast<std::uint64_t>(negative) << 63;
    if (isInfinite()) {
        raw |= std::uint64_t(0x7FF) << 52;
    } else if (!isZero()) {
        const Unpacked value = unpack(exponent, bits);
        // Leading bit weight 2^(value.exponent + 63); biased as a double:
        int biased = value.exponent + 63 + 1023;
        std::uint64_t significand = value.significand;
        int dropped = 11; // 64 - 53
        if (biased <= 0) {
            dropped += 1 - biased;
            biased = 0;
        }
        std::uint64_t kept;
        bool half;
        bool belowHalf;
        if (dropped >= 64) {
            kept = 0;
            half = dropped == 64 && (significand >> 63) != 0;
            belowHalf = dropped == 64 ? (significand << 1) != 0 : significand != 0;
        } else {
            kept = significand >> dropped;
            half = ((significand >> (dropped - 1)) & 1) != 0;
            belowHalf = (significand & ((std::uint64_t(1) << (dropped - 1)) - 1)) != 0;
        }
        if (half && (belowHalf || (kept & 1)))
            ++kept;
        if (biased == 0) {
            raw |= kept; // a carry into bit 52 makes it the smallest normal, as it should
        } else {
            if (kept >> 53) { // carried out
                kept >>= 1;
                ++biased;
            }
            if (biased >= 0x7FF)
                raw |= std::uint64_t(0x7FF) << 52;
            else
                raw |= (std::uint64_t(biased) << 52) | (kept & ((std::uint64_t(1) << 52) - 1));
        }
    }
    double result;
    std::memcpy(&result, &raw, sizeof result);
    return result;
}

long long SoftExtended::roundToInteger() const
{
    if (isZero())
        return 0;
    const Unpacked value = unpack(exponent, bits);
    std::uint64_t whole;
    if (value.exponent >= 0) {
        whole = value.significand << value.exponent;
    } else if (value.exponent <= -65) {
        whole = 0;
    } else {
        const int shift = -value.exponent;
        const Unsigned128 wide = Unsigned128(value.significand) << (64 - shift);
        whole = static_cast<std::uint64_t>(wide >> 64);
        const std::uint64_t rest = static_cast<std::uint64_t>(wide);
        const bool half = (rest >> 63) != 0;
        if (half && ((rest << 1) != 0 || (whole & 1)))
            ++whole;
    }
    return negative ? -static_cast<long long>(whole) : static_cast<long long>(whole);
}

SoftExtended SoftExtended::operator-() const
{
    return fromBits(!negative, exponent, bits);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (a.isInfinite())
        return a;
    if (b.isInfinite())
        return b;
    if (b.isZero())
        return a.isZero() ? SoftExtended::fromBits(a.negative && b.negative, 0, 0) : a;
    if (a.isZero())
        return b;
    const Unpacked x = unpack(a.exponent, a.bits);
    const Unpacked y = unpack(b.exponent, b.bits);
    return a.negative == b.negative ? addMagnitudes(a.negative, x, y) : subtractMagnitudes(a.negative, x, y);
}

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    return a + (-b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    const bool negative = a.negative != b.negative;
    if (a.isInfinite() || b.isInfinite())
        return SoftExtended::infinity(negative);
    if (a.isZero() || b.isZero())
        return SoftExtended::fromBits(negative, 0, 0);
    const Unpacked x = unpack(a.exponent, a.bits);
    const Unpacked y = unpack(b.exponent, b.bits);
    return roundAndPack(negative, Unsigned128(x.significand) * y.significand, x.exponent + y.exponent, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    const bool negative = a.negative != b.negative;
    if (a.isInfinite() || b.isZero())
        return SoftExtended::infinity(negative); // dividing by zero does not arise in the conversion
    if (b.isInfinite() || a.isZero())
        return SoftExtended::fromBits(negative, 0, 0);
    const Unpacked x = unpack(a.exponent, a.bits);
    const Unpacked y = unpack(b.exponent, b.bits);
    // Quotient of x * 2^64 by y: 64 or 65 bits; then one more bit, the remainder as sticky.
    const Unsigned128 dividend = Unsigned128(x.significand) << 64;
    Unsigned128 quotient = dividend / y.significand;
    Unsigned128 remainder = dividend % y.significand;
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= y.significand) {
        quotient |= 1;
        remainder -= y.significand;
    }
    return roundAndPack(negative, quotient, x.exponent - y.exponent - 65, remainder != 0);
}

bool operator==(SoftExtended a, SoftExtended b)
{
    if (a.isZero() && b.isZero())
        return true;
    return a.negative == b.negative && a.exponent == b.exponent && a.bits == b.bits;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    if (a == b)
        return std::partial_ordering::equivalent;
    if (a.isZero())
        return b.negative ? std::partial_ordering::greater : std::partial_ordering::less;
    if (b.isZero())
        return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
    if (a.negative != b.negative)
        return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto magnitude = a.exponent != b.exponent ? a.exponent <=> b.exponent : a.bits <=> b.bits;
    const bool aLarger = magnitude == std::strong_ordering::greater;
    return (aLarger != a.negative) ? std::partial_ordering::greater : std::partial_ordering::less;
}

}
