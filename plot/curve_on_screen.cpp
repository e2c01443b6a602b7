#include "plot/curve_on_screen.h"

#include "base/side_by_side.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace orvanel {

namespace {

// The pixels of the plot that a curve's line or markers already cover, one byte each, column by
// column: a noisy curve of many points steps up and down within one column far more often than
// it moves across, and such a step is one run of bytes.
class CoveredPixels {
public:
    explicit CoveredPixels(const QRectF& plot)
        : origin(plot.topLeft().toPoint())
        , width(int(plot.width()) + 2)
        , height(int(plot.height()) + 2)
        , cells(std::size_t(width) * std::size_t(height))
    {
    }

    bool covered(QPoint pixel) const { return cells[indexOf(inside(pixel))]; }

    // Covers the pixel; true when it was not covered before.
    bool cover(QPoint pixel) { return coverAt(indexOf(inside(pixel))); }

    // Covers the square of pixels around a pixel, `reach` on each side.
    void coverAround(QPoint pixel, int reach)
    {
        for (int y = -reach; y <= reach; ++y)
            for (int x = -reach; x <= reach; ++x)
                cover(pixel + QPoint(x, y));
    }

    // Covers the pixels on the straight line after `from` up to `to`; true when any was new.
    bool coverLine(QPoint from, QPoint to)
    {
        const QPoint start = inside(from);
        const QPoint end = inside(to);
        if (start.x() == end.x())
            return coverColumn(start, end);
        const int steps = std::max(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
        const double stepX = double(end.x() - start.x()) / steps;
        const double stepY = double(end.y() - start.y()) / steps;
        bool anyNew = false;
        // Both coordinates stay between those of the ends, at 0 or more: adding a half rounds them.
        for (int k = 1; k <= steps; ++k)
            anyNew |= coverAt(indexOf(QPoint(int(start.x() + stepX * k + 0.5), int(start.y() + stepY * k + 0.5))));
        return anyNew;
    }

private:
    // The pixel relative to the plot's corner, kept within the plot.
    QPoint inside(QPoint pixel) const
    {
        return QPoint(std::clamp(pixel.x() - origin.x(), 0, width - 1), std::clamp(pixel.y() - origin.y(), 0, height - 1));
    }
    std::size_t indexOf(QPoint inside) const
    {
        return std::size_t(inside.x()) * std::size_t(height) + std::size_t(inside.y());
    }
    bool coverAt(std::size_t index)
    {
        const bool wasCovered = cells[index];
        cells[index] = 1;
        return !wasCovered;
    }
    // The pixels after `start` up to `end`, both in one column: the same pixels the line's steps
    // reach, as one run of bytes.
    bool coverColumn(QPoint start, QPoint end)
    {
        const bool down = start.y() < end.y();
        const int low = down ? start.y() + 1 : end.y();
        const int high = down ? end.y() : start.y() - 1;
        if (high < low)
            return false; // the same pixel: nothing after it
        const auto begin = cells.begin() + std::ptrdiff_t(indexOf(QPoint(start.x(), low)));
        const auto stop = begin + (high - low + 1);
        const bool anyNew = std::find(begin, stop, 0) != stop;
        std::fill(begin, stop, 1);
        return anyNew;
    }

    QPoint origin;
    int width;
    int height;
    std::vector<unsigned char> cells;
};

constexpr qsizetype longestLine = 512;
// A marker's disc hides the pixels within 2 of its centre: no other marker is drawn there.
constexpr int markerReach = 2;

enum class Markers { Placed, None };

CurveOnScreen onScreen(const QList<QPointF>& points, const PlotFrame& frame, Markers markers)
{
    CurveOnScreen curve;
    std::optional<CoveredPixels> marked; // none where no marker is drawn
    if (markers == Markers::Placed)
        marked.emplace(frame.plot);
    CoveredPixels lined(frame.plot);
    QPolygonF line;
    QPoint lastPixel;
    const auto endLine = [&] {
        if (line.size() > 1)
            curve.lines.append(line);
        line.clear();
    };
    for (const QPointF& point : points) {
        const QPointF place = frame.toScreen(point);
        const QPoint pixel = place.toPoint();
        if (line.isEmpty()) {
            lined.cover(pixel);
        } else if (pixel == lastPixel) {
            continue;
        } else if (!lined.coverLine(lastPixel, pixel)) {
            endLine(); // nothing new to draw up to here: a new line starts at this point
        } else if (line.size() == longestLine) {
            const QPointF last = line.constLast();
            endLine();
            line.append(last);
        }
        if (marked && !marked->covered(pixel)) {
            marked->coverAround(pixel, markerReach);
            curve.markers.append(place);
        }
        line.append(place);
        lastPixel = pixel;
    }
    endLine();
    // A curve without markers whose points all fall on one pixel has no line: it is marked there,
    // or it would not show at all.
    if (markers == Markers::None && curve.lines.isEmpty() && !points.isEmpty())
        curve.markers.append(frame.toScreen(points.constFirst()));
    return curve;
}

constexpr qsizetype fewestPointsSideBySide = 65536;

}

CurvesOnScreen curvesOnScreen(const CurvePoints& points, const PlotFrame& frame)
{
    CurvesOnScreen curves;
    std::vector<std::function<void()>> tasks;
    qsizetype pointCount = 0;
    for (int channel = 0; channel < channelCount; ++channel) {
        const QList<QPointF>& fresh = points.channels[channel];
        tasks.push_back([&, channel] { curves.fresh[channel] = onScreen(fresh, frame, Markers::Placed); });
        pointCount += fresh.size();
        if (points.inUse) {
            const QList<QPointF>& inUse = points.inUse->curves[channel];
            tasks.push_back([&, channel] { curves.inUse[channel] = onScreen(inUse, frame, Markers::None); });
            pointCount += inUse.size();
        }
    }
    runSideBySide(tasks, pointCount < fewestPointsSideBySide ? 1 : 0);
    return curves;
}

}
