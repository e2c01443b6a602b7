/*
 * Runs small curve files through the build and checks the report on the patches it left out. Each
 * row's data lines become a whole file, the build records its drops, and the report turns these
 * and the same lines into text. Every expected report ends with the count of kept patches, even
 * when none was dropped.
 */
#include "conversion/conversion_road.h"
#include "conversion/dropped_patch_report.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QStringList report(const std::vector<QByteArray>& dataLines, int curveType)
{
    const LineList lines = LineList::fromText(QString::fromLatin1(testing::curveFile(dataLines)));
    testing::RecordingPresenter presenter;
    // The build fills this through the pointer, so it has to run before the report.
    DroppedPatches dropped;
    buildPressCurvesText(lines, curveType, u'.', presenter, &dropped);
    return droppedPatchReport(lines, dropped);
}

TEST(DroppedPatchReport, NamesLineWordsChannelAndAmountThenTheCounts)
{
    struct Row {
        const char* name;
        std::vector<QByteArray> dataLines; // the first data line is line 7 of the file
        int curveType;
        QStringList expected;
    };
    // Reflect mirrors a channel to 2 * reference - channel: percentages 90 and 70 become 0.1 and
    // 0.3, so cyan is 0.2 - 0.3 = -0.1.
    const Row rows[] = {
        {"nothing dropped", {"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}, CurveType::Standard,
         {u"kept 2 of 2 patches"_s}},
        {"the mirrored cyan of the worked example",
         {"1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t90\t70\t95\t88.8\t100", "4\t100\t100\t100\t100\t100"},
         CurveType::Reflect,
         {u"line 9: 3 90 70 95 88.8 100: cyan -0.1 is 0.1 below 0"_s, u"kept 3 of 4 patches"_s}},
        {"two channels below 0", {"1\t0\t0\t0\t0\t0", "2\t50\t45\t120\t46\t105"}, CurveType::Standard,
         {u"line 8: 2 50 45 120 46 105: magenta -0.2 is 0.2 below 0, black -0.05 is 0.05 below 0"_s,
          u"kept 1 of 2 patches"_s}},
        {"a mirrored value above 1", {"1\t0\t50\t0\t0\t0"}, CurveType::Reflect,
         {u"line 7: 1 0 50 0 0 0: cyan 1.5 is 0.5 above 1"_s, u"kept 0 of 1 patches"_s}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(report(row.dataLines, row.curveType), row.expected) << row.name;
}

}
}
