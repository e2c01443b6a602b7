// What the walk shows of each patch it visits, to whoever listens: the five stored values, and
// whether the patch was kept.
#pragma once

#include "conversion/press_curves_format.h"

#include <array>

namespace orvanel {

// The five doubles of one patch as stored: its reference and its four channel values
// (mirrored in Reflect), in channel order.
struct PatchValues {
    double reference = 0;
    std::array<double, channelCount> channels{};
};

// Hears of every patch the walk visits, in visiting order, kept or dropped.
class PatchObserver {
public:
    virtual ~PatchObserver() = default;
    virtual void patchVisited(int lineIndex, const PatchValues& values, bool kept) = 0;
};

}
