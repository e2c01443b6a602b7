#include "plot/press_curves_plot.h"

#include "base/side_by_side.h"
#include "comparison/change_texts.h"
#include "conversion/conversion_error.h"
#include "conversion/curve_type.h"
#include "conversion/press_curves_format.h"
#include "files/file_access.h"
#include "files/file_error.h"
#include "plot/curve_on_screen.h"
#include "plot/plot_axes.h"
#include "plot/plot_text.h"
#include "plot/svg_picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

namespace orvanel {

namespace {

const QColor channelColours[] = {QColor(0, 160, 224), QColor(224, 0, 128), QColor(232, 200, 0), QColor(0, 0, 0)};
const QSize plotSize(640, 600);

// A legend's entry: a short line in the pen, then its name.
struct LegendEntry {
    QPen pen;
    QString name;
};
using LegendRow = QList<LegendEntry>;

constexpr double legendLineLength = 20;
constexpr double legendNameAfter = 24;

QPen dashed(const QColor& colour)
{
    QPen pen(colour, 1.5);
    pen.setDashPattern({5, 3});
    return pen;
}

double entryWidth(const QFontMetricsF& metrics, const LegendEntry& entry)
{
    return legendNameAfter + metrics.horizontalAdvance(entry.name);
}

double rowWidth(const QFontMetricsF& metrics, const LegendRow& row)
{
    double width = 0;
    for (const LegendEntry& entry : row)
        width += entryWidth(metrics, entry) + (width > 0 ? metrics.height() : 0);
    return width;
}

// The entries in rows no wider than the width, a row per group at least.
void appendRows(QList<LegendRow>& rows, const QList<LegendEntry>& group, const QFontMetricsF& metrics, double width)
{
    rows.append(LegendRow());
    for (const LegendEntry& entry : group) {
        LegendRow& row = rows.last();
        if (!row.isEmpty() && rowWidth(metrics, LegendRow(row) << entry) > width)
            rows.append(LegendRow{entry});
        else
            row.append(entry);
    }
}

// The channels in a row; when comparing, "new" and "in use" with the file's name, which is cut in
// its middle where it is too long for the row, or for a row of its own where that is narrow.
QList<LegendRow> legendRows(const QFontMetricsF& metrics, double width, const CurvePoints& points)
{
    QList<LegendEntry> channels;
    for (int channel = 0; channel < channelCount; ++channel)
        channels.append({QPen(channelColours[channel], 1.5), QString(channelNameForOperator(channel))});
    QList<LegendRow> rows;
    appendRows(rows, channels, metrics, width);
    if (points.inUse) {
        const LegendEntry fresh{QPen(Qt::black, 1.5), QStringLiteral("new")};
        const double besideNew = width - entryWidth(metrics, fresh) - metrics.height() - legendNameAfter;
        const QString inUse = metrics.elidedText(QStringLiteral("in use: ") + points.inUse->fileName, Qt::ElideMiddle,
                                                 besideNew >= width / 3 ? besideNew : width - legendNameAfter);
        appendRows(rows, {fresh, {dashed(Qt::black), inUse}}, metrics, width);
    }
    return rows;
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

// The texts around the plot, laid out to the drawing's width: what decides the plot's space.
struct TextBlocks {
    double lineHeight;
    QStringList captions;
    QStringList xTitle;
    QList<LegendRow> legend;
    // Below the plot: the x labels, the x title and the legend.
    double belowPlot() const
    {
        return 2 + (1 + double(xTitle.size()) + 0.5 + double(legend.size()) + 0.5) * lineHeight;
    }
};

TextBlocks textBlocks(const QFont& font, const QPaintDevice* device, double width, const CurvePoints& points)
{
    const QFontMetricsF metrics(font, device);
    const double textWidth = width - metrics.height();
    return {metrics.height(), captionLines(font, device, textWidth, points),
            wrappedLines(axisTitle(axisNames(points.curveType).x), font, device, textWidth),
            legendRows(metrics, textWidth, points)};
}

// The smallest plot the captions leave space for: below it, the captions that do not fit are cut.
constexpr double smallestPlotLines = 4;

struct Layout {
    TextBlocks texts;
    QStringList yTitle;
    AxisGrid grid;
    double labelWidth;
    PlotFrame frame;
};

Layout layOut(const QFont& font, const QPaintDevice* device, const QRectF& area, const CurvePoints& points)
{
    const QFontMetricsF metrics(font, device);
    Layout layout{textBlocks(font, device, area.width(), points), {}, {}, 0, {}};
    TextBlocks& texts = layout.texts;
    const double lineHeight = texts.lineHeight;
    const double captionRoom = area.height() - texts.belowPlot() - (smallestPlotLines + 0.75) * lineHeight;
    texts.captions = firstLines(texts.captions, std::max(qsizetype(1), qsizetype(captionRoom / lineHeight)), font,
                                device, area.width() - lineHeight);
    layout.frame.range = axisRange(points);
    layout.grid = patchGrid(layout.frame.range);
    layout.labelWidth = widestLabel(metrics, layout.grid);

    const double top = area.top() + (double(texts.captions.size()) + 0.5) * lineHeight;
    const double plotHeight = area.bottom() - texts.belowPlot() - top;
    // The y title is wrapped to the plot's height, and its lines take space at the left.
    const double rightRoom = std::max(lineHeight, layout.labelWidth / 2 + 2);
    double side = plotHeight;
    double leftRoom = 0;
    for (qsizetype lines = -1; lines != layout.yTitle.size();) {
        lines = layout.yTitle.size();
        layout.yTitle = wrappedLines(axisTitle(axisNames(points.curveType).y), font, device, side);
        leftRoom = (0.75 + double(layout.yTitle.size())) * lineHeight + layout.labelWidth + 4;
        side = std::max(10.0, std::min(area.width() - leftRoom - rightRoom, plotHeight));
    }
    // Centred where the drawing is wider than the plot needs.
    const double spare = std::max(0.0, area.width() - leftRoom - side - rightRoom);
    layout.frame.plot = QRectF(area.left() + spare / 2 + leftRoom, top, side, side);
    return layout;
}

// A line's left end, centred under the plot but kept within the drawing.
double centredUnderPlot(const QRectF& area, const QRectF& plot, double width, double margin)
{
    const double leftmost = area.left() + margin;
    return std::clamp(plot.center().x() - width / 2, leftmost, std::max(leftmost, area.right() - margin - width));
}

void drawCaptions(QPainter& painter, const QRectF& area, const Layout& layout)
{
    const double lineHeight = layout.texts.lineHeight;
    painter.setPen(Qt::black);
    for (qsizetype line = 0; line < layout.texts.captions.size(); ++line)
        painter.drawText(QRectF(area.left(), area.top() + (double(line) + 0.25) * lineHeight, area.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, layout.texts.captions[line]);
}

void drawGrid(QPainter& painter, const Layout& layout)
{
    const QRectF& plot = layout.frame.plot;
    const AxisGrid& grid = layout.grid;
    const double lineHeight = layout.texts.lineHeight;
    const double labelWidth = layout.labelWidth;
    for (int index = grid.first; index <= grid.last; ++index) {
        const double ink = index * grid.step;
        const QPointF along = layout.frame.toScreen({1 - ink, 1 - ink});
        painter.setPen(QPen(QColor(220, 220, 220), 0));
        painter.drawLine(QPointF(along.x(), plot.top()), QPointF(along.x(), plot.bottom()));
        painter.drawLine(QPointF(plot.left(), along.y()), QPointF(plot.right(), along.y()));
        if (!labelled(index))
            continue;
        const QString label = gridLabel(ink, grid.step);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(along.x() - labelWidth, plot.bottom() + 2, 2 * labelWidth, lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, label);
        painter.drawText(QRectF(plot.left() - labelWidth - 4, along.y() - lineHeight / 2, labelWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void drawAxisTitles(QPainter& painter, const QRectF& area, const Layout& layout)
{
    const QRectF& plot = layout.frame.plot;
    const double lineHeight = layout.texts.lineHeight;
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    double y = plot.bottom() + lineHeight + 2;
    for (const QString& line : layout.texts.xTitle) {
        const double width = metrics.horizontalAdvance(line);
        painter.drawText(QPointF(centredUnderPlot(area, plot, width, lineHeight / 2), y + metrics.ascent()), line);
        y += lineHeight;
    }
    painter.save();
    const double titleLeft = plot.left() - 4 - layout.labelWidth - (0.5 + double(layout.yTitle.size())) * lineHeight;
    painter.translate(titleLeft, plot.center().y());
    painter.rotate(-90);
    for (qsizetype line = 0; line < layout.yTitle.size(); ++line)
        painter.drawText(QRectF(-plot.height() / 2, double(line) * lineHeight, plot.height(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, layout.yTitle[line]);
    painter.restore();
}

void drawLegend(QPainter& painter, const QRectF& area, const Layout& layout)
{
    const QRectF& plot = layout.frame.plot;
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double lineHeight = layout.texts.lineHeight;
    double y = plot.bottom() + 2 + (1.5 + double(layout.texts.xTitle.size())) * lineHeight;
    for (const LegendRow& row : layout.texts.legend) {
        double x = centredUnderPlot(area, plot, rowWidth(metrics, row), lineHeight / 2);
        for (const LegendEntry& entry : row) {
            painter.setPen(entry.pen);
            painter.drawLine(QPointF(x, y + lineHeight / 2), QPointF(x + legendLineLength, y + lineHeight / 2));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x + legendNameAfter, y + metrics.ascent()), entry.name);
            x += entryWidth(metrics, entry) + lineHeight;
        }
        y += lineHeight;
    }
}

// The curves in use: long dashes, unlike the diagonal's dots, without markers, beneath the new
// ones; one that falls on a single pixel is ringed there.
void drawCurvesInUse(QPainter& painter, const std::array<CurveOnScreen, channelCount>& curves)
{
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < channelCount; ++channel) {
        painter.setPen(dashed(channelColours[channel]));
        for (const QPolygonF& line : curves[channel].lines)
            painter.drawPolyline(line);
        painter.setPen(QPen(channelColours[channel], 1.5));
        for (const QPointF& point : curves[channel].markers)
            painter.drawEllipse(point, markerRadius + 1, markerRadius + 1);
    }
}

void drawNewCurves(QPainter& painter, const std::array<CurveOnScreen, channelCount>& curves)
{
    for (int channel = 0; channel < channelCount; ++channel) {
        const QColor colour = channelColours[channel];
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& line : curves[channel].lines)
            painter.drawPolyline(line);
        painter.setBrush(colour);
        for (const QPointF& point : curves[channel].markers)
            painter.drawEllipse(point, markerRadius, markerRadius);
    }
}

// Each channel's largest change marked where it is: a line from the value in use to the new
// value, and a ring on the new one.
void drawLargestChangeMarks(QPainter& painter, const CurvesInUse& inUse, const PlotFrame& frame)
{
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < channelCount; ++channel) {
        const std::optional<LargestChange>& change = inUse.changes[channel];
        if (!change || change->change == 0)
            continue;
        const double x = double(change->x) / 1e6;
        const QPointF newPlace = frame.toScreen({x, change->newValue});
        painter.setPen(QPen(channelColours[channel], 1.5));
        painter.drawLine(frame.toScreen({x, change->oldValue}), newPlace);
        painter.drawEllipse(newPlace, 2 * markerRadius, 2 * markerRadius);
    }
}

}

PlotFrame drawPressCurves(QPainter& painter, const QRectF& area, const CurvePoints& points)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const Layout layout = layOut(painter.font(), painter.device(), area, points);
    const PlotFrame& frame = layout.frame;
    drawCaptions(painter, area, layout);
    drawGrid(painter, layout);
    drawAxisTitles(painter, area, layout);
    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    const AxisRange& range = frame.range;
    painter.drawLine(frame.toScreen({range.low, range.low}), frame.toScreen({range.high, range.high}));
    const CurvesOnScreen curves = curvesOnScreen(points, frame);
    if (points.inUse)
        drawCurvesInUse(painter, curves.inUse);
    drawNewCurves(painter, curves.fresh);
    drawLegend(painter, area, layout);
    if (points.inUse)
        drawLargestChangeMarks(painter, *points.inUse, frame);
    painter.restore();
    return frame;
}

double drawingHeightFor(const QFont& font, const QPaintDevice* device, double width, double plotSide,
                        const CurvePoints& points)
{
    const TextBlocks texts = textBlocks(font, device, width, points);
    return (double(texts.captions.size()) + 0.5) * texts.lineHeight + plotSide + texts.belowPlot();
}

PlotFormat plotFormatOf(const QString& fileName)
{
    if (fileName.endsWith(u".svg", Qt::CaseInsensitive))
        return PlotFormat::Svg;
    if (fileName.endsWith(u".png", Qt::CaseInsensitive))
        return PlotFormat::Png;
    return PlotFormat::None;
}

QImage pressCurvesImage(const CurvePoints& points)
{
    QImage image(plotSize, QImage::Format_RGB32);
    QPainter painter(&image);
    drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(plotSize)), points);
    return image;
}

QByteArray pressCurvesPicture(const CurvePoints& points, PlotFormat format)
{
    if (format == PlotFormat::Svg) {
        SvgPicture picture(plotSize, QStringLiteral("Press curves"));
        {
            QPainter painter(&picture);
            drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(plotSize)), points);
        }
        return picture.svg();
    }
    return pngBytes(pressCurvesImage(points));
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt gives no reason for a failed encoding ("Unknown error"), so none is shown.
    if (!image.save(&buffer, "PNG"))
        throw Error(QStringLiteral("The picture cannot be encoded as PNG."));
    return bytes;
}

QString writePressCurvesPlot(const QString& fileName, const CurvePoints& points)
{
    const PlotFormat format = plotFormatOf(fileName) == PlotFormat::Svg ? PlotFormat::Svg : PlotFormat::Png;
    try {
        // Drawn and encoded into memory first, so that a picture that cannot be encoded or a file
        // that cannot be written is one error, with no half a file and no empty one.
        const QByteArray bytes = pressCurvesPicture(points, format);
        // Saved as the press-curves file is: an interrupted save leaves the old plot and no
        // temporary file, and an existing plot keeps its links, owner and permissions.
        const QByteArrayView pieces[] = {bytes};
        return replaceFileContents(fileName, pieces);
    } catch (const FileError& error) {
        // The file's error names the file already.
        throw Error(QStringLiteral("Cannot write the plot: %1").arg(error.message()));
    } catch (const Error& error) {
        throw Error(QStringLiteral("Cannot write the plot \"%1\". %2").arg(fileName, error.message()));
    }
}

}
