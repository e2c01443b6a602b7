// How far one press curve moves from another: the largest vertical distance between them.
#pragma once

#include <QList>
#include <QPointF>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvanel {

// A change larger than this many millionths is held as this size, with its direction. Only
// absurd values in a file come near it; they are ordered exactly all the same.
inline constexpr std::int64_t largestHeldChange = std::numeric_limits<std::int64_t>::max() / 2;

struct LargestChange {
    std::int64_t change; // the new curve's value minus the old one's, in whole millionths of full scale
    std::int64_t x;      // where, in millionths
    double newValue;     // the two curves' values there, to mark the place on the plot
    double oldValue;
    friend bool operator==(const LargestChange&, const LargestChange&) = default;
};

// Both curves ordered along x (curve_order.h), each taken as the straight lines between its
// points; where a curve holds several points at one x it steps there from the first point's
// value to the last's, and the points between those two are not measured. The change is
// measured over the x both curves span within 0 to 1, at each x where either curve has a point
// and at the ends of that span, just before and just after it, which finds the largest: between
// those x both are straight lines. Each value is taken to the millionth, as every value Orvanel
// writes is, and each change is rounded to whole millionths exactly (a half away from zero)
// before sizes are compared, at any magnitude, so ties fall to the smallest x and not to
// rounding noise; at one x, to the change just before it. One pass over both curves. None when
// the curves share no x there.
std::optional<LargestChange> largestChange(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve);

}
