// A software 80-bit extended value: 64-bit significand with an explicit leading bit, 15-bit
// exponent, round to nearest with ties to even, subnormals, overflow to infinity. It gives the
// same bits as the x87 format, for platforms whose long double is something else.
#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

namespace orvanel {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    SoftExtended(int value) : SoftExtended(static_cast<long long>(value)) {}
    SoftExtended(long long value);
    SoftExtended(unsigned long long value);
    SoftExtended(double value);
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
    // Exact both ways where long double is this very format, so the two arithmetics can be compared.
    SoftExtended(long double value);
    explicit operator long double() const;
#endif

    static SoftExtended fromBits(bool negative, std::uint16_t biasedExponent, std::uint64_t significand);
    static SoftExtended infinity(bool negative = false);

    explicit operator double() const;
    // Rounded to a whole number, ties to even; the value must lie within the range of long long.
    long long roundToInteger() const;

    bool isNegative() const { return negative; }
    std::uint16_t biasedExponent() const { return exponent; }
    std::uint64_t significand() const { return bits; }
    bool isZero() const { return exponent == 0 && bits == 0; }
    bool isInfinite() const { return exponent == 0x7FFF; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended operator-() const;
    SoftExtended& operator+=(SoftExtended other) { return *this = *this + other; }
    SoftExtended& operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended& operator/=(SoftExtended other) { return *this = *this / other; }

    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

private:
    bool negative = false;
    std::uint16_t exponent = 0; // biased by 16383; 0 for zero and subnormals, 0x7FFF for infinity
    std::uint64_t bits = 0;     // the significand, leading bit explicit
};

}
