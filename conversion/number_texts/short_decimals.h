// Number texts decided in whole numbers, for the values a curve file holds: percentages with a
// few decimals, and stored values between 0 and 1 that lie away from a tie at the sixth decimal.
// Each gives exactly what the reference path of number_text.h gives, or nothing, and then the
// reference path decides.
#pragma once

#include "conversion/press_curves_format.h"
#include "extended.h"
#include "number_text.h"

#include <QChar>
#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace orvanel {

// 1 - p/100 in millionths, for a word p of digits with at most one separator, at most nine
// digits before it and four after it. The reference path's value text for such a word is exactly
// that many millionths: the value computed in extended lies within a few units of its 18th
// digit of a multiple of 10^-6, far from any tie at the sixth decimal.
std::optional<std::int64_t> complementInMillionths(QStringView word, QChar separator);
std::optional<std::int64_t> complementInMillionths(QLatin1StringView word, QChar separator);

// The number text of millionths / 10^6.
NumberText millionthsText(std::int64_t millionths, QChar separator);

// What reading millionthsText(millionths) gives: the quotient by 10^6 rounded once to extended.
// Reading divides the text's digits by its power of ten once, and the quotient is the same
// whatever trailing zeros the text dropped. Inline, as the press-curves reader takes it for
// every number it reads.
template <typename Real>
inline Real millionthsValue(std::int64_t millionths)
{
    const bool negative = millionths < 0;
    const auto magnitude = static_cast<unsigned long long>(negative ? 0 - static_cast<std::uint64_t>(millionths)
                                                                    : static_cast<std::uint64_t>(millionths));
    const Real value = Real(magnitude) / Real(static_cast<unsigned long long>(millionthsInOne));
    return negative ? -value : value;
}

// The number text of a double from 0 to 1, decided on its exact value: nothing when x * 10^6
// lies within 2^-32 of a half, where the reference path's 18 digits decide the tie.
std::optional<NumberText> unitIntervalText(double x, QChar separator);

}
