// The axes of a press-curves plot: where a value lies between the ends of the range, and a grid
// of round steps chosen from the range, so that a reference value of 1E22 draws as quickly as one
// of 0.75.
#pragma once

#include "curve_points.h"

#include <QString>
#include <algorithm>

namespace orvanel {

// The range both axes of a plot span: 0 to 1, widened to hold every point, those in use too.
struct AxisRange {
    double low = 0;
    double high = 1;
    friend bool operator==(const AxisRange&, const AxisRange&) = default;
};
AxisRange axisRange(const CurvePoints& points);

// Grid lines at index × step for every index from first to last; the step is 1, 2 or 5 times a
// power of ten, giving about ten lines over any range.
struct AxisGrid {
    double step;
    int first;
    int last;
    friend bool operator==(const AxisGrid&, const AxisGrid&) = default;
};
AxisGrid axisGrid(const AxisRange& range);

// The label of a grid line: one decimal below a step of 1, none above it, and the exponent form
// once the values reach a million.
QString gridLabel(double value, double step);

// Where a value lies along an axis: 0 at its low end, 1 at its high end, clamped to that.
// Inline: the drawing asks it twice for each of millions of points.
inline double axisFraction(double value, const AxisRange& range)
{
    // Halved first, so that no difference overflows.
    const double fraction = (value / 2 - range.low / 2) / (range.high / 2 - range.low / 2);
    return std::clamp(fraction, 0.0, 1.0);
}

}
