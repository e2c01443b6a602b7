/*
 * Records what a patch walk keeps and drops, then lists the dropped patches as text.
 * DroppedPatches hears of each patch during the walk; droppedPatchReport afterwards looks up the
 * dropped lines by index, so it needs the same LineList with its text still in place.
 */
#include "conversion/dropped_patch_report.h"

#include "conversion/press_curves_format.h"
#include "words.h"

namespace orvanel {

namespace {

QString wordsOf(QStringView line)
{
    WordList words;
    SplitTextIntoWords(line, words);
    QStringList texts;
    for (int i = 0; i < words.count(); ++i)
        texts.append(words.at(i).toString());
    return texts.join(u' ');
}

// Each channel outside 0 to 1, with the value as stored (mirrored in Reflect).
QString channelsOutside(const PatchValues& values)
{
    QStringList parts;
    for (int channel = 0; channel < 4; ++channel) {
        const double value = values.channels[channel];
        if (value < 0 || value > 1) {
            // The distance is worked out apart from the value, which prints with six significant
            // digits: 1.0000001 reads "1" but is still "1e-07 above 1".
            parts.append(QStringLiteral("%1 %2 is %3 %4")
                             .arg(QString(channelNameForOperator(channel)).toLower(), QString::number(value),
                                  QString::number(value < 0 ? -value : value - 1),
                                  value < 0 ? QStringLiteral("below 0") : QStringLiteral("above 1")));
        }
    }
    return parts.join(QStringLiteral(", "));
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
    for (const DroppedPatch& patch : patches.dropped) {
        // Line text and channel text go in through one arg call, so a "%1" within the line is not
        // taken for a place to fill.
        report.append(QStringLiteral("line %1: %2: %3")
                          .arg(patch.lineIndex + 1)
                          .arg(wordsOf(lines.at(patch.lineIndex).toString()), channelsOutside(patch.values)));
    }
    report.append(QStringLiteral("kept %1 of %2 patches").arg(patches.kept).arg(patches.total));
    return report;
}

}
