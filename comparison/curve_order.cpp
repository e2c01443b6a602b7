/*
 * Makes a curve a function of x: reverses a list that runs downward, records each remaining step
 * back, and sorts only if there was one.
 */
#include "comparison/curve_order.h"

#include <algorithm>

namespace orvanel {

CurveAlongX curveAlongX(QList<QPointF> points)
{
    if (points.size() > 1 && points.constFirst().x() > points.constLast().x())
        std::reverse(points.begin(), points.end());
    CurveAlongX curve;
    // Read through constData: a list shared with its caller is not copied unless it is sorted.
    const QPointF* const along = points.constData();
    StepsBack& back = curve.stepsBack;
    for (qsizetype i = 1; i < points.size(); ++i) {
        // Recorded before the sort erases it: x of 0, 0.5, 0.3, 1 gives count 1, low 0.3, high
        // 0.5. Equal neighbours are no step back.
        if (along[i].x() < along[i - 1].x()) {
            back.low = back.count == 0 ? along[i].x() : std::min(back.low, along[i].x());
            back.high = back.count == 0 ? along[i - 1].x() : std::max(back.high, along[i - 1].x());
            ++back.count;
        }
    }
    if (back.count > 0)
        std::stable_sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    curve.points = std::move(points);
    return curve;
}

}
