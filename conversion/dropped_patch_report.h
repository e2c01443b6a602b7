// The converter's verbose report: one line per dropped patch, then the counts.
#pragma once

#include "conversion/curve_points.h"
#include "conversion/line_list.h"
#include "patch_walk.h"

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
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override;
    QList<DroppedPatch> dropped;
    int kept = 0;
    int total = 0;
};

// "line 12: 11 95 0 0 0 104: black 1.04 is 0.04 above 1" for each dropped patch (its line
// number in the curve file, its words, each channel outside 0 to 1 and by how much), then
// "kept 9 of 10 patches".
QStringList droppedPatchReport(const LineList& lines, const DroppedPatches& patches);

}
