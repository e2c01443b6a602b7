#include "comparison/change_texts.h"

#include "conversion/press_curves_format.h"

#include <cmath>
#include <cstdlib>

namespace orvanel {

namespace {

QString pointsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

}

QString percentText(std::int64_t millionths)
{
    const std::int64_t size = std::llabs(millionths);
    QString text = QString::number(size / 10000);
    const std::int64_t rest = size % 10000;
    if (rest != 0) {
        QString decimals = QString::number(rest).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return millionths < 0 ? u'-' + text : text;
}

namespace {

// The patch of a value of the file, 100 · (1 − v) %, exactly for the values Orvanel writes.
QString patchPercentText(double value)
{
    constexpr double exactBeyond = 1e12; // whole millionths held exactly up to here
    if (std::abs(value) >= exactBeyond)
        return QString::number(100 * (1 - value), 'g', 6);
    return percentText(1000000 - std::llround(value * 1e6));
}

}

QString percentSizeText(std::int64_t size)
{
    constexpr std::int64_t largestSaid = std::int64_t(1000) * 1000000;
    return size > largestSaid ? QStringLiteral("over ") + percentText(largestSaid) : percentText(size);
}

QString changeMeasuredText()
{
    return QStringLiteral("Largest change in ink from the curves in use, at the patches 0 to 100 % both reach:");
}

QString largestChangeText(int channel, const std::optional<LargestChange>& change)
{
    const QLatin1StringView name = channelNameForOperator(channel);
    if (!change)
        return name + QStringLiteral(": no patch in common");
    if (change->change == 0)
        return name + QStringLiteral(" unchanged");
    constexpr std::int64_t fullScale = 1000000;
    return QStringLiteral("%1 %2 % %3 ink at the %4 % patch")
        .arg(name, percentSizeText(std::llabs(change->change)),
             change->change < 0 ? QStringLiteral("more") : QStringLiteral("less"), percentText(fullScale - change->x));
}

QString sameCurvesText(const QString& fileName)
{
    return QStringLiteral("%1 holds the same curves as the new ones.").arg(fileName);
}

QStringList notMonotonicLines(const CurvePoints& points)
{
    QStringList lines;
    const auto say = [&lines](const QString& curve, const StepsBack& back) {
        if (back.count == 0)
            return;
        // The higher x is the lower patch.
        lines.append(QStringLiteral("%1 is not monotonic: it turns back at %2 between the %3 % and %4 % patches.")
                         .arg(curve, pointsText(back.count), patchPercentText(back.high), patchPercentText(back.low)));
    };
    for (int channel = 0; channel < channelCount; ++channel) {
        const QString name = channelNameForOperator(channel);
        say(name, points.stepsBack[channel]);
        if (points.inUse)
            say(name + QStringLiteral(" in use"), points.inUse->stepsBack[channel]);
    }
    return lines;
}

QStringList comparisonLines(const CurvePoints& points)
{
    if (!points.inUse)
        return {};
    if (points.inUse->sameCurves)
        return {sameCurvesText(points.inUse->fileName)};
    QStringList lines = {changeMeasuredText()};
    for (int channel = 0; channel < channelCount; ++channel)
        lines.append(largestChangeText(channel, points.inUse->changes[channel]));
    return lines;
}

}
