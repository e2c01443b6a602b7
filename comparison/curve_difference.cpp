#include "comparison/curve_difference.h"

#include "base/big_integer.h"
#include "conversion/press_curves_format.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvanel {

namespace {

// Values and x within a million are exact in whole millionths, and every product of the
// interpolation fits 128 bits. Beyond that (only a curve file of absurd percentages, or a file
// written by hand, holds such values) the same arithmetic runs on whole numbers of any size.
constexpr double exactReach = 1e6;

using Wide = Integer128;

struct Ratio {
    Wide numerator;
    Wide denominator; // above 0
};

struct BigRatio {
    BigInteger numerator;
    BigInteger denominator; // above 0
};

// A coordinate within exact reach in whole millionths, rounded half away from zero as llround
// rounds, without its call: the part of a double below its whole number is exact.
std::int64_t millionthsOf(double value)
{
    const double scaled = value * double(millionthsInOne);
    const auto whole = std::int64_t(scaled);
    const double fraction = scaled - double(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// Any coordinate in whole millionths: within exact reach as millionthsOf takes it, so that a
// value far away elsewhere in a curve changes no other figure; beyond, the double's exact value
// times a million, rounded half away from zero.
BigInteger bigMillionthsOf(double value)
{
    if (std::abs(value) <= exactReach)
        return Wide(millionthsOf(value));
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const Wide scaled = Wide(std::ldexp(fraction, 53)) * millionthsInOne; // value · 10^6 · 2^(53 - exponent)
    exponent -= 53;
    if (exponent >= 0)
        return BigInteger(scaled).shiftedLeft(exponent);
    const Wide size = scaled < 0 ? -scaled : scaled;
    const Wide rounded = (size + (Wide(1) << (-exponent - 1))) >> -exponent;
    return scaled < 0 ? -rounded : rounded;
}

// A change as LargestChange holds it.
std::int64_t heldMillionths(Wide value)
{
    return std::int64_t(std::clamp<Wide>(value, -largestHeldChange, largestHeldChange));
}
std::int64_t heldMillionths(const BigInteger& value)
{
    return value.clamped(largestHeldChange);
}

// The arithmetic of the two kinds of coordinates, both in millionths.
Ratio valueAt(std::int64_t y)
{
    return {y, 1};
}
BigRatio valueAt(const BigInteger& y)
{
    return {y, Wide(1)};
}
Ratio between(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t x)
{
    return {Wide(y0) * (x1 - x0) + Wide(y1 - y0) * (x - x0), Wide(x1 - x0)};
}
BigRatio between(const BigInteger& x0, const BigInteger& y0, const BigInteger& x1, const BigInteger& y1,
                 const BigInteger& x)
{
    return {y0 * (x1 - x0) + (y1 - y0) * (x - x0), x1 - x0};
}
Ratio minus(const Ratio& a, const Ratio& b)
{
    // Most x are points of both curves: whole millionths on both sides, no product needed.
    if (a.denominator == 1 && b.denominator == 1)
        return {a.numerator - b.numerator, 1};
    return {a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator};
}
BigRatio minus(const BigRatio& a, const BigRatio& b)
{
    return {a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator};
}
Wide roundedMillionths(const Ratio& value)
{
    if (value.denominator == 1)
        return value.numerator;
    Wide quotient = value.numerator / value.denominator;
    const Wide remainder = value.numerator % value.denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= value.denominator)
        quotient += value.numerator < 0 ? -1 : 1;
    return quotient;
}
BigInteger roundedMillionths(const BigRatio& value)
{
    return roundedQuotient(value.numerator, value.denominator);
}
// Whether a change rounds to more whole millionths than `size`, itself a rounded size. On whole
// numbers of any size it is asked without a division, which only a larger change then needs.
bool roundsAbove(const Ratio& change, Wide size)
{
    const Wide rounded = roundedMillionths(change);
    return (rounded < 0 ? -rounded : rounded) > size;
}
bool roundsAbove(const BigRatio& change, const BigInteger& size)
{
    return change.numerator.magnitude().shiftedLeft(1) >= (size.shiftedLeft(1) + Wide(1)) * change.denominator;
}
Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}
BigInteger magnitude(const BigInteger& value)
{
    return value.magnitude();
}
double toDouble(const Ratio& value)
{
    return double(static_cast<long double>(value.numerator) / static_cast<long double>(value.denominator))
           / double(millionthsInOne);
}
double toDouble(const BigRatio& value)
{
    return double(value.numerator.toLongDouble() / value.denominator.toLongDouble() / double(millionthsInOne));
}

// x in whole millionths as a walk orders the points: within exact reach as it is measured, beyond
// it just beyond reach on its side. That orders it rightly against every x measured (all within
// 0 to 1) and keeps the walk's scans in 64 bits.
std::int64_t orderOf(double x)
{
    constexpr std::int64_t beyondReach = std::int64_t(exactReach * double(millionthsInOne)) + 1;
    if (std::abs(x) <= exactReach)
        return millionthsOf(x);
    return x < 0 ? -beyondReach : beyondReach;
}

// One curve walked once from its low x to its high, asked at ascending x within 0 to 1.
template <typename Coordinate>
class Walk {
public:
    using Value = decltype(valueAt(Coordinate()));

    explicit Walk(const QList<QPointF>& curve) : curve(curve)
    {
        xs.reserve(std::size_t(curve.size()));
        for (const QPointF& point : curve)
            xs.push_back(orderOf(point.x()));
        if constexpr (std::is_same_v<Coordinate, std::int64_t>) {
            ys.reserve(std::size_t(curve.size()));
            for (const QPointF& point : curve)
                ys.push_back(millionthsOf(point.y()));
        }
    }

