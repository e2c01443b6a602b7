// The press curves in the plot's pixels: the pieces of line and the markers to stroke. However
// many patches there are, the work is bounded by the pixels of the plot.
#pragma once

#include "comparison/curve_points.h"
#include "plot/plot_axes.h"

#include <QList>
#include <QPolygonF>
#include <array>

namespace orvanel {

// A curve as drawn: pieces of line and the markers. However many patches there are, the work is
// bounded by the pixels of the plot: a point on the same pixel as the one before is left out,
// a piece of line whose pixels the curve already covers is not drawn again, nor a marker on a
// pixel that another marker hides. A curve that never goes back over itself draws as one line through
// all of its points; the lines are cut every few hundred points, since the stroke of a single
// polyline of 100,000 points takes Qt seconds.
struct CurveOnScreen {
    QList<QPolygonF> lines;
    QPolygonF markers;
};

// A marker's disc has this radius.
constexpr double markerRadius = 2.5;

// The new curves, with their markers, and those in use, drawn without (but for one where a curve
// in use falls on a single pixel), in channel order. Each is
// a pass over up to millions of points while the painter takes one stroke at a time, so they
// are worked out side by side before any is painted.
struct CurvesOnScreen {
    std::array<CurveOnScreen, channelCount> fresh;
    std::array<CurveOnScreen, channelCount> inUse;
};

CurvesOnScreen curvesOnScreen(const CurvePoints& points, const PlotFrame& frame);

}
