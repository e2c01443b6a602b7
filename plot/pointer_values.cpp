/*
 * Reads the curves back at a place on the drawing: the place becomes a value along x, each
 * channel's curves are interpolated there, and the results are joined into one text. The curves
 * must be sorted by x, since the lookup is a binary search.
 */
#include "plot/pointer_values.h"

#include "comparison/change_texts.h"
#include "conversion/press_curves_format.h"

#include <algorithm>

namespace orvanel {

std::optional<double> curveValueAt(const QList<QPointF>& curve, double x)
{
    const auto after =
        std::lower_bound(curve.begin(), curve.end(), x, [](QPointF point, double at) { return point.x() < at; });
    if (after == curve.end())
        return std::nullopt;
    // Tested before the check for the first point, so that x exactly at the curve's start still
    // has a value.
    if (after->x() == x)
        return after->y();
    if (after == curve.begin())
        return std::nullopt;
    const QPointF before = *(after - 1);
    // Here before.x() < x < after.x(), so the divisor is above zero. Between (0.2, 0.3) and (0.4,
    // 0.5), x = 0.3 gives 0.3 + 0.2 · 0.1 / 0.2 = 0.4.
    return before.y() + (after->y() - before.y()) * (x - before.x()) / (after->x() - before.x());
}

QString valuesUnderPointer(const PlotFrame& frame, const CurvePoints& points, QPointF place)
{
    if (!frame.plot.contains(place))
        return {};
    const double x = frame.xAt(place.x());
    QStringList channels;
    for (int channel = 0; channel < channelCount; ++channel) {
        const std::optional<double> fresh = curveValueAt(points.channels[channel], x);
        const std::optional<double> inUse =
            points.inUse ? curveValueAt(points.inUse->curves[channel], x) : std::nullopt;
        // The two curves can span different x, so either value may be absent alone; a channel
        // without both is left out.
        if (!fresh && !inUse)
            continue;
        QString text = QString(channelNameForOperator(channel));
        if (fresh)
            text += QStringLiteral(" %1 %").arg(patchPercentText(*fresh, 2));
        if (inUse)
            text += QStringLiteral(" (in use %1 %)").arg(patchPercentText(*inUse, 2));
        channels.append(text);
    }
    const QString patch = QStringLiteral("%1 %2 %").arg(axisNames(points.curveType).x, patchPercentText(x, 1));
    return channels.isEmpty() ? patch : patch + QStringLiteral(": ") + channels.join(QStringLiteral(", "));
}

}
