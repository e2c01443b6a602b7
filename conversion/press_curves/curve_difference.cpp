/*
 * Finds the largest vertical distance between two press curves and words it for one channel. Each
 * curve becomes a CurveFunction, a sorted list of finite points that can be evaluated at any x in
 * its span. largestDifference cuts both spans to their common part within 0 to 1, gathers the x
 * where either curve can bend or step, and compares the two functions at each of them.
 */
#include "curve_difference.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace orvanel {

namespace {

// A curve as a function of x: its finite points, ordered by x, each x's points in file order.
class CurveFunction {
public:
    explicit CurveFunction(const QList<QPointF>& curve)
    {
        points.reserve(std::size_t(curve.size()));
        for (const QPointF& point : curve) {
            if (std::isfinite(point.x()) && std::isfinite(point.y()))
                points.push_back(point);
        }
        // The sort must be stable: valuesAt takes the first and last point of equal x as the
        // values before and after a step, which holds only while they stay in file order. A NaN x
        // would break the ordering, so such points are left out above.
        std::stable_sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    }

    bool empty() const { return points.empty(); }
    double lowest() const { return points.front().x(); }
    double highest() const { return points.back().x(); }
    const std::vector<QPointF>& sorted() const { return points; }

    // The values just before and just after x, which lies within the curve's span: the same
    // except where the curve steps at x.
    std::pair<double, double> valuesAt(double x) const
    {
        // Because x lies within the span, a point at or after it exists. If that point is not at x
        // itself, x is above the lowest point, so a point before it exists too and the division
        // below is by a positive width.
        const auto first = std::lower_bound(points.begin(), points.end(), x,
                                            [](QPointF point, double at) { return point.x() < at; });
        if (first->x() == x) {
            const auto last = std::upper_bound(first, points.end(), x,
                                               [](double at, QPointF point) { return at < point.x(); });
            return {first->y(), std::prev(last)->y()};
        }
        const QPointF before = *std::prev(first);
        const QPointF after = *first;
        // Between (0.2, 0.1) and (0.6, 0.5), x 0.3 is a quarter of the way and gives 0.2.
        const double value = before.y() + (after.y() - before.y()) * ((x - before.x()) / (after.x() - before.x()));
        return {value, value};
    }

private:
    std::vector<QPointF> points;
};

}

std::optional<LargestDifference> largestDifference(const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    const CurveFunction newFunction(newCurve);
    const CurveFunction oldFunction(oldCurve);
    if (newFunction.empty() || oldFunction.empty())
        return std::nullopt;
    const double low = std::max({0.0, newFunction.lowest(), oldFunction.lowest()});
    const double high = std::min({1.0, newFunction.highest(), oldFunction.highest()});
    // Spans that touch in a single x, low equal to high, still count and are compared there.
    if (low > high)
        return std::nullopt;

    // Both curves' x in order, merged: their points are sorted already.
    const auto insideXs = [low, high](const CurveFunction& function) {
        std::vector<double> xs;
        xs.reserve(function.sorted().size());
        for (const QPointF& point : function.sorted()) {
            // The ends are left out here because low and high are added once each around the
            // merged values.
            if (point.x() > low && point.x() < high)
                xs.push_back(point.x());
        }
        return xs;
    };
    const std::vector<double> newXs = insideXs(newFunction);
    const std::vector<double> oldXs = insideXs(oldFunction);
    std::vector<double> xs;
    xs.reserve(newXs.size() + oldXs.size() + 2);
    xs.push_back(low);
    std::merge(newXs.begin(), newXs.end(), oldXs.begin(), oldXs.end(), std::back_inserter(xs));
    xs.push_back(high);
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::optional<LargestDifference> largest;
    for (const double x : xs) {
        const auto [newBefore, newAfter] = newFunction.valuesAt(x);
        const auto [oldBefore, oldAfter] = oldFunction.valuesAt(x);
        for (const double difference : {std::abs(newBefore - oldBefore), std::abs(newAfter - oldAfter)}) {
            // A NaN, as from infinite values subtracted, must not become the first largest: no
            // later difference would compare greater than it.
            if (std::isnan(difference))
                continue;
            // With x ascending, the strict comparison keeps the smallest x among equal
            // differences.
            if (!largest || difference > largest->difference)
                largest = LargestDifference{difference, x};
        }
    }
    return largest;
}

QString largestChangeText(int channel, const QList<QPointF>& newCurve, const QList<QPointF>& oldCurve)
{
    // The channel indexes this table unchecked, so it must be 0 to 3.
    static const char* const names[] = {"Cyan", "Magenta", "Yellow", "Black"};
    const QLatin1String name(names[channel]);
    const std::optional<LargestDifference> largest = largestDifference(newCurve, oldCurve);
    if (!largest)
        return name + QStringLiteral(": no x in common");
    return QStringLiteral("%1 %2 at %3").arg(name, QString::number(largest->difference, 'f', 4),
                                              QString::number(largest->x, 'f', 3));
}

}
