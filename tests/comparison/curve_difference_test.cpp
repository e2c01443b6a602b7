/*
 * Checks how two press curves are compared and how the result is put into words, with tables of
 * small curves and the figures expected of them. A curve is put in order along x by curveAlongX,
 * largestChange then finds where the new curve lies furthest from the old one, and
 * largestChangeText makes a sentence of it. The points where x went back take a path of their own,
 * into notMonotonicLines. Changes and x are held in millionths while the texts speak percent, so
 * one millionth reads as 0.0001 %.
 */
#include "comparison/change_texts.h"
#include "comparison/curve_difference.h"
#include "comparison/curve_order.h"
#include "comparison/curve_points.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using Points = QList<QPointF>;

std::optional<LargestChange> changeBetween(const Points& newCurve, const Points& oldCurve)
{
    return largestChange(curveAlongX(newCurve).points, curveAlongX(oldCurve).points);
}

TEST(CurveDifference, LargestAtThePointsOfBothCurves)
{
    // On this line the value equals x, so a change can be read off the table: 0.25 against an old
    // 0.4 is -0.15.
    const Points diagonal = {{0, 0}, {1, 1}};
    struct Case {
        const char* name;
        Points newCurve;
        Points oldCurve;
        // Empty where the curves share no x within 0 to 1. Identical curves do share x, so they
        // expect a change of 0 at x 0, not an empty value.
        std::optional<std::pair<std::int64_t, std::int64_t>> expected; // change and x, in millionths
    };
    // Changes are taken at the x points of either curve, with the other read off its line there.
    // In "different x points on both" the old curve is 0.1667 at 0.2, a change of 0.1333; the new
    // one is 0.3 + 0.7 · 0.4 / 0.8 = 0.65 at 0.6, a change of 0.15, so 150000 at 600000 wins.
    // Figures stop at largestHeldChange, yet the two changes near 1E14 must still be told apart by
    // a millionth, which is finer than the step between doubles of that size.
    const Case cases[] = {
        {"identical curves", {{0, 0}, {0.5, 0.4}, {1, 1}}, {{0, 0}, {0.5, 0.4}, {1, 1}}, std::pair(0, 0)},
        {"a shifted point", {{0, 0}, {0.5, 0.5}, {1, 1}}, {{0, 0}, {0.5, 0.45}, {1, 1}}, std::pair(50000, 500000)},
        {"a point only the old curve has", diagonal, {{0, 0}, {0.25, 0.4}, {1, 1}}, std::pair(-150000, 250000)},
        {"different x points on both", {{0, 0}, {0.2, 0.3}, {1, 1}}, {{0, 0}, {0.6, 0.5}, {1, 1}},
         std::pair(150000, 600000)},
        {"crossing: largest at an end", diagonal, {{0, 0.3}, {1, 0.9}}, std::pair(-300000, 0)},
        {"points in descending x", {{1, 1}, {0.5, 0.6}, {0, 0}}, diagonal, std::pair(100000, 500000)},
        {"a step: the side further away", {{0, 0}, {0.5, 0.2}, {0.5, 0.6}, {1, 1}}, diagonal,
         std::pair(-300000, 500000)},
        {"a step as far on both sides: the side before it", {{0, 0}, {0.5, 0.3}, {0.5, 0.7}, {1, 1}}, diagonal,
         std::pair(-200000, 500000)},
        // The points between the first and the last at one x are drawn, not measured.
        {"three points at one x: the first and the last", {{0, 0}, {0.5, 0.45}, {0.5, 0.9}, {0.5, 0.6}, {1, 1}}, diagonal,
         std::pair(100000, 500000)},
        // Written from high x to low, the curve comes down to 0.6 at 0.5 and steps to 0.2 there:
        // right of 0.5 it is the line to 0.6, as drawn.
        {"a descending step", {{1, 1}, {0.5, 0.6}, {0.5, 0.2}, {0, 0}}, {{0, 0}, {0.5, 0.2}, {0.5, 0.6}, {0.75, 0.9}, {1, 1}},
         std::pair(-100000, 750000)},
        {"equal changes at two x: the smaller", {{0, 0}, {0.3, 0.4}, {0.6, 0.5}, {1, 1}}, {{0, 0}, {0.3, 0.3}, {0.6, 0.6}, {1, 1}},
         std::pair(100000, 300000)},
        {"a change of a half millionth rounds away from zero", {{0, 0}, {1, 0.000001}}, {{0, 0}, {0.5, 0}, {1, 0}},
         std::pair(1, 500000)},
        {"only the x both span", {{0.2, 0.2}, {1, 1}}, {{0, 0}, {0.6, 0.9}}, std::pair(-300000, 600000)},
        {"only 0 to 1 of a longer curve", {{-1, 0}, {2, 3}}, diagonal, std::pair(1000000, 0)},
        {"one point each, at one x", {{0.5, 0.5}}, {{0.5, 0.75}}, std::pair(-250000, 500000)},
        {"values far beyond a million", {{-1e18, 0}, {1, 1}}, diagonal, std::pair(1000000, 0)},
        // The half millionth at 0.5 rounds up as it does without the far point.
        {"a far point changes no figure elsewhere", {{0, 0}, {1, 0.000001}}, {{0, 0}, {0.5, 0}, {1, 0}, {5e7, 0}},
         std::pair(1, 500000)},
        {"values of 1E13 and 1E20: the larger, with its direction", diagonal, {{0, 0}, {0.3, -1e13}, {0.6, 1e20}, {1, 1}},
         std::pair(-largestHeldChange, 600000)},
        {"changes of 1E14 a millionth apart: the larger", {{0, 0}, {0.3, 0}, {0.6, 0.000001}, {1, 1}},
         {{0, 0}, {0.3, -1e14}, {0.6, -1e14}, {1, 1}}, std::pair(largestHeldChange, 600000)},
        {"no x in common", {{0, 0}, {0.3, 0.3}}, {{0.5, 0.5}, {1, 1}}, std::nullopt},
        {"a curve beyond 1", diagonal, {{1.5, 0}, {2, 1}}, std::nullopt},
        {"no points", diagonal, {}, std::nullopt},
    };
    for (const Case& row : cases) {
        const std::optional<LargestChange> largest = changeBetween(row.newCurve, row.oldCurve);
        // Ends the test on a mismatch, because the comparison below dereferences the expected
        // value whenever a change was found.
        ASSERT_EQ(largest.has_value(), row.expected.has_value()) << row.name;
        if (largest) {
            EXPECT_EQ(std::pair(largest->change, largest->x), *row.expected) << row.name;
        }
    }
}

