/*
 * Signed integers of variable length, held as a sign and a magnitude in 64-bit limbs, lowest limb
 * first. The magnitude functions know nothing of signs; the operators choose the sign and the
 * order of the operands, then hand the limbs down to them. Magnitudes are kept trimmed, so zero
 * has no limbs, and comparison and division depend on that.
 */
#include "base/big_integer.h"

#include <bit>
#include <cmath>
#include <utility>

namespace orvanel {

namespace {

using Limbs = QVarLengthArray<std::uint64_t, 4>;

constexpr int limbBits = 64;

// Removes zero limbs from the top, so that equal values have equal limbs.
void trim(Limbs& limbs)
{
    while (!limbs.isEmpty() && limbs.back() == 0)
        limbs.removeLast();
}

std::strong_ordering compareMagnitudes(const Limbs& a, const Limbs& b)
{
    // With no zero limbs on top, the magnitude with more limbs is the larger.
    if (a.size() != b.size())
        return a.size() <=> b.size();
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        if (a[i] != b[i])
            return a[i] <=> b[i];
    }
    return std::strong_ordering::equal;
}

Limbs addMagnitudes(const Limbs& a, const Limbs& b)
{
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    // One limb more than the longer operand holds the last carry; trim drops it when it is 0.
    Limbs sum(longer.size() + 1);
    std::uint64_t carry = 0;
    for (qsizetype i = 0; i < longer.size(); ++i) {
        const Unsigned128 total = Unsigned128(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
        sum[i] = std::uint64_t(total);
        carry = std::uint64_t(total >> limbBits);
    }
    sum[longer.size()] = carry;
    trim(sum);
    return sum;
}

// a - b, where a is not below b.
Limbs subtractMagnitudes(const Limbs& a, const Limbs& b)
{
    Limbs difference(a.size());
    std::uint64_t borrow = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const std::uint64_t subtrahend = i < b.size() ? b[i] : 0;
        // Unsigned arithmetic wraps, and the borrow makes up for it: for {0, 1} - {1} the low limb
        // becomes 2^64 - 1, the borrow takes the upper limb to 0, and trim removes that.
        const std::uint64_t step = a[i] - subtrahend - borrow;
        borrow = (a[i] < subtrahend || (a[i] == subtrahend && borrow)) ? 1 : 0;
        difference[i] = step;
    }
    trim(difference);
    return difference;
}

Limbs multiplyMagnitudes(const Limbs& a, const Limbs& b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    Limbs product(a.size() + b.size(), 0);
    for (qsizetype i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (qsizetype j = 0; j < b.size(); ++j) {
            // This cannot overflow: (2^64 - 1)^2 + 2 * (2^64 - 1) is exactly 2^128 - 1.
            const Unsigned128 total = Unsigned128(a[i]) * b[j] + product[i + j] + carry;
            product[i + j] = std::uint64_t(total);
            carry = std::uint64_t(total >> limbBits);
        }
        // Earlier rows end one limb lower, so this limb is still 0 and can be assigned.
        product[i + b.size()] = carry;
    }
    trim(product);
    return product;
}

Limbs shiftedLeft(const Limbs& limbs, int bits)
{
    if (limbs.isEmpty())
        return {};
    const int whole = bits / limbBits;
    const int part = bits % limbBits;
    Limbs shifted(limbs.size() + whole + 1, 0);
    for (qsizetype i = 0; i < limbs.size(); ++i) {
        // The OR keeps the bits carried up from the limb below. Shifting {1} by 70 gives whole 1
        // and part 6, so {0, 64}.
        shifted[i + whole] |= limbs[i] << part;
        if (part != 0)
            shifted[i + whole + 1] = limbs[i] >> (limbBits - part);
    }
    trim(shifted);
    return shifted;
}

// a / b and a % b of magnitudes, b not 0, by long division in 64-bit digits (Knuth's algorithm D):
// each digit of the quotient guessed from the top two digits of the remainder and the top one of
// the divisor, shifted so that its top bit is set, which makes the guess at most two too large.
std::pair<Limbs, Limbs> divideMagnitudes(const Limbs& a, const Limbs& b)
{
    // Past this point a has at least as many limbs as b, so m below is not negative.
    if (compareMagnitudes(a, b) < 0)
        return {{}, a};
    const qsizetype n = b.size();
    // The general loop reads the divisor's second limb, so a single limb is divided here. The
    // remainder stays below b[0], which keeps each quotient digit within 64 bits.
    if (n == 1) {
        Limbs quotient(a.size());
        Unsigned128 remainder = 0;
        for (qsizetype i = a.size() - 1; i >= 0; --i) {
            const Unsigned128 part = (remainder << limbBits) | a[i];
            quotient[i] = std::uint64_t(part / b[0]);
            remainder = part % b[0];
        }
        trim(quotient);
        Limbs rest;
        if (remainder != 0)
            rest.append(std::uint64_t(remainder));
        return {quotient, rest};
    }
    // Shifting both operands alike leaves the quotient unchanged; only the remainder has to be
    // shifted back at the end.
    const int shift = std::countl_zero(b.back());
    const Limbs v = shiftedLeft(b, shift);
    Limbs u = shiftedLeft(a, shift);
    u.resize(a.size() + 1, 0); // space for the digit the shift may carry out, at 0 where it does not
    const qsizetype m = a.size() - n;
    Limbs quotient(m + 1, 0);
    for (qsizetype j = m; j >= 0; --j) {
        const Unsigned128 top = (Unsigned128(u[j + n]) << limbBits) | u[j + n - 1];
        Unsigned128 guess = top / v[n - 1];
        Unsigned128 rest = top % v[n - 1];
        // The second digit of the divisor corrects the guess. Testing for a guess beyond 64 bits
        // first keeps the product from overflowing, and once rest outgrows 64 bits the guess can
        // no longer be too large.
        while ((guess >> limbBits) != 0 || guess * v[n - 2] > ((rest << limbBits) | u[j + n - 2])) {
            --guess;
            rest += v[n - 1];
            if ((rest >> limbBits) != 0)
                break;
        }
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        // Subtracts guess times the divisor from the remainder's digits in place, carrying the
        // product and the borrow separately.
        for (qsizetype i = 0; i < n; ++i) {
            const Unsigned128 product = guess * v[i] + carry;
            carry = std::uint64_t(product >> limbBits);
            const auto low = std::uint64_t(product);
            const std::uint64_t before = u[i + j];
            u[i + j] = before - low - borrow;
            borrow = (before < low || before - low < borrow) ? 1 : 0;
        }
        const std::uint64_t before = u[j + n];
        u[j + n] = before - carry - borrow;
        if (before < carry || before - carry < borrow) {
            // The guess was one too large: the divisor is added back.
            --guess;
            std::uint64_t sumCarry = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const Unsigned128 sum = Unsigned128(u[i + j]) + v[i] + sumCarry;
                u[i + j] = std::uint64_t(sum);
                sumCarry = std::uint64_t(sum >> limbBits);
            }
            // The carry out of this digit is dropped, as it cancels the borrow of the subtraction.
            u[j + n] += sumCarry;
        }
        quotient[j] = std::uint64_t(guess);
    }
    trim(quotient);
    Limbs remainder(n);
    for (qsizetype i = 0; i < n; ++i)
        remainder[i] = (u[i] >> shift) | (shift != 0 ? u[i + 1] << (limbBits - shift) : 0);
    trim(remainder);
    return {quotient, remainder};
}

}

