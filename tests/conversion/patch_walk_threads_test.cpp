// The walk shared among threads gives what the walk in one thread gives: the same pair texts in
// the same order, the same count, and the same failure, the first in visiting order.

#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "conversion/press_curves_text.h"
#include "curve_file.h"
#include "patch_walk.h"
#include "test_support.h"
#include "walk_in_threads.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>
#include <thread>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(WalkPatchesInThreads, GivesTheOneThreadResultInEveryMode)
{
    const LineList lines = linesOf(manyPatches(5003));
    for (CurveType curveType : curveTypes) {
        const Walked alone = walkWith(lines, curveType, 1);
        EXPECT_LT(alone.kept, 5003) << "the fixture must drop patches";
        for (unsigned threads : {2u, 3u, 8u}) {
            const Walked shared = walkWith(lines, curveType, threads);
            EXPECT_EQ(shared.kept, alone.kept) << qPrintable(curveTypeName(curveType)) << " " << threads;
            EXPECT_EQ(shared.bytes, alone.bytes) << qPrintable(curveTypeName(curveType)) << " " << threads;
        }
    }
}

// Every visit as text, in the order the observer heard them.
class VisitLog : public PatchObserver {
public:
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override
    {
        log += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n").arg(lineIndex).arg(values.reference, 0, 'g', 17)
                   .arg(values.channels[0], 0, 'g', 17).arg(values.channels[1], 0, 'g', 17)
                   .arg(values.channels[2], 0, 'g', 17).arg(values.channels[3], 0, 'g', 17).arg(kept);
    }
    QString log;
};

TEST(WalkPatchesInThreads, TheObserverHearsEveryPatchInVisitingOrder)
{
    const LineList lines = linesOf(manyPatches(5003));
    testing::RecordingPresenter presenter;
    const int number_of_sets = findNumberOfPatches(lines, presenter);
    for (CurveType curveType : {CurveType::Standard, CurveType::Reflect}) {
        VisitLog alone;
        ChannelLists aloneLists;
        walkPatches(lines, number_of_sets, curveType, u'.', aloneLists, 1, &alone);
        EXPECT_EQ(alone.log.count(u'\n'), 5003);
        for (unsigned threads : {2u, 3u}) {
            VisitLog shared;
            ChannelLists sharedLists;
            walkPatches(lines, number_of_sets, curveType, u'.', sharedLists, threads, &shared);
            EXPECT_EQ(shared.log, alone.log) << qPrintable(curveTypeName(curveType)) << " " << threads;
        }
    }
}

TEST(WalkPatchesInThreads, ReportsTheFirstFailureInVisitingOrder)
{
    const int count = 4000;
    // Indices into the data lines in file order: the walk visits the last one first.
    struct Row {
        const char* name;
        std::vector<std::pair<int, QByteArray>> badLines;
        QString failure;
    };
    const Row rows[] = {
        {"one bad line near the top, visited last", {{2, "3\t1.2.3\t0\t0\t0\t0"}},
         u"'1.2.3' is not a valid floating point value"_s},
        {"a bad line in each part of the walk: the lowest wins",
         {{5, "6\tfive\t0\t0\t0\t0"}, {2100, "2101\t50\t7.7.7\t0\t0\t0"}, {3990, "3991\t50\t0\t0\t0"}},
         u"List index out of bounds (5)"_s},
        {"two bad lines in the last part", {{1, "2\tone\t0\t0\t0\t0"}, {3, "4\tthree\t0\t0\t0\t0"}},
         u"'three' is not a valid floating point value"_s},
        {"a line that cannot be a patch in a middle part, a word that is no number above it",
         {{5, "6\tfive\t0\t0\t0\t0"}, {2100, "2101\t50\t-7\t0\t0\t0"}},
         u"Line 2107 of the curve file holds a negative value, -7: \"2101<TAB>50<TAB>-7<TAB>0<TAB>0<TAB>0\"."_s},
    };
    for (const Row& row : rows) {
        std::vector<QByteArray> dataLines = manyPatches(count);
        for (const auto& [index, line] : row.badLines)
            dataLines[static_cast<std::size_t>(index)] = line;
        const LineList lines = linesOf(dataLines);
        for (unsigned threads : {1u, 2u, 3u, 8u})
            EXPECT_EQ(failureWith(lines, threads), row.failure) << row.name << ", " << threads << " threads";
    }
}

// The converter's path: the lines' memory handed back as the walk goes, in steps of more than
// a megabyte, gives the text the lines kept give, and leaves the lines empty.
TEST(WalkPatchesInThreads, ReleasingTheWalkedLinesGivesTheSameText)
{
    const LineList kept = linesOf(manyPatches(120000));
    for (CurveType curveType : curveTypes) {
        testing::RecordingPresenter presenter;
        std::optional<PressCurvesText> expected = buildPressCurvesText(kept, curveType, u'.', presenter);
        LineList thrownAway = kept;
        thrownAway.append(u"after the end marker"); // a buffer of its own, which the walk may release
        std::optional<PressCurvesText> released =
            buildPressCurvesText(std::move(thrownAway), curveType, u'.', presenter);
        ASSERT_TRUE(expected && released);
        EXPECT_EQ(pressCurvesFileBytes(*released), pressCurvesFileBytes(*expected)) << qPrintable(curveTypeName(curveType));
        EXPECT_TRUE(thrownAway.isEmpty());
    }
    // Lines that share their buffer with others are walked, not released.
    const QString before = kept.joined(u'\n');
    LineList shared = kept;
    testing::RecordingPresenter presenter;
    buildPressCurvesText(std::move(shared), CurveType::Standard, u'.', presenter);
    EXPECT_EQ(kept.joined(u'\n'), before);
}

}
}
