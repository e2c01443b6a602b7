/*
 * Reads decimal text into an extended value and writes such a value as text. Reading gathers whole
 * and fraction digits into one number, then scales it once by the exponent less the count of
 * fraction digits. Writing turns the magnitude into an 18-digit whole number with a decimal point
 * position, roundedDigits cuts that to the digits wanted, and fixedForm or generalForm lays them
 * out.
 */
#include "number_text.h"

#include "conversion/conversion_error.h"
#include "powers_of_ten.h"

#include <cmath>
#include <cstdint>

namespace orvanel {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accumulates value * 10 + digit with every step rounded to extended. While the whole
// number stays below 2^64 each step is exact, so a 64-bit integer gives the same result faster.
template <typename Real>
class DigitAccumulator {
public:
    // The first 19 digits always fit the integer. A 20th fits when the integer is at most
    // 1844674407370955160, since ten times that plus 9 stays below 2^64; otherwise the integer
    // moves to value, still exact, and later digits are rounded in at each step.
    void add(int digit)
    {
        if (exact) {
            if (whole <= (UINT64_MAX - 9) / 10) {
                whole = whole * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            value = Real(static_cast<unsigned long long>(whole));
            exact = false;
        }
        value = value * Real(10);
        value = value + Real(digit);
    }
    Real result() const { return exact ? Real(static_cast<unsigned long long>(whole)) : value; }

private:
    bool exact = true;
    std::uint64_t whole = 0;
    Real value = 0;
};

constexpr int maximumExponentBeforeStop = 500;
// scaleByPowerOfTen has table entries up to 10^5119, so a scale this low must be answered without
// calling it. At the top, the exponent reaches 4999 at most (499, then a 9), which is in range.
constexpr long long zeroBelowScale = -5120;

}

template <typename Real>
std::optional<Real> readNumberTextAs(QStringView text, QChar separator)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    DigitAccumulator<Real> digits;
    bool anyTaken = false;
    long long fractionDigits = 0;
    for (; i < size && isDigit(text[i]); ++i) {
        digits.add(text[i].unicode() - u'0');
        anyTaken = true;
    }
    if (i < size && text[i] == separator) {
        anyTaken = true;
        for (++i; i < size && isDigit(text[i]); ++i) {
            digits.add(text[i].unicode() - u'0');
            ++fractionDigits;
        }
    }
    if (!anyTaken)
        return std::nullopt;

    int exponent = 0;
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        // A digit that follows once the exponent has reached 500 is not taken (and so is left over).
        for (; i < size && isDigit(text[i]) && exponent < maximumExponentBeforeStop; ++i)
            exponent = exponent * 10 + (text[i].unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < size && text[i] == u' ')
        ++i;
    if (i != size)
        return std::nullopt;

