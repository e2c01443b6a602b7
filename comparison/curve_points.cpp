/*
 * Reads the built text back into curves ordered along x, then sets a file's curves beside them.
 * curvePointsOf has to run first, since compareWithCurvesInUse measures against the channels it
 * filled. Both take their points through curveAlongX, the order largestChange relies on.
 */
#include "comparison/curve_points.h"

#include "base/visible_text.h"
#include "comparison/curve_order.h"
#include "comparison/press_curves_reader.h"

#include <algorithm>

namespace orvanel {

CurvePoints curvePointsOf(const PressCurvesText& text, CurveType curveType)
{
    CurvePoints points;
    points.curveType = curveType;
    if (!text.lines.isEmpty()) {
        PressCurves curves = readPressCurvesLines(text.lines, QStringLiteral("the press-curves text just built"));
        for (int channel = 0; channel < channelCount; ++channel) {
            CurveAlongX curve = curveAlongX(std::move(curves[channel]));
            points.channels[channel] = std::move(curve.points);
            points.stepsBack[channel] = curve.stepsBack;
        }
    }
    // Ordering neither adds nor drops points, so this is the pair count of channel 0's line, or 0
    // for a text without lines.
    points.kept = int(points.channels[0].size());
    points.total = text.patchesWalked;
    return points;
}

namespace {

// Exactly: QPointF's own comparison is fuzzy, and would call two curves of large values the
// same where they differ by a millionth.
bool samePoints(const QList<QPointF>& one, const QList<QPointF>& other)
{
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); });
}

}

void compareWithCurvesInUse(CurvePoints& points, const QString& fileName, PressCurves inUse)
{
    CurvesInUse compared;
    compared.fileName = visibleText(fileName);
    compared.sameCurves = true;
    for (int channel = 0; channel < channelCount; ++channel) {
        CurveAlongX curve = curveAlongX(std::move(inUse[channel]));
        compared.curves[channel] = std::move(curve.points);
        compared.stepsBack[channel] = curve.stepsBack;
        // New curve first: 0.52 against 0.50 in use gives +20000 millionths.
        compared.changes[channel] = largestChange(points.channels[channel], compared.curves[channel]);
        // A change of 0 would not prove sameness: it is rounded, and measured only within 0 to 1.
        compared.sameCurves = compared.sameCurves && samePoints(compared.curves[channel], points.channels[channel]);
    }
    points.inUse = std::move(compared);
}

}