// The figures in the operator's terms: percent of the patch values, with the direction in ink.
TEST(CurveDifference, TextsSpeakPercentOfThePatchAndTheInk)
{
    const Points diagonal = {{0, 0}, {1, 1}};
    struct Case {
        const char* name;
        // Index in the order cyan, magenta, yellow, black; it picks the name that opens the text.
        int channel;
        Points newCurve;
        Points oldCurve;
        QString text;
    };
    // A higher curve value means less ink, and x 0.55 is the patch of 100 · (1 - 0.55) = 45 %. So
    // 0.6424 - 0.55 = 0.0924 reads as 9.24 % less ink there, and 0.4576 as the same amount more.
    const Case cases[] = {
        {"less ink", 0, {{0, 0}, {0.55, 0.6424}, {1, 1}}, diagonal, u"Cyan 9.24 % less ink at the 45 % patch"_qs},
        {"more ink", 3, {{0, 0}, {0.55, 0.4576}, {1, 1}}, diagonal, u"Black 9.24 % more ink at the 45 % patch"_qs},
        // 0.62345 - 0.6111 is 0.01235 exactly, whichever way the doubles round.
        {"a tie at the fourth decimal, first channel", 1, {{0, 0}, {0.5, 0.62345}, {1, 1}}, {{0, 0}, {0.5, 0.6111}, {1, 1}},
         u"Magenta 1.235 % less ink at the 50 % patch"_qs},
        {"a tie at the fourth decimal, other values", 2, {{0, 0}, {0.5, 0.51235}, {1, 1}}, {{0, 0}, {0.5, 0.5}, {1, 1}},
         u"Yellow 1.235 % less ink at the 50 % patch"_qs},
        {"a millionth", 0, {{0, 0}, {0.123456, 0.5}, {1, 1}}, {{0, 0}, {0.123456, 0.499999}, {1, 1}},
         u"Cyan 0.0001 % less ink at the 87.6544 % patch"_qs},
        {"a value far beyond any curve", 0, {{0, 0}, {0.5, 1e300}, {1, 1}}, diagonal,
         u"Cyan over 100000 % less ink at the 50 % patch"_qs},
        {"no change", 1, diagonal, diagonal, u"Magenta unchanged"_qs},
        {"no patch in common", 3, {{0, 0}, {0.3, 0.3}}, {{0.5, 0.5}, {1, 1}}, u"Black: no patch in common"_qs},
    };
    // The optional is passed on unopened, so the row without a common patch takes the same call
    // and expects a sentence too.
    for (const Case& row : cases)
        EXPECT_EQ(largestChangeText(row.channel, changeBetween(row.newCurve, row.oldCurve)), row.text) << row.name;
}

