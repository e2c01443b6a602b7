#include "curves_window.h"

#include "press_curves_plot.h"

#include <QCloseEvent>
#include <QPainter>

namespace orvanel {

CurvesWindow::CurvesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Press Curves"));
    resize(520, 500);
}

void CurvesWindow::setPoints(CurvePoints newPoints)
{
    points = std::move(newPoints);
    drawing = QPixmap();
    update();
}

void CurvesWindow::closeEvent(QCloseEvent* event)
{
    points = {};
    drawing = QPixmap();
    event->accept();
}

void CurvesWindow::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (drawing.isNull() || drawnSize != size() || drawnRatio != ratio) {
        drawnSize = size();
        drawnRatio = ratio;
        drawing = QPixmap(size() * ratio);
        drawing.setDevicePixelRatio(ratio);
        QPainter painter(&drawing);
        drawPressCurves(painter, rect(), points);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawing);
}

}
