// The separate window that shows the press curves of the last build, drawn as the
// converter's plot file is.
#pragma once

#include "curve_points.h"

#include <QPixmap>
#include <QWidget>

namespace orvanel {

class CurvesWindow : public QWidget {
    Q_OBJECT
public:
    explicit CurvesWindow(QWidget* parent = nullptr);

    void setPoints(CurvePoints newPoints);
    const CurvePoints& shownPoints() const { return points; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A closed window lets its points go: "Show Curves…" gives them again.
    void closeEvent(QCloseEvent* event) override;

private:
    CurvePoints points;
    // The last drawing, kept until the points or the size change: a curve of many patches takes
    // longer to draw than a frame, and a window is repainted whenever it is uncovered.
    QPixmap drawing;
    QSize drawnSize;
    qreal drawnRatio = 0;
};

}
