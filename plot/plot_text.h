// The texts of a press-curves plot laid out to the width they are given, so that no line leaves
// the picture however long a name or how many curves the captions speak of.
#pragma once

#include "comparison/curve_points.h"

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace orvanel {

// The text broken into lines no wider than the width, at blanks where it can be and anywhere in a
// word longer than the width; measured as the device draws the font.
QStringList wrappedLines(const QString& text, const QFont& font, const QPaintDevice* device, double width);

// Above the plot: the mode and the patches, then what the comparison measured and found, then
// each curve that is not monotonic. The channels' figures stay whole where they can.
QStringList captionLines(const QFont& font, const QPaintDevice* device, double width, const CurvePoints& points);

// The lines cut to the count, the last one kept ending in an ellipsis; the lines themselves when
// they are no more.
QStringList firstLines(const QStringList& lines, qsizetype count, const QFont& font, const QPaintDevice* device,
                       double width);

}