BigInteger::BigInteger(Integer128 value) : negative(value < 0)
{
    // Negated as unsigned, because the lowest Integer128 has no positive counterpart.
    Unsigned128 size = value < 0 ? Unsigned128(0) - Unsigned128(value) : Unsigned128(value);
    for (; size != 0; size >>= limbBits)
        limbs.append(std::uint64_t(size));
}

// Zero is never negative, so comparison finds no difference between a zero from 5 - 5 and any
// other.
BigInteger::BigInteger(bool negative, Limbs limbs) : negative(negative && !limbs.isEmpty()), limbs(std::move(limbs)) {}

BigInteger BigInteger::shiftedLeft(int bits) const
{
    // Qualified because the member's name hides the free function.
    return {negative, orvanel::shiftedLeft(limbs, bits)};
}

BigInteger BigInteger::magnitude() const
{
    return {false, limbs};
}

BigInteger operator+(const BigInteger& a, const BigInteger& b)
{
    if (a.negative == b.negative)
        return {a.negative, addMagnitudes(a.limbs, b.limbs)};
    // subtractMagnitudes needs the larger magnitude first, and the result takes its sign: 5 + (-7)
    // gives 2 with the sign of -7.
    if (compareMagnitudes(a.limbs, b.limbs) >= 0)
        return {a.negative, subtractMagnitudes(a.limbs, b.limbs)};
    return {b.negative, subtractMagnitudes(b.limbs, a.limbs)};
}

BigInteger operator-(const BigInteger& a, const BigInteger& b)
{
    return a + BigInteger(!b.negative, b.limbs);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b)
{
    return {a.negative != b.negative, multiplyMagnitudes(a.limbs, b.limbs)};
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b)
{
    if (a.negative != b.negative)
        return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Between negative numbers the larger magnitude is the lesser value, hence the swapped
    // operands.
    return a.negative ? compareMagnitudes(b.limbs, a.limbs) : compareMagnitudes(a.limbs, b.limbs);
}

// Builds the value from the top limb down, so bits beyond the precision of long double are rounded
// away.
long double BigInteger::toLongDouble() const
{
    long double value = 0;
    for (qsizetype i = limbs.size() - 1; i >= 0; --i)
        value = std::ldexp(value, limbBits) + static_cast<long double>(limbs[i]);
    return negative ? -value : value;
}

// Limits the value to -limit..limit, for a limit not below 0: with 100, -250 becomes -100 and 42
// stays.
std::int64_t BigInteger::clamped(std::int64_t limit) const
{
    if (limbs.size() > 1 || (limbs.size() == 1 && limbs[0] > std::uint64_t(limit)))
        return negative ? -limit : limit;
    const auto size = limbs.isEmpty() ? std::int64_t(0) : std::int64_t(limbs[0]);
    return negative ? -size : size;
}

// Rounds to the nearest integer, halves away from zero; the denominator must not be 0. For -7 / 2
// the magnitudes give 3 remainder 1, twice 1 reaches 2, so the result is -4.
BigInteger roundedQuotient(const BigInteger& numerator, const BigInteger& denominator)
{
    auto [quotient, remainder] = divideMagnitudes(numerator.limbs, denominator.limbs);
    const bool negative = numerator.negative != denominator.negative;
    if (compareMagnitudes(shiftedLeft(remainder, 1), denominator.limbs) >= 0)
        return {negative, addMagnitudes(quotient, Limbs{1})};
    return {negative, std::move(quotient)};
}

}
