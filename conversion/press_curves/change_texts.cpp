/*
 * Turns a comparison of new press curves with those in use into short English texts. Changes and x
 * arrive as whole millionths, 1000000 being 100 %, so percentages are made in integer arithmetic
 * without rounding. comparisonLines assembles the lines of the comparison from the smaller texts;
 * stepsBackText reports separately on curves whose x goes back.
 */
#include "change_texts.h"

#include "press_curves_format.h"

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
        // Padding to four digits keeps the zeros after the point: 50 millionths leave rest 50,
        // padded to "0050" and trimmed to "005", which gives "0.005". As rest is not zero, the
        // trimming stops at a digit.
        QString decimals = QString::number(rest).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return millionths < 0 ? u'-' + text : text;
}

QString percentSizeText(std::int64_t size)
{
    constexpr std::int64_t largestSaid = std::int64_t(1000) * 1000000;
    // A size of exactly 1000000000 still reads "100000"; anything larger reads "over 100000".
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
    // x runs against the patch percentage, so x 600000 is the 40 % patch and a negative change
    // means more ink.
    return QStringLiteral("%1 %2 % %3 ink at the %4 % patch")
        .arg(name, percentSizeText(std::llabs(change->change)),
             change->change < 0 ? QStringLiteral("more") : QStringLiteral("less"), percentText(fullScale - change->x));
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
    // An empty text tells the caller that no curve steps back.
    if (curves.isEmpty())
        return {};
    return QStringLiteral("x goes back in %1: drawn and measured in order of x.").arg(curves.join(QStringLiteral(", ")));
}

QStringList comparisonLines(const CurvePoints& points)
{
    if (!points.inUse)
        return {};
    // Equal curves get one sentence instead of four "unchanged" lines.
    if (points.inUse->sameCurves)
        return {sameCurvesText(points.inUse->fileName)};
    QStringList lines = {changeMeasuredText()};
    for (int channel = 0; channel < 4; ++channel)
        lines.append(largestChangeText(channel, points.inUse->changes[channel]));
    return lines;
}

}
