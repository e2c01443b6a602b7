// How far one press curve moves from another: the largest vertical distance between them.
#pragma once

#include <QList>
#include <QPointF>
#include <cstdint>
#include <optional>

namespace orvanel {

struct LargestChange {
    std::int64_t change; // the new curve's value minus the old one's, in whole millionths of full scale
    std::int64_t x;      // where, in millionths; the smallest such x when the size recurs
    double newValue;     // the two curves' values there, to mark the place on the plot
    double oldValue;
    friend bool operator==(const LargestChange&, const LargestChange&) = default;
};

// Both curves ordered along x (curve_order.h), each taken as the straight lines between its
// points; where a curve holds several points at one x it steps there from the first point's
// value to the last's. The change is measured over the x both curves span within 0 to 1, at
// every point of either curve and at the ends of that span, which finds the largest: between
// those x both are straight lines. Each value is taken to the millionth, as every value Orvanel
// writes is, and each change is rounded to whole millionths exactly (a half away from zero)
// before sizes are compared, so ties fall to the smallest x and not to rounding noise. One pass
// over both curves. None when the curves share no x there.
std::optional<LargestChange> largestChange(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve);

}