// One meaning of the curve: ordered along x, a curve written backwards only reversed, and the
// points where x went back counted, with the span they cover, for the plot to say.
TEST(CurveDifference, TheCurveIsOrderedAlongX)
{
    struct Case {
        const char* name;
        Points file;
        Points ordered;
        StepsBack stepsBack;
    };
    // The descending curve is reversed, not sorted: its two points at 0.5 change places and the
    // step now rises from 0.2 to 0.6. The zigzag goes back twice, from 0.6 to 0.4 and from 1 to
    // 0.8, which gives the count 2 and the span 0.4 to 1.
    const Case cases[] = {
        {"ascending", {{0, 0}, {0.5, 0.4}, {1, 1}}, {{0, 0}, {0.5, 0.4}, {1, 1}}, {}},
        {"descending with a step", {{1, 1}, {0.5, 0.6}, {0.5, 0.2}, {0, 0}}, {{0, 0}, {0.5, 0.2}, {0.5, 0.6}, {1, 1}}, {}},
        {"zigzag", {{0, 0}, {0.6, 0.5}, {0.4, 0.45}, {1, 1}, {0.8, 0.7}}, {{0, 0}, {0.4, 0.45}, {0.6, 0.5}, {0.8, 0.7}, {1, 1}}, {2, 0.4, 1}},
        {"one point", {{0.5, 0.5}}, {{0.5, 0.5}}, {}},
    };
    for (const Case& row : cases) {
        const CurveAlongX curve = curveAlongX(row.file);
        EXPECT_EQ(curve.points, row.ordered) << row.name;
        EXPECT_EQ(curve.stepsBack, row.stepsBack) << row.name;
    }
}


// A curve whose file's x goes back is named, with where it turns back in patch percent.
TEST(CurveDifference, ACurveThatTurnsBackIsSaidNotMonotonicAndWhere)
{
    struct Case {
        const char* name;
        StepsBack stepsBack;
        QString line;
    };
    // The span's ends change places in patch percent: x 0.6 is the 40 % patch and x 0.4 the 60 %
    // one, and the lower percentage is said first.
    const Case cases[] = {
        {"one point", {1, 0.4, 0.6},
         u"Yellow is not monotonic: it turns back at 1 point between the 40 % and 60 % patches."_qs},
        {"six decimals", {3, 0.123456, 0.999999},
         u"Yellow is not monotonic: it turns back at 3 points between the 0.0001 % and 87.6544 % patches."_qs},
        {"far values", {2, -1e13, 1}, u"Yellow is not monotonic: it turns back at 2 points between the 0 % and 1e+15 % patches."_qs},
    };
    for (const Case& row : cases) {
        // Fresh points for each row, with steps back in channel 2 alone, so that a single line,
        // for Yellow, is expected.
        CurvePoints points;
        points.stepsBack[2] = row.stepsBack;
        EXPECT_EQ(notMonotonicLines(points), QStringList{row.line}) << row.name;
    }
    // Without steps back the list is empty; no line says that a curve is monotonic.
    EXPECT_TRUE(notMonotonicLines(CurvePoints()).isEmpty());
}
}
}
