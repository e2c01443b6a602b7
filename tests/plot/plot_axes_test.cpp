#include "plot_axes.h"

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

TEST(PlotAxes, LabelsAndPlacesStayReadableAndInsideThePlot)
{
    EXPECT_EQ(gridLabel(0.4, 0.1), u"0.4"_s);
    EXPECT_EQ(gridLabel(0, 0.1), u"0.0"_s);
    EXPECT_EQ(gridLabel(-20000, 10000), u"-20000"_s);
    EXPECT_EQ(gridLabel(-2e21, 1e21), u"-2e+21"_s);

    const AxisRange widest{-DBL_MAX, DBL_MAX};
    EXPECT_EQ(axisFraction(0, widest), 0.5);
    EXPECT_EQ(axisFraction(DBL_MAX, widest), 1);
    EXPECT_EQ(axisFraction(0.25, {0, 1}), 0.25);
    EXPECT_EQ(axisFraction(-3, {0, 1}), 0);
    EXPECT_EQ(axisFraction(3, {0, 1}), 1);
}

}
}
