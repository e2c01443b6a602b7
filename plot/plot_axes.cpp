#include "plot/plot_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanel {

namespace {

constexpr double wantedLines = 10;
// A plot's range holds 0 to 1, so each end lies within a dozen steps of 0; the clamp only keeps
// the conversion to int defined whatever the range.
constexpr double furthestIndex = 1000;

int clampedIndex(double index)
{
    return static_cast<int>(std::clamp(index, -furthestIndex, furthestIndex));
}

}

AxisGrid axisGrid(const AxisRange& range)
{
    // Each end divided before subtracting, so that the widest range of doubles cannot overflow.
    const double rough = range.high / wantedLines - range.low / wantedLines;
    if (!std::isfinite(rough) || rough <= 0)
        return {0.1, 0, 10};
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        // The tolerance keeps 0.1 a step of 0.1 where log10 rounds just below -1.
        if (factor * power >= rough * (1 - 1e-9)) {
            step = factor * power;
            break;
        }
    }
    const double slack = 1e-9;
    return {step, clampedIndex(std::ceil(range.low / step - slack)), clampedIndex(std::floor(range.high / step + slack))};
}

AxisGrid patchGrid(const AxisRange& range)
{
    return axisGrid({1 - range.high, 1 - range.low});
}

QString gridLabel(double inkFraction, double step)
{
    // In long double, so that the percentage of the largest double does not overflow.
    const long double percent = 100.0L * inkFraction;
    if (std::abs(percent) >= 1e6L) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3Lg", percent);
        return QString::fromLatin1(text);
    }
    return QString::number(double(percent), 'f', 100 * step < 1 ? 1 : 0);
}

AxisRange axisRange(const CurvePoints& points)
{
    AxisRange range;
    const auto widen = [&range](const QList<QPointF>& channel) {
        for (const QPointF& point : channel) {
            range.low = std::min({range.low, point.x(), point.y()});
            range.high = std::max({range.high, point.x(), point.y()});
        }
    };
    for (int channel = 0; channel < channelCount; ++channel) {
        widen(points.channels[channel]);
        if (points.inUse)
            widen(points.inUse->curves[channel]);
    }
    return range;
}

AxisNames axisNames(CurveType curveType)
{
    const QString reference = QStringLiteral("Reference patch");
    switch (curveType) {
    case CurveType::Reflect:
        return {reference, QStringLiteral("Channel reflected, 2 \u00d7 reference \u2212 channel")};
    case CurveType::Invert:
        return {QStringLiteral("Channel patch"), reference};
    default:
        return {reference, QStringLiteral("Channel patch")};
    }
}

QString axisTitle(const QString& name)
{
    return name + QStringLiteral(" (%)");
}

}
