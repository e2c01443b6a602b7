// The press curves drawn for the eye: one line per channel over a light grid, the identity
// diagonal dotted, the mode and the kept/total patch count in a caption. Curves in use to
// compare with are drawn dashed beneath, each channel's largest change under the caption and
// marked on the plot.
#pragma once

#include "curve_points.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace orvanel {

void drawPressCurves(QPainter& painter, const QRectF& area, const CurvePoints& points);

// Writes the drawing as SVG or PNG, chosen by the name's suffix (see plotFormatOf).
// Throws a ConversionError when the file cannot be written. After a success, the sentences that
// name each file the save left behind (empty when none).
[[nodiscard]] QString writePressCurvesPlot(const QString& fileName, const CurvePoints& points);

enum class PlotFormat { None, Svg, Png };
// The format a plot file name asks for; None for any suffix but .svg and .png.
PlotFormat plotFormatOf(const QString& fileName);

}
