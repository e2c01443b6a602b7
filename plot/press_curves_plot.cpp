#include "press_curves_plot.h"

#include "conversion_error.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace orvanel {

namespace {

const QColor channelColours[] = {QColor(0, 160, 224), QColor(224, 0, 128), QColor(232, 200, 0), QColor(0, 0, 0)};
const char* const channelNames[] = {"Cyan", "Magenta", "Yellow", "Black"};
const char* const modeNames[] = {"Standard", "Reflect", "Invert"};
const QSize plotSize(640, 600);

// Grid steps of 0.1; labels every 0.2 so that they never crowd.
constexpr double gridStep = 0.1;

QString caption(const CurvePoints& points)
{
    const int mode = points.curveType >= 0 && points.curveType < 3 ? points.curveType : 0;
    return QStringLiteral("%1 mode, %2 of %3 patches kept")
        .arg(QLatin1String(modeNames[mode]))
        .arg(points.kept)
        .arg(points.total);
}

// The points as drawn, leaving out each that lands on the same pixel as the one before: a curve
// of a million patches draws as fast as one of a hundred and looks the same.
template <typename ToScreen>
QPolygonF onScreen(const QList<QPointF>& points, const ToScreen& toScreen)
{
    QPolygonF line;
    QPoint lastPixel;
    for (const QPointF& point : points) {
        const QPointF place = toScreen(point);
        const QPoint pixel = place.toPoint();
        if (line.isEmpty() || pixel != lastPixel)
            line.append(place);
        lastPixel = pixel;
    }
    return line;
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

    // Room for the caption above, the legend and the x label below, the y labels to the left.
    const double left = area.left() + metrics.horizontalAdvance(QStringLiteral("-0.00")) + 2 * lineHeight;
    const double top = area.top() + 2 * lineHeight;
    const double right = area.right() - lineHeight;
    const double bottom = area.bottom() - 4 * lineHeight;
    const double side = std::max(10.0, std::min(right - left, bottom - top));
    const QRectF plot(left, top, side, side);
    const double span = range.high - range.low;
    auto toScreen = [&](QPointF point) {
        return QPointF(plot.left() + (point.x() - range.low) / span * plot.width(),
                       plot.bottom() - (point.y() - range.low) / span * plot.height());
    };

    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.5 * lineHeight), Qt::AlignCenter,
                     caption(points));

    const int firstStep = int(std::ceil(range.low / gridStep - 1e-9));
    const int lastStep = int(std::floor(range.high / gridStep + 1e-9));
    for (int step = firstStep; step <= lastStep; ++step) {
        const double value = step * gridStep;
        const QPointF along = toScreen({value, value});
        painter.setPen(QPen(QColor(220, 220, 220), 0));
        painter.drawLine(QPointF(along.x(), plot.top()), QPointF(along.x(), plot.bottom()));
        painter.drawLine(QPointF(plot.left(), along.y()), QPointF(plot.right(), along.y()));
        if (step % 2 != 0)
            continue;
        const QString label = QString::number(value, 'f', 1);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(along.x() - 30, plot.bottom() + 2, 60, lineHeight), Qt::AlignHCenter | Qt::AlignTop, label);
        painter.drawText(QRectF(plot.left() - 64, along.y() - lineHeight / 2, 60, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const bool invert = points.curveType == CurveType::Invert;
    painter.drawText(QRectF(plot.left(), plot.bottom() + lineHeight + 2, plot.width(), lineHeight), Qt::AlignCenter,
                     invert ? QStringLiteral("channel value") : QStringLiteral("reference"));
    painter.save();
    painter.translate(area.left() + lineHeight / 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -lineHeight / 2, plot.height(), lineHeight), Qt::AlignCenter,
                     invert ? QStringLiteral("reference") : QStringLiteral("channel value"));
    painter.restore();

    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    painter.drawLine(toScreen({range.low, range.low}), toScreen({range.high, range.high}));

    double legendX = plot.left();
    const double legendY = plot.bottom() + 2.5 * lineHeight;
    for (int channel = 0; channel < 4; ++channel) {
        const QColor colour = channelColours[channel];
        const QPolygonF line = onScreen(points.channels[channel], toScreen);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        painter.setBrush(colour);
        for (const QPointF& point : line)
            painter.drawEllipse(point, 2.5, 2.5);

        painter.drawLine(QPointF(legendX, legendY + lineHeight / 2), QPointF(legendX + 20, legendY + lineHeight / 2));
        painter.setPen(Qt::black);
        const QString name = QLatin1String(channelNames[channel]);
        painter.drawText(QPointF(legendX + 24, legendY + metrics.ascent()), name);
        legendX += 24 + metrics.horizontalAdvance(name) + lineHeight;
    }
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

void writePressCurvesPlot(const QString& fileName, const CurvePoints& points)
{
    // Drawn into memory first, so that a file that cannot be written is one error, with no half a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area(QPointF(0, 0), QSizeF(plotSize));
    if (plotFormatOf(fileName) == PlotFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(plotSize);
        generator.setViewBox(area);
        generator.setTitle(QStringLiteral("Press curves"));
        QPainter painter(&generator);
        drawPressCurves(painter, area, points);
    } else {
        QImage image(plotSize, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            drawPressCurves(painter, area, points);
        }
        image.save(&buffer, "PNG");
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ConversionError(QStringLiteral("Cannot write the plot %1: %2").arg(fileName, file.errorString()));
}

}
