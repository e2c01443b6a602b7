// The points of the four press curves as the built text holds them: what the plot draws and
// measures against the curves in use.
#pragma once

#include "comparison/curve_difference.h"
#include "comparison/curve_order.h"
#include "comparison/press_curves_reader.h"
#include "conversion/curve_type.h"
#include "conversion/press_curves_format.h"
#include "conversion/press_curves_text.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace orvanel {

// The curves of a file in use, to compare with, and each channel's largest change, measured once
// for the plot, the window and the report.
struct CurvesInUse {
    QString fileName; // as the legend and the sentences name it
    PressCurves curves; // each ordered along x (curve_order.h)
    std::array<StepsBack, channelCount> stepsBack{};
    std::array<std::optional<LargestChange>, channelCount> changes; // from the curves in use to the new ones
    bool sameCurves = false;
    friend bool operator==(const CurvesInUse&, const CurvesInUse&) = default;
};

struct CurvePoints {
    CurveType curveType = CurveType::Standard;
    std::array<QList<QPointF>, channelCount> channels; // in channel order, each ordered along x
    std::array<StepsBack, channelCount> stepsBack{}; // where the file's x went back, per channel
    int kept = 0;
    int total = 0;
    // Drawn dashed beneath the new curves, with the largest changes.
    std::optional<CurvesInUse> inUse;
};

// Takes the curves of a file in use, orders them along x and measures each channel's change
// from them to the points' curves; the one place the changes are computed.
void compareWithCurvesInUse(CurvePoints& points, const QString& fileName, PressCurves inUse);

// The points of a built press-curves text: each line's pairs ordered along x, read as the walk
// reads a number text. This is what the file holds, so the window keeps no points of
// its own while the text is shown; the dropped patches are counted, not listed.
CurvePoints curvePointsOf(const PressCurvesText& text, CurveType curveType);

}
