#include "press_curves_plot.h"

#include "conversion_error.h"
#include "change_texts.h"
#include "curve_type_names.h"
#include "file_access.h"
#include "plot_axes.h"
#include "side_by_side.h"
#include "svg_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace orvanel {

namespace {

const QColor channelColours[] = {QColor(0, 160, 224), QColor(224, 0, 128), QColor(232, 200, 0), QColor(0, 0, 0)};
const char* const channelNames[] = {"Cyan", "Magenta", "Yellow", "Black"};
const QSize plotSize(640, 600);

QString caption(const CurvePoints& points)
{
    const QStringList modeNames = curveTypeNames();
    const int mode = points.curveType >= 0 && points.curveType < modeNames.size() ? points.curveType : 0;
    return QStringLiteral("%1 mode, %2 of %3 patches kept")
        .arg(modeNames.at(mode))
        .arg(points.kept)
        .arg(points.total);
}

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

// A curve as drawn: pieces of line and the markers. However many patches there are, the work is
// bounded by the pixels of the plot: a point on the same pixel as the one before is left out,
// a piece of line whose pixels the curve already covers is not drawn again, nor a marker on a
// pixel that another marker hides. A curve that never goes back over itself draws as one line through
// all of its points; the lines are cut every few hundred points, since the stroke of a single
// polyline of a million points takes minutes.
struct CurveOnScreen {
    QList<QPolygonF> lines;
    QPolygonF markers;
};

constexpr qsizetype longestLine = 512;
// A marker's disc (radius 2.5) hides the pixels within 2 of its centre: no other marker is
// drawn there.
constexpr double markerRadius = 2.5;
constexpr int markerReach = 2;

enum class Markers { Placed, None };

template <typename ToScreen>
CurveOnScreen onScreen(const QList<QPointF>& points, const QRectF& plot, const ToScreen& toScreen, Markers markers)
{
    CurveOnScreen curve;
    std::optional<CoveredPixels> marked; // none where no marker is drawn
    if (markers == Markers::Placed)
        marked.emplace(plot);
    CoveredPixels lined(plot);
    QPolygonF line;
    QPoint lastPixel;
    const auto endLine = [&] {
        if (line.size() > 1)
            curve.lines.append(line);
        line.clear();
    };
    for (const QPointF& point : points) {
        const QPointF place = toScreen(point);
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
    return curve;
}

// The new curves, with their markers, and those in use, drawn without, in channel order. Each is
// a pass over up to millions of points while the painter takes one stroke at a time, so they
// are worked out side by side before any is painted.
struct CurvesOnScreen {
    std::array<CurveOnScreen, 4> fresh;
    std::array<CurveOnScreen, 4> inUse;
};

constexpr qsizetype fewestPointsSideBySide = 65536;

template <typename ToScreen>
CurvesOnScreen curvesOnScreen(const CurvePoints& points, const QRectF& plot, const ToScreen& toScreen)
{
    CurvesOnScreen curves;
    std::vector<std::function<void()>> tasks;
    qsizetype pointCount = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const QList<QPointF>& fresh = points.channels[channel];
        tasks.push_back([&, channel] { curves.fresh[channel] = onScreen(fresh, plot, toScreen, Markers::Placed); });
        pointCount += fresh.size();
        if (points.inUse) {
            const QList<QPointF>& inUse = points.inUse->curves[channel];
            tasks.push_back([&, channel] { curves.inUse[channel] = onScreen(inUse, plot, toScreen, Markers::None); });
            pointCount += inUse.size();
        }
    }
    runSideBySide(tasks, pointCount < fewestPointsSideBySide ? 1 : 0);
    return curves;
}

// Labels on every other grid line, so that they never crowd.
bool labelled(int index)
{
    return index % 2 == 0;
}

double widestLabel(const QFontMetricsF& metrics, const AxisGrid& grid)
{
    double widest = 0;
    for (int index = grid.first; index <= grid.last; ++index) {
        if (labelled(index))
            widest = std::max(widest, metrics.horizontalAdvance(gridLabel(index * grid.step, grid.step)));
    }
    return widest;
}

template <typename ToScreen>
void drawGrid(QPainter& painter, const QRectF& plot, const AxisGrid& grid, const ToScreen& toScreen, double labelWidth)
{
    const double lineHeight = QFontMetricsF(painter.font()).height();
    for (int index = grid.first; index <= grid.last; ++index) {
        const double value = index * grid.step;
        const QPointF along = toScreen({value, value});
        painter.setPen(QPen(QColor(220, 220, 220), 0));
        painter.drawLine(QPointF(along.x(), plot.top()), QPointF(along.x(), plot.bottom()));
        painter.drawLine(QPointF(plot.left(), along.y()), QPointF(plot.right(), along.y()));
        if (!labelled(index))
            continue;
        const QString label = gridLabel(value, grid.step);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(along.x() - labelWidth, plot.bottom() + 2, 2 * labelWidth, lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, label);
        painter.drawText(QRectF(plot.left() - labelWidth - 4, along.y() - lineHeight / 2, labelWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void drawAxisTitles(QPainter& painter, const QRectF& area, const QRectF& plot, int curveType)
{
    const double lineHeight = QFontMetricsF(painter.font()).height();
    const bool invert = curveType == CurveType::Invert;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.drawText(QRectF(plot.left(), plot.bottom() + lineHeight + 2, plot.width(), lineHeight), Qt::AlignCenter,
                     invert ? QStringLiteral("channel value") : QStringLiteral("reference"));
    painter.save();
    painter.translate(area.left() + lineHeight / 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -lineHeight / 2, plot.height(), lineHeight), Qt::AlignCenter,
                     invert ? QStringLiteral("reference") : QStringLiteral("channel value"));
    painter.restore();
}

// The legend's entry: a short line in the pen, then its name; the x where the next one starts.
double drawLegendEntry(QPainter& painter, const QPen& pen, const QString& name, QPointF place)
{
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();
    painter.setPen(pen);
    painter.drawLine(QPointF(place.x(), place.y() + lineHeight / 2), QPointF(place.x() + 20, place.y() + lineHeight / 2));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(place.x() + 24, place.y() + metrics.ascent()), name);
    return place.x() + 24 + metrics.horizontalAdvance(name) + lineHeight;
}

// The curves in use: long dashes, unlike the diagonal's dots, without markers, beneath the new
// ones; "new" and "in use" with the file's name in the legend's second row.
void drawCurvesInUse(QPainter& painter, const QRectF& plot, const CurvesInUse& inUse,
                     const std::array<CurveOnScreen, 4>& curves)
{
    const auto dashed = [](const QColor& colour) {
        QPen pen(colour, 1.5);
        pen.setDashPattern({5, 3});
        return pen;
    };
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < 4; ++channel) {
        painter.setPen(dashed(channelColours[channel]));
        for (const QPolygonF& line : curves[channel].lines)
            painter.drawPolyline(line);
    }
    const double lineHeight = QFontMetricsF(painter.font()).height();
    const QPointF place(plot.left(), plot.bottom() + 3.5 * lineHeight);
    const double next = drawLegendEntry(painter, QPen(Qt::black, 1.5), QStringLiteral("new"), place);
    drawLegendEntry(painter, dashed(Qt::black), QStringLiteral("in use: ") + inUse.fileName, QPointF(next, place.y()));
}

// Each channel's largest change marked where it is: a line from the value in use to the new
// value, and a ring on the new one.
template <typename ToScreen>
void drawLargestChangeMarks(QPainter& painter, const CurvesInUse& inUse, const ToScreen& toScreen)
{
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < 4; ++channel) {
        const std::optional<LargestChange>& change = inUse.changes[channel];
        if (!change || change->change == 0)
            continue;
        const double x = double(change->x) / 1e6;
        const QPointF newPlace = toScreen({x, change->newValue});
        painter.setPen(QPen(channelColours[channel], 1.5));
        painter.drawLine(toScreen({x, change->oldValue}), newPlace);
        painter.drawEllipse(newPlace, 2 * markerRadius, 2 * markerRadius);
    }
}

// Above the plot: the mode and the patches, then what the comparison measured and found, then
// any curve whose x went back. Channels' figures stay whole where a line must break.
QStringList captionLines(const QFontMetricsF& metrics, double width, const CurvePoints& points)
{
    QStringList lines = {caption(points)};
    const QStringList comparison = comparisonLines(points);
    if (comparison.size() == 5) {
        const QStringList changes = comparison.mid(1);
        const QString oneLine = changes.join(QStringLiteral(", "));
        lines.append(comparison.first());
        if (metrics.horizontalAdvance(oneLine) <= width)
            lines.append(oneLine);
        else
            lines += {changes.mid(0, 2).join(QStringLiteral(", ")) + u',', changes.mid(2).join(QStringLiteral(", "))};
    } else {
        lines += comparison;
    }
    if (const QString stepsBack = stepsBackText(points); !stepsBack.isEmpty())
        lines.append(stepsBack);
    return lines;
}

void drawCurvesAndLegend(QPainter& painter, const QRectF& plot, const std::array<CurveOnScreen, 4>& curves)
{
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();
    double legendX = plot.left();
    const double legendY = plot.bottom() + 2.5 * lineHeight;
    for (int channel = 0; channel < 4; ++channel) {
        const QColor colour = channelColours[channel];
        const CurveOnScreen& curve = curves[channel];
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& line : curve.lines)
            painter.drawPolyline(line);
        painter.setBrush(colour);
        for (const QPointF& point : curve.markers)
            painter.drawEllipse(point, markerRadius, markerRadius);
        legendX = drawLegendEntry(painter, QPen(colour, 1.5), QLatin1String(channelNames[channel]),
                                  QPointF(legendX, legendY));
    }
}

}

