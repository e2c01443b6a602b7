// The press curves drawn for the eye: one line per channel over a light grid, the identity
// diagonal dotted, the mode and the kept/total patch count in a caption, both axes in patch
// percent. Curves in use to compare with are drawn dashed beneath, each channel's largest change
// under the caption and marked on the plot. Every text is laid out to the width it is given.
#pragma once

#include "comparison/curve_points.h"
#include "plot/plot_axes.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;

namespace orvanel {

// Draws the curves over the area; where the plot lies in it, so that a place can be read back.
PlotFrame drawPressCurves(QPainter& painter, const QRectF& area, const CurvePoints& points);

// The height a drawing of this width needs for every text of the points and a plot of the side.
double drawingHeightFor(const QFont& font, const QPaintDevice* device, double width, double plotSide,
                        const CurvePoints& points);

enum class PlotFormat { None, Svg, Png };
// The format a plot file name asks for; None for any suffix but .svg and .png.
PlotFormat plotFormatOf(const QString& fileName);

// The drawing as a plot file holds it, SVG or PNG, at the plot file's size.
QImage pressCurvesImage(const CurvePoints& points);
QByteArray pressCurvesPicture(const CurvePoints& points, PlotFormat format);
// The image as a PNG file holds it. Throws an Error when it cannot be encoded: libpng takes no
// image over a million pixels wide or high, and memory may run out.
QByteArray pngBytes(const QImage& image);

// Writes the drawing as SVG or PNG, chosen by the name's suffix (see plotFormatOf).
// Throws an Error when the picture cannot be encoded or the file cannot be written. After a
// success, the sentences that name each file the save left behind (empty when none).
[[nodiscard]] QString writePressCurvesPlot(const QString& fileName, const CurvePoints& points);

}
