// What "the curve" means wherever a press curve is measured or drawn: a function of x, its points
// ordered by x. A file may hold them in another order (Invert writes the channel's values as x,
// and a noisy channel zigzags), so both the figures and the drawing take this one order.
#pragma once

#include <QList>
#include <QPointF>

namespace orvanel {

// Where the file's x went back, so that the curve is not monotonic: at how many points, and the
// span of x those steps cover, from the lowest x stepped back to up to the highest stepped back from.
struct StepsBack {
    qsizetype count = 0;
    double low = 0;
    double high = 0;
    friend bool operator==(const StepsBack&, const StepsBack&) = default;
};

struct CurveAlongX {
    QList<QPointF> points;
    StepsBack stepsBack;
};

// A curve written from its high x to its low is the same line read backwards and is only
// reversed; otherwise the points are sorted by x, those at one x keeping the file's order, so
// that the curve steps there from the first to the last.
CurveAlongX curveAlongX(QList<QPointF> points);

}