void drawPressCurves(QPainter& painter, const QRectF& area, const CurvePoints& points)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();
    const AxisRange range = axisRange(points);
    const AxisGrid grid = axisGrid(range);
    const double labelWidth = widestLabel(metrics, grid);

    // Room for the caption lines above, the legend and the x label below, the y labels to the left.
    const bool comparing = points.inUse.has_value();
    const QStringList captions = captionLines(metrics, area.width() - 2 * lineHeight, points);
    const double left = area.left() + labelWidth + 2 * lineHeight;
    const double top = area.top() + (double(captions.size()) + 0.5) * lineHeight;
    const double right = area.right() - lineHeight;
    const double bottom = area.bottom() - (comparing ? 5 : 4) * lineHeight;
    const double side = std::max(10.0, std::min(right - left, bottom - top));
    const QRectF plot(left, top, side, side);
    // Clamped to the plot before any rounding to pixels, however far the values lie.
    auto toScreen = [&](QPointF point) {
        return QPointF(plot.left() + axisFraction(point.x(), range) * plot.width(),
                       plot.bottom() - axisFraction(point.y(), range) * plot.height());
    };

    painter.setPen(Qt::black);
    for (qsizetype line = 0; line < captions.size(); ++line)
        painter.drawText(QRectF(area.left(), area.top() + (double(line) + 0.25) * lineHeight, area.width(), lineHeight),
                         Qt::AlignCenter, captions[line]);
    drawGrid(painter, plot, grid, toScreen, labelWidth);
    drawAxisTitles(painter, area, plot, points.curveType);

    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    painter.drawLine(toScreen({range.low, range.low}), toScreen({range.high, range.high}));
    const CurvesOnScreen curves = curvesOnScreen(points, plot, toScreen);
    if (comparing)
        drawCurvesInUse(painter, plot, *points.inUse, curves.inUse);
    drawCurvesAndLegend(painter, plot, curves.fresh);
    if (comparing)
        drawLargestChangeMarks(painter, *points.inUse, toScreen);
    painter.restore();
}

