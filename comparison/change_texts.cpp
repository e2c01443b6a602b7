/*
 * Puts curve values, changes and backward steps into the operator's words. Figures are whole units
 * in 64-bit integers and become text by integer division, so no binary fraction shows in the
 * decimals; only values far outside full scale go through floating-point formatting. The report
 * functions take finished CurvePoints and choose sentences, measuring nothing themselves.
 */
#include "comparison/change_texts.h"

#include "conversion/press_curves_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvanel {

namespace {

// A thousand times full scale: within it a double holds a value to far below a millionth, and
// beyond it only absurd words in a file lead.
constexpr std::int64_t farthestExact = 1000;

QString pointsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

std::int64_t powerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// units / 10^decimals in percent, with that many decimals, or with the zeros at their end dropped.
QString decimalText(std::int64_t units, int decimals, bool dropTrailingZeros)
{
    const std::int64_t scale = powerOfTen(decimals);
    // The sign is set aside because the whole part may be 0, which would lose it. For -10050 with
    // four decimals, 10050 splits into 1 and 50, padded to 0050, and the text is -1.005 once the
    // zeros at the end are dropped.
    const std::int64_t size = std::llabs(units);
    QString text = QString::number(size / scale);
    QString rest = decimals == 0 ? QString() : QString::number(size % scale).rightJustified(decimals, u'0');
    while (dropTrailingZeros && rest.endsWith(u'0'))
        rest.chop(1);
    // No decimals left means no point either: 500000 with four decimals is 50.
    if (!rest.isEmpty())
        text += u'.' + rest;
    return units < 0 ? u'-' + text : text;
}

QString patchPercentText(double value, int decimals, bool dropTrailingZeros)
{
    // The bound keeps the rounded product within 64 bits. NaN fails the comparison and so takes
    // the path below.
    if (std::abs(value) <= double(farthestExact)) {
        // The unit of the last decimal said, in the file's values: a millionth for four decimals.
        const std::int64_t one = 100 * powerOfTen(decimals);
        // The value is rounded before the subtraction, which is then exact. With two decimals one
        // is 10000: 0.25 becomes 2500, leaving 7500, written 75.00.
        return decimalText(one - std::llround(value * double(one)), decimals, dropTrailingZeros);
    }
    // In long double, so that the patch of the largest double does not overflow.
    const long double percent = 100.0L * (1.0L - value);
    // Spelled here because the C library may print a NaN with a sign.
    if (std::isnan(percent))
        return QStringLiteral("nan");
    char text[32];
    std::snprintf(text, sizeof text, "%.6Lg", percent);
    return QString::fromLatin1(text);
}

}

QString percentText(std::int64_t millionths)
{
    return decimalText(millionths, 4, true);
}

QString patchPercentText(double value)
{
    return patchPercentText(value, 4, true);
}

QString patchPercentText(double value, int decimals)
{
    return patchPercentText(value, decimals, false);
}

QString percentSizeText(std::int64_t size)
{
    constexpr std::int64_t largestSaid = farthestExact * millionthsInOne;
    // Expects a size without sign, as llabs gives it; a size equal to the bound is still said as a
    // figure.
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
    // Change and x are in millionths: -92400 at x 550000 reads as 9.24 % more ink at the 45 %
    // patch.
    return QStringLiteral("%1 %2 % %3 ink at the %4 % patch")
        .arg(name, percentSizeText(std::llabs(change->change)),
             change->change < 0 ? QStringLiteral("more") : QStringLiteral("less"),
             percentText(millionthsInOne - change->x));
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
    // A channel's new curve comes directly before its curve in use. Steps from x 0.75 back to 0.5
    // are said to lie between the 25 % and 50 % patches.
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
    // Equal curves get one sentence in place of a line per channel, and the changes are not looked
    // at.
    if (points.inUse->sameCurves)
        return {sameCurvesText(points.inUse->fileName)};
    QStringList lines = {changeMeasuredText()};
    for (int channel = 0; channel < channelCount; ++channel)
        lines.append(largestChangeText(channel, points.inUse->changes[channel]));
    return lines;
}

}
