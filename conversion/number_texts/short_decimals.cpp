#include "short_decimals.h"

#include "base/wide_integers.h"
#include "conversion/decimal_separator.h"
#include "conversion/press_curves_format.h"
#include "powers_of_ten.h"

#include <cmath>

namespace orvanel {

namespace {

constexpr std::int64_t decimalShift[] = {10000, 1000, 100, 10, 1};

template <typename View>
std::optional<std::int64_t> complementOf(View word, QChar separator)
{
    constexpr int mostWholeDigits = 9;
    constexpr int mostDecimals = 4;
    // With a separator read as part of the number, the reference path decides what the text means.
    if (word.isEmpty() || readAsPartOfNumber(separator))
        return std::nullopt;
    std::int64_t digits = 0;
    int whole = 0;
    int decimals = 0;
    bool separatorSeen = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        // Digits first: a separator that is itself a digit is read as a digit, as the reference path does.
        if (c >= u'0' && c <= u'9') {
            if (separatorSeen ? ++decimals > mostDecimals : ++whole > mostWholeDigits)
                return std::nullopt;
            digits = digits * 10 + (c - u'0');
        } else if (c == separator.unicode() && !separatorSeen) {
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    return millionthsInOne - digits * decimalShift[decimals];
}

void appendDigits(NumberText& text, std::uint64_t value, int width)
{
    char16_t reversed[20];
    int count = 0;
    do {
        reversed[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0 || count < width);
    while (count > 0)
        text.append(reversed[--count]);
}

}

std::optional<std::int64_t> complementInMillionths(QStringView word, QChar separator)
{
    return complementOf(word, separator);
}

std::optional<std::int64_t> complementInMillionths(QLatin1StringView word, QChar separator)
{
    return complementOf(word, separator);
}

NumberText millionthsText(std::int64_t millionths, QChar separator)
{
    NumberText text;
    if (millionths < 0)
        text.append(u'-');
    const std::uint64_t magnitude = millionths < 0 ? 0 - static_cast<std::uint64_t>(millionths)
                                                   : static_cast<std::uint64_t>(millionths);
    appendDigits(text, magnitude / millionthsInOne, 1);
    std::uint64_t fraction = magnitude % millionthsInOne;
    if (fraction != 0) {
        int width = 6;
        for (; fraction % 10 == 0; fraction /= 10)
            --width;
        text.append(separator.unicode());
        appendDigits(text, fraction, width);
    }
    return text;
}

std::optional<NumberText> unitIntervalText(double x, QChar separator)
{
    if (!(x >= 0 && x <= 1))
        return std::nullopt;
    if (x == 0)
        return millionthsText(0, separator);
    // x = significand * 2^-shift exactly, with a 53-bit significand; shift >= 52 as x <= 1.
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    // Below 2^-66, x * 10^6 is far below a half: the text is 0.
    if (shift > 120)
        return millionthsText(0, separator);
    const Unsigned128 scaled = static_cast<Unsigned128>(significand) * millionthsInOne;
    const Unsigned128 whole = scaled >> shift;
    const Unsigned128 rest = scaled - (whole << shift);
    const Unsigned128 half = static_cast<Unsigned128>(1) << (shift - 1);
    // The reference path rounds the 18 digits of x, which lie within 0.56 units of the 18th digit
    // (at least 10^11 of them to a millionth) of x's exact value: only a rest within 2^-32 of a
    // half may round the other way.
    const Unsigned128 distance = rest > half ? rest - half : half - rest;
    if (distance <= (half >> 31))
        return std::nullopt;
    return millionthsText(static_cast<std::int64_t>(whole) + (rest > half ? 1 : 0), separator);
}

}