PlotFormat plotFormatOf(const QString& fileName)
{
    if (fileName.endsWith(u".svg", Qt::CaseInsensitive))
        return PlotFormat::Svg;
    if (fileName.endsWith(u".png", Qt::CaseInsensitive))
        return PlotFormat::Png;
    return PlotFormat::None;
}

QString writePressCurvesPlot(const QString& fileName, const CurvePoints& points)
{
    // Drawn into memory first, so that a file that cannot be written is one error, with no half a file.
    QByteArray bytes;
    const QRectF area(QPointF(0, 0), QSizeF(plotSize));
    if (plotFormatOf(fileName) == PlotFormat::Svg) {
        SvgPicture picture(plotSize, QStringLiteral("Press curves"));
        {
            QPainter painter(&picture);
            drawPressCurves(painter, area, points);
        }
        bytes = picture.svg();
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage image(plotSize, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            drawPressCurves(painter, area, points);
        }
        image.save(&buffer, "PNG");
    }
    // Saved as the press-curves file is: an interrupted save leaves the old plot and no
    // temporary file, and an existing plot keeps its links, owner and permissions.
    try {
        const QByteArrayView pieces[] = {bytes};
        return replaceFileContents(fileName, pieces);
    } catch (const FileError& error) {
        // The file's error names the file already.
        throw ConversionError(QStringLiteral("Cannot write the plot: %1").arg(error.message()));
    }
}

}