    // 1.25E3 gives the digits 125, two of them after the separator, and exponent 3: the scale is 1
    // and the value 1250.
    const long long scale = exponent - fractionDigits;
    const Real value = scale <= zeroBelowScale ? Real(0)
                                               : scaleByPowerOfTen(digits.result(), static_cast<int>(scale));
    if (isInfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

template <typename Real>
Real numberFromTextAs(QStringView text, QChar separator)
{
    if (const auto value = readNumberTextAs<Real>(text, separator))
        return *value;
    throw NotANumberTextError(text);
}

namespace {

constexpr std::uint64_t powersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
    100000000000000000ULL, 1000000000000000000ULL,
};

// |x| as 0.d1d2...d18 * 10^decimalPointPosition, with d1 != 0.
struct EighteenDigits {
    std::uint64_t digits;
    int decimalPointPosition;
};

// For 1234.5 the exponent is 3; scaling by 10^14 gives 123450000000000000, and the position is 4.
template <typename Real>
EighteenDigits eighteenDigitsOf(Real magnitude)
{
    // The power is fixed by the exact value, so the scaled value is rounded to a
    // whole number only once (twice only when it reaches 10^18).
    // Rounded to nearest with ties to even; the values stay below 2^63.
    const int exponent = decimalExponent(magnitude);
    long long whole = roundToWhole(scaleByPowerOfTen(magnitude, 17 - exponent));
    int position = exponent + 1;
    // Rounding carries 999999999999999999.75 up to 10^18, which has 19 digits; dividing by ten
    // restores 18, and the position moves up to match.
    if (whole >= 1000000000000000000LL) {
        whole = roundToWhole(Real(whole) / Real(10));
        ++position;
    }
    return {static_cast<std::uint64_t>(whole), position};
}

// Significant digits with trailing zeros dropped, and where the decimal point stands.
struct Digits {
    char16_t characters[20];
    int count = 0;
    int decimalPointPosition = 0;
};

Digits digitsOf(std::uint64_t whole, int width, int decimalPointPosition)
{
    Digits result;
    result.decimalPointPosition = decimalPointPosition;
    for (int i = width - 1; i >= 0; --i) {
        result.characters[i] = char16_t(u'0' + whole % 10);
        whole /= 10;
    }
    result.count = width;
    // A whole of 0 loses all its digits here; fixedForm takes the count of 0 as nothing to show.
    while (result.count > 0 && result.characters[result.count - 1] == u'0')
        --result.count;
    return result;
}

// Rounds the 18 digits to the first `kept` of them, the next digit deciding, halves away from zero.
Digits roundedDigits(EighteenDigits value, int kept)
{
    if (kept >= 18)
        return digitsOf(value.digits, 18, value.decimalPointPosition);
    // Even the digit just after the last kept place is a zero before d1, so nothing can round up.
    if (kept < 0)
        return Digits{};
    std::uint64_t head = value.digits / powersOfTen[18 - kept];
    // With kept 0, head is 0 and next is d1. 0.0000007 at six decimals has position -6: the 7
    // lifts head to 1, which equals 10^0, and the result is a 1 at position -5, that is 0.000001.
    const std::uint64_t next = value.digits / powersOfTen[17 - kept] % 10;
    if (next >= 5)
        ++head;
    if (head == powersOfTen[kept]) // carried out of d1
        return digitsOf(1, 1, value.decimalPointPosition + 1);
    return digitsOf(head, kept, value.decimalPointPosition);
}

void appendInteger(NumberText& text, int value)
{
    if (value < 0) {
        text.append(u'-');
        value = -value;
    }
    char16_t reversed[12];
    int count = 0;
    do {
        reversed[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        text.append(reversed[--count]);
}

NumberText generalForm(bool negative, EighteenDigits value, QChar separator)
{
    const Digits digits = roundedDigits(value, 15);
    NumberText text;
    if (negative)
        text.append(u'-');
    text.append(digits.characters[0]);
    if (digits.count > 1) {
        text.append(separator.unicode());
        for (int i = 1; i < digits.count; ++i)
            text.append(digits.characters[i]);
    }
    text.append(u'E');
    // One digit stands before the separator, so the exponent is one less than the position: 1.5E20
    // has position 21.
    appendInteger(text, digits.decimalPointPosition - 1);
    return text;
}

NumberText fixedForm(bool negative, EighteenDigits value, QChar separator)
{
    constexpr int decimals = 6;
    // Six decimals need position + 6 digits in all: 10 for 1234.5, and all 18 from position 12 on.
    const Digits digits = roundedDigits(value, value.decimalPointPosition + decimals);
    NumberText text;
    // Leaving before the sign is written keeps -0.0000004 from becoming "-0".
    if (digits.count == 0) {
        text.append(u'0');
        return text;
    }
    if (negative)
        text.append(u'-');
    const int position = digits.decimalPointPosition;
    if (position <= 0)
        text.append(u'0');
    // Trailing zeros were dropped, so 1200 arrives as the digits 12 with position 4 and gets its
    // two zeros back here.
    for (int i = 0; i < position; ++i)
        text.append(i < digits.count ? digits.characters[i] : u'0');
    const int firstFractionDigit = position > 0 ? position : 0;
    if (digits.count > firstFractionDigit) {
        text.append(separator.unicode());
        // For 0.00123 the position is -2: two zeros go between the separator and 123.
        for (int i = position; i < 0; ++i)
            text.append(u'0');
        for (int i = firstFractionDigit; i < digits.count; ++i)
            text.append(digits.characters[i]);
    }
    return text;
}

}

template <typename Real>
NumberText writeNumberTextOf(Real x, QChar separator)
{
    // Zero must leave first, as it has no leading digit for eighteenDigitsOf to find.
    if (x == 0) {
        NumberText zero;
        zero.append(u'0');
        return zero;
    }
    const bool negative = x < 0;
    const EighteenDigits value = eighteenDigitsOf(negative ? -x : x);
    // The form is chosen after the rounding to 18 digits, so 999999999999999999.75 already counts
    // as 10^18 and is written 1E18.
    if (value.decimalPointPosition > 18)
        return generalForm(negative, value, separator);
    return fixedForm(negative, value, separator);
}

// The header only declares these templates, so each arithmetic needs its instantiation here to
// link.
#define ORVANEL_INSTANTIATE(Real)                                                  \
    template std::optional<Real> readNumberTextAs<Real>(QStringView, QChar);      \
    template Real numberFromTextAs<Real>(QStringView, QChar);                     \
    template NumberText writeNumberTextOf<Real>(Real, QChar);
ORVANEL_FOR_EACH_ARITHMETIC(ORVANEL_INSTANTIATE)
#undef ORVANEL_INSTANTIATE

}
