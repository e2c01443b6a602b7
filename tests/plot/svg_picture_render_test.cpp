#include "gui_application.h"
#include "plot/press_curves_plot.h"
#include "plot/svg_picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QImage drawnOnImage(const CurvePoints& points, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(size)), points);
    return image;
}

QImage drawnThroughSvg(const CurvePoints& points, QSize size)
{
    SvgPicture picture(size, u"Press curves"_s);
    {
        QPainter painter(&picture);
        drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(size)), points);
    }
    QSvgRenderer renderer(picture.svg());
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The largest difference of any colour component between the two images seen at a coarse scale,
// where the finer points of text rendering fade but a misplaced line or label does not.
int coarseDifference(const QImage& one, const QImage& other)
{
    const QSize coarse = one.size() / 10;
    const QImage a = one.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = other.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int largest = 0;
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

// An SVG renderer draws the recorded plot as the painter draws it on an image.
TEST(SvgPictureRender, DrawsLikeTheImage)
{
    ensureGuiApplication();
    for (const CurveType curveType : {CurveType::Standard, CurveType::Invert}) {
        CurvePoints points;
        points.curveType = curveType;
        for (int channel = 0; channel < 4; ++channel)
            points.channels[channel] = {{0, 0.1}, {0.3, 0.2 + 0.1 * channel}, {0.7, 0.5}, {1, 0.9}};
        points.kept = 4;
        points.total = 5;
        const QSize size(640, 600);
        EXPECT_LT(coarseDifference(drawnOnImage(points, size), drawnThroughSvg(points, size)), 40) << qPrintable(curveTypeName(curveType));
    }
}

}
}
