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
    update();
}

void CurvesWindow::closeEvent(QCloseEvent* event)
{
    points = {};
    event->accept();
}

void CurvesWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPressCurves(painter, rect(), points);
}

}
