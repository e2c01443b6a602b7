#include "comparison/dropped_patch_report.h"

#include "comparison/change_texts.h"
#include "conversion/line_words.h"
#include "conversion/press_curves_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace orvanel {

namespace {

constexpr std::int64_t fullScale = 1000000;
// A thousand times full scale either way: a value beyond comes only from absurd words in a file,
// and the patch it stands for is not said.
constexpr double farthestSaid = 1000;

// Whole millionths, held within reach of a 64-bit integer; percentSizeText bounds what lies beyond.
std::int64_t millionthsOf(double value)
{
    return std::llround(std::clamp(value, -2 * farthestSaid, 2 * farthestSaid) * double(fullScale));
}

// The patch a value of the press-curves file stands for, 100 · (1 − v) %: "95" for 0.05.
std::optional<QString> patchOf(double value)
{
    if (std::fabs(value) > farthestSaid)
        return std::nullopt;
    return percentText(fullScale - millionthsOf(value));
}

// "Black 104 % is 4 % above 100 %": a channel outside 0 to 1 as the patch percent it stands for,
// and how far that lies outside 0 to 100 %.
QString channelOutside(int channel, double value, bool mirrored)
{
    const bool aboveHundred = value < 0;
    const std::int64_t beyond = aboveHundred ? -millionthsOf(value) : millionthsOf(value) - fullScale;
    QString channelText = channelNameForOperator(channel);
    if (const std::optional<QString> patch = patchOf(value))
        channelText += (mirrored ? QStringLiteral(" mirrored to ") : QStringLiteral(" ")) + *patch + QStringLiteral(" %");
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
    const QString channels = parts.join(QStringLiteral(", "));
    if (const std::optional<QString> patch = patchOf(values.reference))
        return QStringLiteral("at the %1 % patch, %2").arg(*patch, channels);
    return channels;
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
