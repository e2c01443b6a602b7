// How far one press curve moves from another: the largest vertical distance between them.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace orvanel {

struct LargestDifference {
    double difference; // the absolute difference of the two curves' values
    double x;          // where it occurs; the smallest such x when it occurs more than once
    friend bool operator==(const LargestDifference&, const LargestDifference&) = default;
};

// Each curve is taken as the straight lines between its points ordered by x, as a function of x;
// where a curve holds several points at one x, it steps there from the first point's value to the
// last's. The difference is measured over the x both curves span within 0 to 1, at every point
// of either curve and at the ends of that span, which is exact: between those x both are straight
// lines. None when the curves share no x there; points that are not finite are left out.
std::optional<LargestDifference> largestDifference(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve);

// The largest change of one channel as the plot's caption and the converter's report give it,
// channel 0 to 3 in channel order: "Cyan 0.0123 at 0.450", or "Cyan: no x in common".
QString largestChangeText(int channel, const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve);

}
