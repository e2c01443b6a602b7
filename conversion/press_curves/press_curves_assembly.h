// The last step of a build: the channel lists become the press-curves text.
#pragma once

#include "conversion/press_curves_text.h"
#include "patch_walk.h"

#include <QChar>

namespace orvanel {

// Writes the kept count into each header (the only header the file gets), joins each channel
// list into one line and collects the four lines in channel order.
PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets, QChar separator);

}
