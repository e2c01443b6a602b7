// Whole numbers of any size, held exactly: the comparison's arithmetic where a file's values lie
// beyond the reach of 64-bit millionths (a double may reach 1E308, over a thousand bits).
#pragma once

#include "base/wide_integers.h"

#include <QVarLengthArray>
#include <compare>
#include <cstdint>

namespace orvanel {

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(Integer128 value); // NOLINT: a whole number is a big one
    BigInteger(const BigInteger&) = default;
    BigInteger(BigInteger&&) = default;
    BigInteger& operator=(const BigInteger&) = default;
    // By copy: Qt 6.4's QVarLengthArray, moved onto one that holds memory of its own, loses that memory.
    BigInteger& operator=(BigInteger&& other) { return *this = other; }

    BigInteger shiftedLeft(int bits) const;
    BigInteger magnitude() const;
    bool isNegative() const { return negative; }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) = default;

    // Near enough for a mark on the plot; no figure is decided on it.
    long double toLongDouble() const;
    // The number, or the nearer of -limit and limit when it lies beyond them.
    std::int64_t clamped(std::int64_t limit) const;

private:
    using Limbs = QVarLengthArray<std::uint64_t, 4>; // the magnitude, lowest 64 bits first, no top zero limb
    friend BigInteger roundedQuotient(const BigInteger& numerator, const BigInteger& denominator);
    BigInteger(bool negative, Limbs limbs);

    bool negative = false; // never for zero
    Limbs limbs;
};

// numerator / denominator rounded to a whole number, a half away from zero; the denominator is not 0.
BigInteger roundedQuotient(const BigInteger& numerator, const BigInteger& denominator);

}
