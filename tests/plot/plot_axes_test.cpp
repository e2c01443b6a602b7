/*
 * Checks the arithmetic that carries curve values onto the plot's axes: one range shared by x and
 * y, a grid of round steps within it, percent labels, and the mapping to screen points and back.
 * The tests pass small curves or bare ranges and compare with worked results, without setting up a
 * painter or an application. The widest range of doubles goes through the grid, the fractions and
 * the frame, because its span overflows a double.
 */
#include "plot/plot_axes.h"

#include <gtest/gtest.h>
#include <cfloat>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// A reference outside 0 to 1 is not filtered, so its point must stay on the plot.
TEST(PlotAxes, RangeWidensToHoldEveryPoint)
{
    struct Row {
        const char* name;
        QList<QPointF> cyan;
        QList<QPointF> blackInUse; // none: no comparison
        AxisRange expected;
    };
    const Row rows[] = {
        {"no points", {}, {}, {0, 1}},
        {"points inside", {{0, 0}, {0.5, 0.45}, {1, 1}}, {}, {0, 1}},
        {"reference below 0", {{-0.5, 1}, {1, 1}}, {}, {-0.5, 1}},
        {"reference above 1 on the y axis", {{0, 0}, {0.3, 1.25}}, {}, {0, 1.25}},
        {"a curve in use beyond both", {{-0.5, 1}, {1, 1}}, {{0, 0}, {2, 1}}, {-0.5, 2}},
    };
    for (const Row& row : rows) {
        CurvePoints points;
        points.channels[0] = row.cyan;
        // Only a comparison brings the curves in use into the range. In the last row cyan gives
        // the lower end, -0.5, and black in use gives the upper end, 2.
        if (!row.blackInUse.isEmpty())
            compareWithCurvesInUse(points, u"inUse"_s, PressCurves{{{}, {}, {}, row.blackInUse}});
        EXPECT_EQ(axisRange(points), row.expected) << row.name;
    }
}

// A plot's range always holds 0 to 1 and widens for a reference far outside it.
TEST(PlotAxes, GridOfAboutTenRoundStepsForAnyRange)
{
    struct Row {
        const char* name;
        AxisRange range;
        double step;
        int first;
        int last;
    };
    // The first and last lines are counted in steps from 0 and stay within the range: for -0.5 to
    // 1 they run from -2 × 0.2 = -0.4 to 5 × 0.2 = 1.
    const Row rows[] = {
        {"0 to 1: tenths", {0, 1}, 0.1, 0, 10},
        {"reference -0.5", {-0.5, 1}, 0.2, -2, 5},
        {"reference -99999", {-99999, 1}, 10000, -9, 0},
        {"reference -1E22", {-1e22, 1}, 1e21, -10, 0},
        {"the widest range of doubles", {-DBL_MAX, DBL_MAX}, 5e307, -3, 3},
    };
    for (const Row& row : rows) {
        const AxisGrid grid = axisGrid(row.range);
        EXPECT_DOUBLE_EQ(grid.step, row.step) << row.name;
        EXPECT_EQ(grid.first, row.first) << row.name;
        EXPECT_EQ(grid.last, row.last) << row.name;
    }
}

// The axes read patch percent, 0 % at the bottom left: the file's value 1 is the 0 % patch.
TEST(PlotAxes, LabelsAndPlacesReadPatchPercentInsideThePlot)
{
    EXPECT_EQ(gridLabel(0.4, 0.1), u"40"_s);
    EXPECT_EQ(gridLabel(0, 0.1), u"0"_s);
    EXPECT_EQ(gridLabel(-200, 100), u"-20000"_s);
    EXPECT_EQ(gridLabel(-2e19, 1e19), u"-2e+21"_s);
    EXPECT_EQ(gridLabel(DBL_MAX, 5e307), u"1.8e+310"_s) << "no overflow to inf";
    // Counted in patches, the range -0.5 to 1 becomes 0 to 1.5, so the last line is 7 × 0.2 = 1.4.
    EXPECT_EQ(patchGrid({-0.5, 1}), (AxisGrid{0.2, 0, 7})) << "the 0 % patch is on a line";

    const AxisRange widest{-DBL_MAX, DBL_MAX};
    EXPECT_EQ(axisFraction(0, widest), 0.5);
    EXPECT_EQ(axisFraction(DBL_MAX, widest), 1);
    EXPECT_EQ(axisFraction(0.25, {0, 1}), 0.25);
    EXPECT_EQ(axisFraction(-3, {0, 1}), 0);
    EXPECT_EQ(axisFraction(3, {0, 1}), 1);

    const PlotFrame frame{QRectF(10, 20, 100, 100), {0, 1}};
    EXPECT_EQ(frame.toScreen({1, 1}), QPointF(10, 120)) << "the 0 % patch at the bottom left";
    // Higher values lie further left and further down: x is 10 + (1 - 0.25) × 100 = 85, and y 0 is
    // the top edge.
    EXPECT_EQ(frame.toScreen({0.25, 0}), QPointF(85, 20));
    EXPECT_EQ(frame.toScreen({-3, 3}), QPointF(110, 120)) << "far values on the plot's edge";
    EXPECT_DOUBLE_EQ(frame.xAt(85), 0.25);
    const PlotFrame widestFrame{QRectF(10, 20, 100, 100), widest};
    EXPECT_EQ(widestFrame.xAt(10), DBL_MAX) << "no overflow to inf";
    EXPECT_EQ(widestFrame.xAt(60), 0);
}
}
}
