/*
 * Computes new geometry from the recorded design geometry, not from the current one, so repeated
 * resizes add up no error. Both axes go through the same function, once with left and right, once
 * with top and bottom.
 */
#include "anchors.h"

namespace orvanel {

namespace {

// One axis: anchored to both edges it stretches, to the far edge only it moves, else it stays.
void place(int designStart, int designLength, int designExtent, int extent,
           bool nearAnchored, bool farAnchored, int& start, int& length)
{
    // With a design extent of 400, start 300 and length 80 this is 20. At extent 500 a control
    // anchored to both edges gets length 500 - 20 - 300 = 180; one anchored to the far edge alone
    // starts at 500 - 20 - 80 = 400.
    const int farDistance = designExtent - (designStart + designLength);
    start = designStart;
    length = designLength;
    if (nearAnchored && farAnchored)
        length = extent - farDistance - designStart;
    else if (farAnchored)
        start = extent - farDistance - designLength;
}

}

void AnchorLayout::add(QWidget* control, int anchors)
{
    // The geometry is read at this moment, so the control must already have its design place.
    entries.append({control, control->geometry(), anchors});
}

void AnchorLayout::apply(QSize clientSize) const
{
    for (const Entry& entry : entries) {
        // The QPointer turns null when its widget is deleted; such an entry is skipped.
        if (!entry.control)
            continue;
        int left, width, top, height;
        place(entry.design.x(), entry.design.width(), designSize.width(), clientSize.width(),
              entry.anchors & AnchorLeft, entry.anchors & AnchorRight, left, width);
        place(entry.design.y(), entry.design.height(), designSize.height(), clientSize.height(),
              entry.anchors & AnchorTop, entry.anchors & AnchorBottom, top, height);
        // A window smaller than the fixed distances would give a stretched control a negative
        // length.
        entry.control->setGeometry(left, top, qMax(0, width), qMax(0, height));
    }
}

}
