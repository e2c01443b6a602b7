/*
 * Checks the report on patches left out because a channel value falls outside 0 to 1. Each row's
 * data lines go through the conversion walk, which fills a DroppedPatches observer, and the report
 * is then made from that observer and the same lines. The expected list holds a sentence for each
 * dropped patch, then the count of those kept.
 */
#include "comparison/dropped_patch_report.h"
#include "conversion/conversion.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QStringList report(const std::vector<QByteArray>& dataLines, CurveType curveType)
{
    const LineList lines = LineList::fromText(QString::fromLatin1(testing::curveFile(dataLines)));
    testing::RecordingPresenter presenter;
    DroppedPatches dropped(curveType);
    // The walk has to run before the report, since it fills dropped; the text it returns is not
    // needed here.
    buildPressCurvesText(lines, curveType, u'.', presenter, &dropped);
    return droppedPatchReport(lines, dropped);
}

// In the operator's terms, as the plot's caption: the value v of a channel is the patch of
// 100 · (1 − v) %, and how far it lies outside 0 to 100 %.
TEST(DroppedPatchReport, NamesLineWordsPatchChannelAndAmountThenTheCounts)
{
    struct Row {
        const char* name;
        std::vector<QByteArray> dataLines; // the first data line is line 7 of the file
        CurveType curveType;
        QStringList expected;
    };
    // Reflect mirrors a channel about its patch: 2 · 90 - 70 = 110 %, so cyan is 10 % above. At
    // patch 65 with cyan 30 the mirror is 100 % on paper, but a rounding hair above it still drops
    // the patch.
    const Row rows[] = {
        {"nothing dropped", {"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}, CurveType::Standard,
         {u"kept 2 of 2 patches"_s}},
        {"the mirrored cyan of the worked example",
         {"1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t90\t70\t95\t88.8\t100", "4\t100\t100\t100\t100\t100"},
         CurveType::Reflect,
         {u"line 9: 3 90 70 95 88.8 100: at the 90 % patch, Cyan mirrored to 110 % is 10 % above 100 %"_s,
          u"kept 3 of 4 patches"_s}},
        {"two channels above 100 %", {"1\t0\t0\t0\t0\t0", "2\t50\t45\t120\t46\t100.0625"}, CurveType::Standard,
         {u"line 8: 2 50 45 120 46 100.0625: at the 50 % patch, Magenta 120 % is 20 % above 100 %, "
          u"Black 100.0625 % is 0.0625 % above 100 %"_s,
          u"kept 1 of 2 patches"_s}},
        {"a mirrored value below 0 %", {"1\t0\t50\t0\t0\t0"}, CurveType::Reflect,
         {u"line 7: 1 0 50 0 0 0: at the 0 % patch, Cyan mirrored to -50 % is 50 % below 0 %"_s, u"kept 0 of 1 patches"_s}},
        {"a hair outside, from the mirror's extended precision", {"1\t65\t30\t40\t40\t40"}, CurveType::Reflect,
         {u"line 7: 1 65 30 40 40 40: at the 65 % patch, Cyan mirrored to 100 % is less than 0.0001 % above 100 %"_s,
          u"kept 0 of 1 patches"_s}},
        {"values far beyond", {"1\t1E22\t0\t0\t0\t1E9"}, CurveType::Standard,
         {u"line 7: 1 1E22 0 0 0 1E9: at the 1e+22 % patch, Black 1e+09 % is over 100000 % above 100 %"_s,
          u"kept 0 of 1 patches"_s}},
    };
    // Whole lists are compared, so an extra sentence or a changed order fails too.
    for (const Row& row : rows)
        EXPECT_EQ(report(row.dataLines, row.curveType), row.expected) << row.name;
}

}
}
