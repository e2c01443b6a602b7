// The points of the four press curves as the walk keeps them, gathered through its observer,
// with the patches it dropped: what the plot draws and the converter's verbose report lists.
#pragma once

#include "conversion/curve_difference.h"
#include "conversion/curve_order.h"
#include "conversion/patch_observer.h"
#include "conversion/press_curves_reader.h"
#include "conversion/press_curves_text.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace orvanel {

struct DroppedPatch {
    int lineIndex;
    PatchValues values;
};

// The curves of a file in use, to compare with, and each channel's largest change, measured once
// for the plot, the window and the report.
struct CurvesInUse {
    QString fileName; // as the legend and the sentences name it
    PressCurves curves; // each ordered along x (curve_order.h)
    std::array<StepsBack, 4> stepsBack{};
    std::array<std::optional<LargestChange>, 4> changes; // from the curves in use to the new ones
    bool sameCurves = false;
    friend bool operator==(const CurvesInUse&, const CurvesInUse&) = default;
};

struct CurvePoints {
    int curveType = CurveType::Standard;
    // In channel order: as the walk visits them (the collector), or ordered along x (curvePointsOf).
    QList<QPointF> channels[4];
    std::array<StepsBack, 4> stepsBack{}; // where the file's x went back, per channel
    QList<DroppedPatch> dropped;
    int kept = 0;
    int total = 0;
    // Drawn dashed beneath the new curves, with the largest changes.
    std::optional<CurvesInUse> inUse;
};

// Takes the curves of a file in use, orders them along x and measures each channel's change
// from them to the points' curves; the one place the changes are computed.
void compareWithCurvesInUse(CurvePoints& points, const QString& fileName, PressCurves inUse);

// Collects the points of one walk: (reference, channel) in Standard and Reflect,
// (channel, reference) in Invert.
class CurvePointsCollector : public PatchObserver {
public:
    explicit CurvePointsCollector(int curveType) { points.curveType = curveType; }
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override;
    CurvePoints points;
};

// The points of a built press-curves text: each line's pairs ordered along x, read as the walk
// reads a number text. This is what the file holds, so the window keeps no points of
// its own while the text is shown; the dropped patches are counted, not listed.
CurvePoints curvePointsOf(const PressCurvesText& text, int curveType);

}
