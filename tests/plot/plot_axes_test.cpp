#include "plot/plot_axes.h"

#include <gtest/gtest.h>
#include <cfloat>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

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
