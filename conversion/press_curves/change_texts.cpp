#include "change_texts.h"

#include "press_curves_format.h"

#include <cstdlib>

namespace orvanel {

namespace {

// Whole millionths of full scale as a percentage, exactly: 12350 is "1.235", 920000 is "92".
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

QString pointsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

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
    // Beyond a thousand times full scale a change comes only from absurd values in a file, and is
    // held only approximately: its size is said as a bound, not as a figure that looks exact.
    constexpr std::int64_t largestSaid = 1000 * fullScale;
    const std::int64_t size = std::llabs(change->change);
    const QString sizeText = size > largestSaid ? QStringLiteral("over ") + percentText(largestSaid) : percentText(size);
    return QStringLiteral("%1 %2 % %3 ink at the %4 % patch")
        .arg(name, sizeText, change->change < 0 ? QStringLiteral("more") : QStringLiteral("less"),
             percentText(fullScale - change->x));
}

QString sameCurvesText(const QString& fileName)
{
    return QStringLiteral("%1 holds the same curves as the new ones.").arg(fileName);
}

QString stepsBackText(const CurvePoints& points)
{
    QStringList curves;
    for (int channel = 0; channel < 4; ++channel) {
        if (points.stepsBack[channel] > 0)
            curves.append(QStringLiteral("%1 (%2)").arg(channelNameForOperator(channel), pointsText(points.stepsBack[channel])));
        if (points.inUse && points.inUse->stepsBack[channel] > 0)
            curves.append(QStringLiteral("%1 in use (%2)")
                              .arg(channelNameForOperator(channel), pointsText(points.inUse->stepsBack[channel])));
    }
    if (curves.isEmpty())
        return {};
    return QStringLiteral("x goes back in %1: drawn and measured in order of x.").arg(curves.join(QStringLiteral(", ")));
}

QStringList comparisonLines(const CurvePoints& points)
{
    if (!points.inUse)
        return {};
    if (points.inUse->sameCurves)
        return {sameCurvesText(points.inUse->fileName)};
    QStringList lines = {changeMeasuredText()};
    for (int channel = 0; channel < 4; ++channel)
        lines.append(largestChangeText(channel, points.inUse->changes[channel]));
    return lines;
}

}
