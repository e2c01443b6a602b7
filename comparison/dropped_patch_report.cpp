#include "comparison/dropped_patch_report.h"

#include "comparison/change_texts.h"
#include "conversion/line_words.h"
#include "conversion/press_curves_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvanel {

namespace {

// Whole millionths, held within reach of a 64-bit integer: past a thousand times full scale
// percentSizeText says only "over", so the clamp changes no text.
std::int64_t millionthsOf(double value)
{
    constexpr double farthestHeld = 2000;
    return std::llround(std::clamp(value, -farthestHeld, farthestHeld) * double(millionthsInOne));
}

// "Black 104 % is 4 % above 100 %": a channel outside 0 to 1 as the patch percent it stands for,
// and how far that lies outside 0 to 100 %.
QString channelOutside(int channel, double value, bool mirrored)
{
    const bool aboveHundred = value < 0;
    const std::int64_t beyond = aboveHundred ? -millionthsOf(value) : millionthsOf(value) - millionthsInOne;
    const QString channelText = channelNameForOperator(channel)
                                + (mirrored ? QStringLiteral(" mirrored to ") : QStringLiteral(" "))
                                + patchPercentText(value) + QStringLiteral(" %");
    // Reflect mirrors in extended precision: a value a hair outside is dropped though it rounds to the edge.
    const QString amount = beyond == 0 ? QStringLiteral("less than 0.0001") : percentSizeText(beyond);
    return QStringLiteral("%1 is %2 % %3")
        .arg(channelText, amount, aboveHundred ? QStringLiteral("above 100 %") : QStringLiteral("below 0 %"));
}

// "at the 95 % patch, Black 104 % is 4 % above 100 %": the patch the line is, then each channel
// outside, with the value as stored (mirrored in Reflect).
QString patchOutside(const PatchValues& values, bool mirrored)
{
    QStringList parts;
    for (int channel = 0; channel < channelCount; ++channel) {
        const double value = values.channels[channel];
        if (value < 0 || value > 1)
            parts.append(channelOutside(channel, value, mirrored));
    }
    return QStringLiteral("at the %1 % patch, %2")
        .arg(patchPercentText(values.reference), parts.join(QStringLiteral(", ")));
}

}

void DroppedPatches::patchVisited(int lineIndex, const PatchValues& values, bool patchKept)
{
    ++total;
    if (patchKept)
        ++kept;
    else
        dropped.append({lineIndex, values});
}

QStringList droppedPatchReport(const LineList& lines, const DroppedPatches& patches)
{
    QStringList report;
    const bool mirrored = patches.curveType == CurveType::Reflect;
    for (const DroppedPatch& patch : patches.dropped) {
        report.append(QStringLiteral("line %1: %2: %3")
                          .arg(patch.lineIndex + 1)
                          .arg(wordsOfLine(lines.at(patch.lineIndex).toString()), patchOutside(patch.values, mirrored)));
    }
    report.append(QStringLiteral("kept %1 of %2 patches").arg(patches.kept).arg(patches.total));
    return report;
}

}
