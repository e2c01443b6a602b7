/*
 * Checks how the plot's curves are read at a pointer position. The first test interpolates one
 * curve at a given x; the second goes from a screen point through the frame to the text, which
 * gives each value v as the patch 100 × (1 - v) percent.
 */
#include "plot/pointer_values.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// A curve ordered along x read as the plot draws it: straight between its points, stepping at
// several points of one x.
TEST(PointerValues, ACurveIsReadBetweenItsPointsAndNowhereElse)
{
    const QList<QPointF> curve = {{0.2, 0.1}, {0.6, 0.5}, {0.6, 0.7}, {1, 1}};
    struct Row {
        const char* name;
        double x;
        std::optional<double> value;
    };
    const Row rows[] = {
        {"its first point", 0.2, 0.1},
        {"between two points", 0.4, 0.3},
        {"a step: its first point", 0.6, 0.5},
        {"after the step", 0.8, 0.85},
        {"its last point", 1, 1},
        {"before it", 0.1, std::nullopt},
        {"after it", 1.1, std::nullopt},
    };
    for (const Row& row : rows) {
        const std::optional<double> value = curveValueAt(curve, row.x);
        // A mismatch ends the test here, before an empty expected value could be dereferenced
        // below.
        ASSERT_EQ(value.has_value(), row.value.has_value()) << row.name;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *row.value) << row.name;
        }
    }
    EXPECT_EQ(curveValueAt({}, 0.5), std::nullopt);
}

TEST(PointerValues, SaysThePatchAndTheCurvesThereInPercent)
{
    CurvePoints points;
    points.curveType = CurveType::Invert;
    points.channels[0] = {{0, 0}, {1, 1}};
    points.channels[3] = {{0.5, 0.4}, {1, 1}};
    const PlotFrame frame{QRectF(0, 0, 100, 100), {0, 1}};
    EXPECT_EQ(valuesUnderPointer(frame, points, frame.toScreen({0.25, 0})), u"Channel patch 75.0 %: Cyan 75.00 %"_s);
    // Black at 0.75 is halfway from 0.4 to 1, so 0.7 reads as 30 %. At 0.25 above, black is left
    // out because its curve starts at 0.5.
    EXPECT_EQ(valuesUnderPointer(frame, points, frame.toScreen({0.75, 0})),
              u"Channel patch 25.0 %: Cyan 25.00 %, Black 30.00 %"_s);
    EXPECT_EQ(valuesUnderPointer(frame, points, QPointF(120, 50)), QString()) << "off the plot";
}

}
}
