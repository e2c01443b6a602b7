/*
 * Checks the vertical distance between two curves given as point lists, and the text that reports
 * it. The first test runs pairs of curves through largestDifference, which yields the greatest
 * distance with its x, or nothing when the curves share no usable x between 0 and 1. The second
 * test checks how largestChangeText words both outcomes for a channel index.
 */
#include "curve_difference.h"

#include <gtest/gtest.h>
#include <limits>

namespace orvanel {
namespace {

using Points = QList<QPointF>;

TEST(CurveDifference, LargestAtThePointsOfBothCurves)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const Points diagonal = {{0, 0}, {1, 1}};
    struct Case {
        const char* name;
        Points newCurve;
        Points oldCurve;
        std::optional<LargestDifference> expected;
    };
    // Between points a curve is a straight line. In "different x points on both" the old curve is
    // at 0.1667 for x 0.2, 0.1333 from the new one; at x 0.6 the new curve is at 0.65, 0.15 from
    // the old one, so 0.15 at 0.6 wins. In the "longer curve" row the distance is 1 everywhere,
    // and the lowest x is expected.
    const Case cases[] = {
        {"identical curves", {{0, 0}, {0.5, 0.4}, {1, 1}}, {{0, 0}, {0.5, 0.4}, {1, 1}}, LargestDifference{0, 0}},
        {"a shifted point", {{0, 0}, {0.5, 0.5}, {1, 1}}, {{0, 0}, {0.5, 0.45}, {1, 1}}, LargestDifference{0.05, 0.5}},
        {"a point only the old curve has", diagonal, {{0, 0}, {0.25, 0.4}, {1, 1}}, LargestDifference{0.15, 0.25}},
        {"different x points on both", {{0, 0}, {0.2, 0.3}, {1, 1}}, {{0, 0}, {0.6, 0.5}, {1, 1}},
         LargestDifference{0.15, 0.6}},
        {"crossing: largest at an end", diagonal, {{0, 0.3}, {1, 0.9}}, LargestDifference{0.3, 0}},
        {"crossing between points", {{0, 0}, {0.5, 0.7}, {1, 1}}, {{0, 0.2}, {0.5, 0.4}, {1, 1.25}},
         LargestDifference{0.3, 0.5}},
        {"points in descending x", {{1, 1}, {0.5, 0.6}, {0, 0}}, diagonal, LargestDifference{0.1, 0.5}},
        {"a step: the side further away", {{0, 0}, {0.5, 0.2}, {0.5, 0.6}, {1, 1}}, diagonal,
         LargestDifference{0.3, 0.5}},
        {"only the x both span", {{0.2, 0.2}, {1, 1}}, {{0, 0}, {0.6, 0.9}}, LargestDifference{0.3, 0.6}},
        {"only 0 to 1 of a longer curve", {{-1, 0}, {2, 3}}, diagonal, LargestDifference{1, 0}},
        {"one point each, at one x", {{0.5, 0.5}}, {{0.5, 0.75}}, LargestDifference{0.25, 0.5}},
        {"a point that is not finite", {{0, 0}, {0.5, infinity}, {1, 1}}, diagonal, LargestDifference{0, 0}},
        {"no x in common", {{0, 0}, {0.3, 0.3}}, {{0.5, 0.5}, {1, 1}}, std::nullopt},
        {"a curve beyond 1", diagonal, {{1.5, 0}, {2, 1}}, std::nullopt},
        {"no points", diagonal, {}, std::nullopt},
    };
    for (const Case& row : cases) {
        const std::optional<LargestDifference> largest = largestDifference(row.newCurve, row.oldCurve);
        // Ends the test when only one side has a value, so past the skip below both can be
        // dereferenced.
        ASSERT_EQ(largest.has_value(), row.expected.has_value()) << row.name;
        if (!largest)
            continue;
        EXPECT_NEAR(largest->difference, row.expected->difference, 1e-12) << row.name;
        EXPECT_NEAR(largest->x, row.expected->x, 1e-12) << row.name;
    }
}

TEST(CurveDifference, TextNamesTheChannelTheChangeAndWhere)
{
    EXPECT_EQ(largestChangeText(0, {{0, 0}, {0.5, 0.5}, {1, 1}}, {{0, 0}, {0.5, 0.45}, {1, 1}}),
              QStringLiteral("Cyan 0.0500 at 0.500"));
    EXPECT_EQ(largestChangeText(3, {{0, 0}, {0.3, 0.3}}, {{0.5, 0.5}, {1, 1}}), QStringLiteral("Black: no x in common"));
}

}
}
