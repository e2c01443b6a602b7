#include "curve_points.h"

#include <algorithm>

namespace orvanel {

void CurvePointsCollector::patchVisited(int lineIndex, const PatchValues& values, bool kept)
{
    ++points.total;
    if (!kept) {
        points.dropped.append({lineIndex, values});
        return;
    }
    ++points.kept;
    for (int channel = 0; channel < 4; ++channel) {
        const double value = values.channels[channel];
        points.channels[channel].append(points.curveType == CurveType::Invert ? QPointF(value, values.reference)
                                                                              : QPointF(values.reference, value));
    }
}

AxisRange axisRange(const CurvePoints& points)
{
    AxisRange range;
    for (const QList<QPointF>& channel : points.channels) {
        for (const QPointF& point : channel) {
            range.low = std::min({range.low, point.x(), point.y()});
            range.high = std::max({range.high, point.x(), point.y()});
        }
    }
    return range;
}

}
