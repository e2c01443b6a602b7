// The converter's verbose report: one line per dropped patch, then the counts, in the operator's
// terms as the plot's caption: a value v of the press-curves file is the patch of 100 · (1 − v) %.
#pragma once

#include "comparison/curve_points.h"
#include "conversion/curve_type.h"
#include "conversion/line_list.h"
#include "conversion/patch_observer.h"

#include <QList>
#include <QStringList>

namespace orvanel {

struct DroppedPatch {
    int lineIndex;
    PatchValues values;
};

// Hears of every patch the walk visits and keeps what the report needs: the patches dropped, and
// the counts.
class DroppedPatches : public PatchObserver {
public:
    explicit DroppedPatches(CurveType curveType) : curveType(curveType) {}
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override;
    CurveType curveType;
    QList<DroppedPatch> dropped;
    int kept = 0;
    int total = 0;
};

// "line 12: 11 95 0 0 0 104: at the 95 % patch, Black 104 % is 4 % above 100 %" for each dropped
// patch (its line number in the curve file, its words, the patch it is, and each channel outside
// 0 to 100 % and by how much; "Cyan mirrored to 110 %" in Reflect), then "kept 9 of 10 patches".
QStringList droppedPatchReport(const LineList& lines, const DroppedPatches& patches);

}
