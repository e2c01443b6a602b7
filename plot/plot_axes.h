// The axes of a press-curves plot, in the operator's terms: patch percent, 0 % at the bottom left.
// A value v of the press-curves file is the patch of 100 · (1 − v) %, so a larger value lies
// further left and lower. The grid steps by round amounts chosen from the range, so that a
// reference value of 1E22 draws as quickly as one of 0.75.
#pragma once

#include "comparison/curve_points.h"
#include "conversion/curve_type.h"

#include <QPointF>
#include <QRectF>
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

// The grid of a plot's patch axes: its lines are at the ink fractions index × step, 1 − v for a
// value v, so that 0 % and 100 % fall on lines.
AxisGrid patchGrid(const AxisRange& range);

// The label of a patch grid line at an ink fraction, in percent: one decimal below a step of 1 %,
// none above it, and the exponent form once the percentages reach a million.
QString gridLabel(double inkFraction, double step);

// Where a value lies along an axis: 0 at its low end, 1 at its high end, clamped to that.
// Inline: the drawing asks it twice for each of millions of points.
inline double axisFraction(double value, const AxisRange& range)
{
    // Halved first, so that no difference overflows.
    const double fraction = (value / 2 - range.low / 2) / (range.high / 2 - range.low / 2);
    return std::clamp(fraction, 0.0, 1.0);
}

// Where the plot lies in a drawing, and the values its axes span.
struct PlotFrame {
    QRectF plot;
    AxisRange range;

    // The place of a point (x, y) of the file, within the plot however far the values lie.
    QPointF toScreen(QPointF point) const
    {
        return QPointF(plot.right() - axisFraction(point.x(), range) * plot.width(),
                       plot.top() + axisFraction(point.y(), range) * plot.height());
    }
    // The value along x at a place on the screen.
    double xAt(double screenX) const
    {
        const double fraction = (plot.right() - screenX) / plot.width();
        // Halved as in axisFraction, so that the width of the widest range does not overflow.
        return 2 * (range.low / 2 + fraction * (range.high / 2 - range.low / 2));
    }
};

// What each axis holds in a mode, named for the operator: the x axis's, then the y axis's.
struct AxisNames {
    QString x;
    QString y;
};
AxisNames axisNames(CurveType curveType);

// An axis's title: its name, in percent.
QString axisTitle(const QString& name);

}
