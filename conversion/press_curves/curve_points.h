// The points of the four press curves as the walk keeps them, gathered through its observer,
// with the patches it dropped: what the plot draws and the converter's verbose report lists.
#pragma once

#include "patch_walk.h"
#include "press_curves_reader.h"
#include "press_curves_text.h"

#include <QList>
#include <QPointF>
#include <optional>

namespace orvanel {

struct DroppedPatch {
    int lineIndex;
    PatchValues values;
};

struct CurvePoints {
    int curveType = CurveType::Standard;
    QList<QPointF> channels[4]; // in channel order, in visiting order: the pairs of the file
    QList<DroppedPatch> dropped;
    int kept = 0;
    int total = 0;
    // The curves of a file in use, to compare with: drawn dashed beneath, with the largest change.
    std::optional<PressCurves> inUse;
};

// Collects the points of one walk: (reference, channel) in Standard and Reflect,
// (channel, reference) in Invert.
class CurvePointsCollector : public PatchObserver {
public:
    explicit CurvePointsCollector(int curveType) { points.curveType = curveType; }
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override;
    CurvePoints points;
};

// The points of a built press-curves text: each line's pairs in the order of the file, read as
// the walk reads a number text. This is what the file holds, so the window keeps no points of
// its own while the text is shown; the dropped patches are counted, not listed.
CurvePoints curvePointsOf(const PressCurvesText& text, int curveType);

// The range both axes of a plot span: 0 to 1, widened to hold every point, those in use too.
struct AxisRange {
    double low = 0;
    double high = 1;
    friend bool operator==(const AxisRange&, const AxisRange&) = default;
};
AxisRange axisRange(const CurvePoints& points);

}
