// Shared by the tests of the walk in threads: a large curve file and a walk of it.
#pragma once

#include "conversion/conversion_error.h"
#include "conversion/press_curves_text.h"
#include "curve_file.h"
#include "patch_walk.h"
#include "press_curves_assembly.h"
#include "test_support.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <vector>

namespace orvanel::testing {

// Patches from 0 % to 100 % with channels around them; every 97th has a channel beyond 100 %
// (dropped in every mode) and every 89th a reference that Reflect mirrors out of range.
inline std::vector<QByteArray> manyPatches(int count)
{
    std::vector<QByteArray> lines;
    for (int i = 0; i < count; ++i) {
        const double reference = 100.0 * i / (count - 1);
        QByteArray line = QByteArray::number(i + 1) + '\t' + QByteArray::number(reference, 'f', 2);
        for (int channel = 0; channel < 4; ++channel) {
            double value = reference + ((i * 7 + channel * 13) % 23 - 11) * 0.37;
            if (i % 97 == 0 && channel == 2)
                value = 100.25;
            if (i % 89 == 0)
                value = 3.5;
            line += '\t' + QByteArray::number(std::clamp(value, 0.0, 100.25), 'f', 3);
        }
        lines.push_back(line);
    }
    return lines;
}

struct Walked {
    int kept;
    QByteArray bytes;
};

inline Walked walkWith(const LineList& lines, CurveType curveType, unsigned threads)
{
    RecordingPresenter presenter;
    const int number_of_sets = findNumberOfPatches(lines, presenter);
    ChannelLists channels;
    for (ChannelList& list : channels)
        list.setHeader(number_of_sets);
    const int kept = walkPatches(lines, number_of_sets, curveType, u'.', channels, threads);
    return {kept, pressCurvesFileBytes(assemblePressCurvesText(channels, kept, u'.'))};
}

inline QString failureWith(const LineList& lines, unsigned threads)
{
    try {
        walkWith(lines, CurveType::Standard, threads);
    } catch (const Error& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

inline LineList linesOf(const std::vector<QByteArray>& dataLines)
{
    return LineList::fromText(QString::fromLatin1(curveFile(dataLines)));
}

}