    std::int64_t firstX() const { return xs.front(); }
    std::int64_t lastX() const { return xs.back(); }

    // The values just before and just after x: the same except where the curve steps at x.
    std::pair<Value, Value> at(std::int64_t x)
    {
        while (xs[next] < x)
            ++next;
        if (xs[next] != x) {
            const Value value = between(xAt(next - 1), yAt(next - 1), xAt(next), yAt(next), Coordinate(x));
            return {value, value};
        }
        std::size_t last = next;
        while (last + 1 < xs.size() && xs[last + 1] == x)
            ++last;
        return {valueAt(yAt(next)), valueAt(yAt(last))};
    }

    // The first x of the curve above `x` and below `high`, or `high`.
    std::int64_t nextX(std::int64_t x, std::int64_t high) const
    {
        std::size_t at = next;
        while (at < xs.size() && xs[at] <= x)
            ++at;
        return at < xs.size() && xs[at] < high ? xs[at] : high;
    }

private:
    // Beyond exact reach a point's coordinates are worked out where they are needed, not held:
    // a file of a million points and one far away takes no more memory than one without it.
    Coordinate xAt(std::size_t i) const
    {
        if constexpr (std::is_same_v<Coordinate, std::int64_t>)
            return xs[i];
        else
            return bigMillionthsOf(curve[qsizetype(i)].x());
    }
    Coordinate yAt(std::size_t i) const
    {
        if constexpr (std::is_same_v<Coordinate, std::int64_t>)
            return ys[i];
        else
            return bigMillionthsOf(curve[qsizetype(i)].y());
    }

    const QList<QPointF>& curve;
    std::vector<std::int64_t> xs;
    std::vector<std::int64_t> ys; // within exact reach only
    std::size_t next = 0;
};

template <typename Coordinate>
std::optional<LargestChange> sweep(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    Walk<Coordinate> newWalk(newCurve);
    Walk<Coordinate> oldWalk(oldCurve);
    const std::int64_t low = std::max({std::int64_t(0), newWalk.firstX(), oldWalk.firstX()});
    const std::int64_t high = std::min({millionthsInOne, newWalk.lastX(), oldWalk.lastX()});
    if (low > high)
        return std::nullopt;
    std::optional<LargestChange> largest;
    decltype(roundedMillionths(std::declval<typename Walk<Coordinate>::Value>())) largestSize{};
    for (std::int64_t x = low;;) {
        const auto [newBefore, newAfter] = newWalk.at(x);
        const auto [oldBefore, oldAfter] = oldWalk.at(x);
        for (const auto& [newValue, oldValue] : {std::pair(newBefore, oldBefore), std::pair(newAfter, oldAfter)}) {
            const auto change = minus(newValue, oldValue);
            if (largest && !roundsAbove(change, largestSize))
                continue;
            const auto rounded = roundedMillionths(change);
            largestSize = magnitude(rounded);
            largest = LargestChange{heldMillionths(rounded), x, toDouble(newValue), toDouble(oldValue)};
        }
        if (x == high)
            break;
        x = std::min(newWalk.nextX(x, high), oldWalk.nextX(x, high));
    }
    return largest;
}

// The usual comparison, the same patches on both sides: the same x point for point, within 0 to
// 1. Every x is then a point of both curves, nothing is interpolated, and each change is a
// difference of whole millionths.
bool shareX(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    if (newCurve.size() != oldCurve.size() || millionthsOf(newCurve.constFirst().x()) < 0
        || millionthsOf(newCurve.constLast().x()) > millionthsInOne)
        return false;
    for (qsizetype i = 0; i < newCurve.size(); ++i) {
        if (millionthsOf(newCurve[i].x()) != millionthsOf(oldCurve[i].x()))
            return false;
    }
    return true;
}

// The sweep where both curves share their x: at each x the values before it (the first point
// there) and after it (the last), as the full sweep takes them.
LargestChange largestAtSharedX(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    const qsizetype count = newCurve.size();
    std::optional<LargestChange> largest;
    const auto measure = [&](qsizetype i, std::int64_t x) {
        const std::int64_t newValue = millionthsOf(newCurve[i].y());
        const std::int64_t oldValue = millionthsOf(oldCurve[i].y());
        const std::int64_t change = newValue - oldValue;
        if (!largest || std::abs(change) > std::abs(largest->change))
            largest = LargestChange{change, x, double(newValue) / double(millionthsInOne),
                                    double(oldValue) / double(millionthsInOne)};
    };
    std::int64_t x = millionthsOf(newCurve[0].x());
    for (qsizetype i = 0; i < count; ++i) {
        const bool first = i == 0 || millionthsOf(newCurve[i - 1].x()) != x;
        const std::int64_t nextX = i + 1 < count ? millionthsOf(newCurve[i + 1].x()) : x;
        const bool last = i + 1 == count || nextX != x;
        if (first || last)
            measure(i, x);
        x = nextX;
    }
    return *largest;
}

bool withinExactReach(const QList<QPointF>& curve)
{
    return std::all_of(curve.begin(), curve.end(), [](QPointF point) {
        return std::abs(point.x()) <= exactReach && std::abs(point.y()) <= exactReach;
    });
}

}

std::optional<LargestChange> largestChange(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    if (newCurve.isEmpty() || oldCurve.isEmpty())
        return std::nullopt;
    if (withinExactReach(newCurve) && withinExactReach(oldCurve)) {
        if (shareX(newCurve, oldCurve))
            return largestAtSharedX(newCurve, oldCurve);
        return sweep<std::int64_t>(newCurve, oldCurve);
    }
    return sweep<BigInteger>(newCurve, oldCurve);
}

}
