// What the plot draws of a curve: every point of a plain one, and of a dense one no more than its
// pixels can show, however many patches it has.
#include "conversion/change_texts.h"
#include "gui_application.h"
#include "plot/press_curves_plot.h"
#include "plot/svg_picture.h"
#include "svg_elements.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

class PressCurvesPlotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

struct Drawn {
    QList<int> linePoints; // of each stroke in the colour, the legend's included
    int markers = 0;
};

// The strokes and markers of the cyan curve in the plot's SVG.
Drawn cyanDrawn(const QList<QPointF>& cyan)
{
    CurvePoints points;
    points.channels[0] = cyan;
    points.kept = points.total = int(cyan.size());
    SvgPicture picture(QSize(640, 600), u"plot"_s);
    {
        QPainter painter(&picture);
        drawPressCurves(painter, QRectF(0, 0, 640, 600), points);
    }
    Drawn drawn;
    for (const Element& path : named(elementsOf(picture.svg()), u"path")) {
        const QString fill = path.attributes.value(u"fill"_s);
        const QString data = path.attributes.value(u"d"_s);
        if (fill == u"#00a0e0")
            ++drawn.markers;
        else if (fill == u"none" && path.attributes.value(u"stroke"_s) == u"#00a0e0")
            drawn.linePoints.append(int(data.count(u'M') + data.count(u'L')));
    }
    return drawn;
}

TEST_F(PressCurvesPlotTest, APlainCurveIsOneLineThroughAMarkerAtEveryPoint)
{
    QList<QPointF> curve;
    for (int i = 0; i < 100; ++i)
        curve.append({i / 99.0, std::pow(i / 99.0, 1.5)});
    const Drawn drawn = cyanDrawn(curve);
    EXPECT_EQ(drawn.linePoints, (QList<int>{100, 2})) << "the curve, then the legend's line";
    EXPECT_EQ(drawn.markers, 100);
}

TEST_F(PressCurvesPlotTest, ACurveGoingBackOverItselfIsDrawnOnce)
{
    QList<QPointF> curve;
    for (int i = 0; i < 1000; ++i)
        curve.append(i % 2 ? QPointF(0.8, 0.8) : QPointF(0.2, 0.3));
    const Drawn drawn = cyanDrawn(curve);
    EXPECT_EQ(drawn.linePoints, (QList<int>{2, 2}));
    EXPECT_EQ(drawn.markers, 2);
}

// A hundred thousand patches zigzagging across a band: before, every one was stroked and
// marked, and the window took seconds for each paint.
TEST_F(PressCurvesPlotTest, ADenseCurveDrawsNoMoreThanItsPixelsShow)
{
    QList<QPointF> curve;
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i)
        curve.append({double(i) / count, i % 2 ? 0.6 : 0.4 + 0.05 * (i % 7) / 7});
    const Drawn drawn = cyanDrawn(curve);
    int points = 0;
    for (int linePoints : drawn.linePoints)
        points += linePoints;
    // The plot is about 500 pixels wide: a few pieces and markers per column at most.
    EXPECT_LT(points, 5000);
    EXPECT_LT(drawn.markers, 2000);
    EXPECT_GT(drawn.markers, 100) << "the band is still drawn";
}

// The curves in use are drawn beneath the new ones, dashed; the changes stand under the caption,
// two channels a line where one line is too wide, and say how they are measured.
TEST_F(PressCurvesPlotTest, TheCurvesInUseAreDrawnDashedBeneathWithTheChanges)
{
    CurvePoints points;
    PressCurves inUse;
    for (int channel = 0; channel < 4; ++channel) {
        points.channels[channel] = {{0, 0}, {0.5, 0.5 - 0.01 * channel}, {1, 1}};
        inUse[channel] = {{0, 0}, {1, 1}};
    }
    points.kept = points.total = 3;
    compareWithCurvesInUse(points, u"OLD.txt"_s, inUse);
    for (const double width : {1200.0, 640.0}) {
        SvgPicture picture(QSize(int(width), 600), u"plot"_s);
        {
            QPainter painter(&picture);
            drawPressCurves(painter, QRectF(0, 0, width, 600), points);
        }
        const QList<Element> elements = elementsOf(picture.svg());
        QStringList strokes; // of the cyan curve and the legend, in drawing order
        QStringList texts;
        for (const Element& element : elements) {
            if (element.name == u"path" && element.attributes.value(u"stroke"_s) == u"#00a0e0"
                && element.attributes.value(u"fill"_s) == u"none")
                strokes.append(element.attributes.contains(u"stroke-dasharray"_s) ? u"dashed"_s : u"solid"_s);
            if (element.name == u"text")
                texts.append(element.text);
        }
        // The curve in use, the new one, the legend's line and no mark: cyan did not change.
        EXPECT_EQ(strokes, QStringList({u"dashed"_s, u"solid"_s, u"solid"_s})) << width;
        EXPECT_TRUE(texts.contains(changeMeasuredText()));
        const QStringList figures = {u"Cyan unchanged, Magenta 1 % more ink at the 50 % patch, Yellow 2 % more ink "
                                     u"at the 50 % patch, Black 3 % more ink at the 50 % patch"_s};
        const QStringList twoLines = {u"Cyan unchanged, Magenta 1 % more ink at the 50 % patch,"_s,
                                      u"Yellow 2 % more ink at the 50 % patch, Black 3 % more ink at the 50 % patch"_s};
        for (const QString& line : width > 900 ? figures : twoLines)
            EXPECT_TRUE(texts.contains(line)) << width << " " << qPrintable(line);
        EXPECT_TRUE(texts.contains(u"new"_s) && texts.contains(u"in use: OLD.txt"_s)) << width;
    }
}

// A curve whose x goes back in its file is drawn as it is measured, in order of x, and the
// caption says which and at how many points; two files of the same curves say so in words.
TEST_F(PressCurvesPlotTest, TheCaptionSaysWhatWasMeasured)
{
    const auto captionTexts = [](const CurvePoints& points) {
        SvgPicture picture(QSize(640, 600), u"plot"_s);
        {
            QPainter painter(&picture);
            drawPressCurves(painter, QRectF(0, 0, 640, 600), points);
        }
        QStringList texts;
        for (const Element& element : elementsOf(picture.svg()))
            if (element.name == u"text")
                texts.append(element.text);
        return texts;
    };
    CurvePoints points;
    PressCurves inUse;
    for (int channel = 0; channel < 4; ++channel) {
        points.channels[channel] = {{0, 0}, {1, 1}};
        inUse[channel] = {{0, 0}, {1, 1}};
    }
    compareWithCurvesInUse(points, u"same"_s, inUse);
    EXPECT_TRUE(captionTexts(points).contains(u"same holds the same curves as the new ones."_s));

    inUse[1] = {{0, 0}, {0.6, 0.5}, {0.4, 0.45}, {1, 1}};
    compareWithCurvesInUse(points, u"zigzag"_s, inUse);
    const QStringList texts = captionTexts(points);
    EXPECT_TRUE(texts.contains(u"x goes back in Magenta in use (1 point): drawn and measured in order of x."_s));
    EXPECT_TRUE(texts.join(u' ').contains(u"Magenta 10 % less ink at the 40 % patch"_s));
}

}
}
