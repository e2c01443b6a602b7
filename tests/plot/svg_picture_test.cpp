/*
 * Paints on the picture with an ordinary QPainter, then turns the SVG back into elements and
 * checks those, so that expected texts are written unescaped. One test compares exact attributes
 * of simple shapes; the other draws a whole plot and looks just for its labels. In both, the
 * painter lives in an inner block: its destructor ends the painting before svg() is read.
 */
#include "gui_application.h"
#include "plot/press_curves_plot.h"
#include "plot/svg_picture.h"
#include "svg_elements.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

class SvgPictureTest : public ::testing::Test {
protected:
    // Drawing text needs Qt's fonts, which need a QGuiApplication, so one is there before the
    // first test of the suite.
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

TEST_F(SvgPictureTest, RecordsShapesAndTextInThePicturesPixels)
{
    SvgPicture picture(QSize(200, 100), u"Curves <&> \"quoted\""_s);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(0, 160, 224), 2, Qt::DashLine));
        painter.drawLine(QPointF(10, 20), QPointF(110, 20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(224, 0, 128));
        painter.drawEllipse(QPointF(50, 50), 2.5, 2.5);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({{0, 0}, {5, 5}, {10, 0}}));
        painter.translate(30, 80);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), u"a < b & c"_s);
    }
    const QList<Element> elements = elementsOf(picture.svg());
    ASSERT_FALSE(elements.isEmpty());
    EXPECT_EQ(elements.first().name, u"svg");
    EXPECT_EQ(elements.first().attributes.value(u"viewBox"_s), u"0 0 200 100");
    EXPECT_EQ(named(elements, u"title").value(0).text, u"Curves <&> \"quoted\"");

    const QList<Element> paths = named(elements, u"path");
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0].attributes.value(u"d"_s), u"M10 20 L110 20");
    EXPECT_EQ(paths[0].attributes.value(u"stroke"_s), u"#00a0e0");
    EXPECT_EQ(paths[0].attributes.value(u"stroke-width"_s), u"2");
    // Qt counts dashes in pen widths: DashLine is 4 on and 2 off, which at width 2 gives 8 and 4.
    EXPECT_EQ(paths[0].attributes.value(u"stroke-dasharray"_s), u"8 4");
    EXPECT_EQ(paths[0].attributes.value(u"fill"_s), u"none");
    EXPECT_EQ(paths[1].attributes.value(u"fill"_s), u"#e00080");
    EXPECT_EQ(paths[1].attributes.value(u"stroke"_s), u"none");
    // The ellipse starts at its rightmost point, centre 50 plus radius 2.5, and goes on in Bézier
    // curves.
    EXPECT_TRUE(paths[1].attributes.value(u"d"_s).startsWith(u"M52.5 50 C")) << qPrintable(paths[1].attributes.value(u"d"_s));
    // A polyline is never filled, and a cosmetic pen draws one pixel wide.
    EXPECT_EQ(paths[2].attributes.value(u"d"_s), u"M0 0 L5 5 L10 0");
    EXPECT_EQ(paths[2].attributes.value(u"fill"_s), u"none");
    EXPECT_EQ(paths[2].attributes.value(u"stroke-width"_s), u"1");

    const QList<Element> texts = named(elements, u"text");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, u"a < b & c");
    // The translation comes first, so the rotation turns about (30, 80). A step of 1 along the
    // baseline lands at (30, 79): the text reads upwards.
    EXPECT_EQ(texts[0].attributes.value(u"transform"_s), u"matrix(0 -1 1 0 30 80)");
    // Text takes the pen's colour, so it is black although the brush is off.
    EXPECT_EQ(texts[0].attributes.value(u"fill"_s), u"#000000");
}

TEST_F(SvgPictureTest, ThePlotIsOneWellFormedDocument)
{
    CurvePoints points;
    points.curveType = CurveType::Invert;
    // The middle points are 0.40, 0.42, 0.44 and 0.46, which keeps the four curves apart.
    for (int channel = 0; channel < 4; ++channel)
        points.channels[channel] = {{0, 0}, {0.5, 0.4 + 0.02 * channel}, {1, 1}};
    points.kept = 3;
    points.total = 4;
    SvgPicture picture(QSize(640, 600), u"Press curves"_s);
    {
        QPainter painter(&picture);
        drawPressCurves(painter, QRectF(0, 0, 640, 600), points);
    }
    const QList<Element> elements = elementsOf(picture.svg());
    QStringList texts;
    for (const Element& text : named(elements, u"text"))
        texts.append(text.text);
    for (const QString& expected : {u"Invert mode, 3 of 4 patches kept"_s, u"Cyan"_s, u"Black"_s,
                                    u"Channel patch (%)"_s, u"Reference patch (%)"_s})
        EXPECT_TRUE(texts.contains(expected)) << qPrintable(expected);
}

}
}
