// What the pointer reads over a drawing of the press curves, in the operator's terms.
#pragma once

#include "comparison/curve_points.h"
#include "plot/plot_axes.h"

#include <QString>
#include <optional>

namespace orvanel {

// The value of a curve ordered along x at x: straight lines between its points, the first of
// several points at one x; none outside the x it spans.
std::optional<double> curveValueAt(const QList<QPointF>& curve, double x);

// At a place on the drawing: the x axis's patch there, and each channel's new curve and curve in
// use at it, in percent ("Reference patch 45.2 %: Cyan 52.31 % (in use 50.12 %), …"); empty off
// the plot. The curves are those ordered along x, as the window holds them.
QString valuesUnderPointer(const PlotFrame& frame, const CurvePoints& points, QPointF place);

}
