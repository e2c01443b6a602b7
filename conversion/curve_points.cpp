/*
 * Gathers curve points in two ways: CurvePointsCollector takes them patch by patch during a walk,
 * and curvePointsOf reads them back from the lines of a built press-curves text. Both fill a
 * CurvePoints, but only the collector lists the dropped patches. axisRange widens a default range
 * until it covers the points of every channel, on both axes at once.
 */
#include "curve_points.h"

#include "number_text.h"

#include <QByteArrayView>
#include <algorithm>
#include <optional>

namespace orvanel {

namespace {

// The header's items before the pairs: the channel's name, two placeholders and the count.
constexpr int headerItems = 4;

// A number text as the press-curves bytes hold it: ASCII apart from the decimal separator,
// which the code page writes in one or more bytes, or as "?" where it has none.
double pairNumber(QByteArrayView item, QChar separator, QString& text)
{
    text.clear();
    bool inSeparator = false;
    for (const char byte : item) {
        const bool numberByte = (byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == 'E';
        if (numberByte)
            text += QLatin1Char(byte);
        else if (!inSeparator)
            text += separator;
        inSeparator = !numberByte;
    }
    return static_cast<double>(numberFromText(text, separator));
}

QList<QPointF> linePoints(const QByteArray& line, QChar separator)
{
    QList<QPointF> points;
    QString text;
    qsizetype start = 0;
    int item = 0;
    std::optional<double> x;
    while (start <= line.size()) {
        qsizetype end = line.indexOf(' ', start);
        if (end < 0)
            end = line.size();
        const QByteArrayView word = QByteArrayView(line).sliced(start, end - start);
        start = end + 1;
        if (word.isEmpty())
            continue;
        // The count only reserves room; the points come from the words actually present, so a
        // count that is too small loses none.
        if (++item == headerItems)
            points.reserve(word.toInt());
        if (item <= headerItems)
            continue;
        // x waits for its partner: items 5 and 6 make the first point, and an x left without a y
        // at the line's end is dropped.
        if (!x) {
            x = pairNumber(word, separator, text);
        } else {
            points.append(QPointF(*x, pairNumber(word, separator, text)));
            x.reset();
        }
    }
    return points;
}

}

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

CurvePoints curvePointsOf(const PressCurvesText& text, int curveType)
{
    CurvePoints points;
    points.curveType = curveType;
    for (int channel = 0; channel < 4 && channel < text.lines.size(); ++channel)
        points.channels[channel] = linePoints(text.lines[channel], text.separator);
    // The first channel alone gives the count, so the four lines are taken to hold equally many
    // pairs.
    points.kept = int(points.channels[0].size());
    points.total = text.patchesWalked;
    return points;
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
