// What the plot draws of a curve: every point of a plain one, and of a dense one no more than its
// pixels can show, however many patches it has.
#include "base/error.h"
#include "comparison/change_texts.h"
#include "gui_application.h"
#include "plot/press_curves_plot.h"
#include "plot/svg_picture.h"
#include "svg_elements.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

class PressCurvesPlotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

QList<Element> drawnElements(const CurvePoints& points, QSizeF size = QSizeF(640, 600))
{
    SvgPicture picture(size.toSize(), u"plot"_s);
    {
        QPainter painter(&picture);
        drawPressCurves(painter, QRectF(QPointF(0, 0), size), points);
    }
    return elementsOf(picture.svg());
}

QStringList textsOf(const QList<Element>& elements)
{
    QStringList texts;
    for (const Element& text : named(elements, u"text"))
        texts.append(text.text);
    return texts;
}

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

// A curve whose x goes back in its file is not monotonic: the caption says which, where and at
// how many points; two files of the same curves say so in words.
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
    EXPECT_TRUE(texts.contains(
        u"Magenta in use is not monotonic: it turns back at 1 point between the 40 % and 60 % patches."_s));
    EXPECT_TRUE(texts.join(u' ').contains(u"Magenta 10 % less ink at the 40 % patch"_s));
}


// Where the drawing puts a text: its box on the page, turned as the text is.
QRectF textBox(const Element& text)
{
    QFont font(text.attributes.value(u"font-family"_s));
    font.setPixelSize(qRound(text.attributes.value(u"font-size"_s).toDouble()));
    const QFontMetricsF metrics(font);
    const QPointF at(text.attributes.value(u"x"_s).toDouble(), text.attributes.value(u"y"_s).toDouble());
    const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text.text), metrics.height());
    const QString turn = text.attributes.value(u"transform"_s); // "matrix(a b c d e f)" or none
    if (!turn.startsWith(u"matrix("_s) || !turn.endsWith(u')'))
        return box;
    const QStringList matrix = turn.sliced(7).chopped(1).split(u' ');
    if (matrix.size() != 6)
        return box;
    const QTransform transform(matrix[0].toDouble(), matrix[1].toDouble(), matrix[2].toDouble(), matrix[3].toDouble(),
                               matrix[4].toDouble(), matrix[5].toDouble());
    return transform.mapRect(box);
}

// Both axes in patch percent, 0 % at the bottom left, each named for what it holds in the mode.
TEST_F(PressCurvesPlotTest, TheAxesReadPatchPercentNamedForTheMode)
{
    struct Row {
        CurveType curveType;
        QString x;
        QString y;
    };
    const Row rows[] = {
        {CurveType::Standard, u"Reference patch (%)"_s, u"Channel patch (%)"_s},
        {CurveType::Reflect, u"Reference patch (%)"_s, u"Channel reflected, 2 × reference − channel (%)"_s},
        {CurveType::Invert, u"Channel patch (%)"_s, u"Reference patch (%)"_s},
    };
    for (const Row& row : rows) {
        CurvePoints points;
        points.curveType = row.curveType;
        points.channels[0] = {{0, 0}, {1, 1}};
        SvgPicture picture(QSize(640, 600), u"plot"_s);
        PlotFrame frame;
        {
            QPainter painter(&picture);
            frame = drawPressCurves(painter, QRectF(0, 0, 640, 600), points);
        }
        QHash<QString, QPointF> below; // the x axis's labels and title
        QHash<QString, QPointF> left;  // the y axis's labels
        QStringList turned;            // the y axis's title
        for (const Element& text : named(elementsOf(picture.svg()), u"text")) {
            const QPointF at(text.attributes.value(u"x"_s).toDouble(), text.attributes.value(u"y"_s).toDouble());
            if (text.attributes.contains(u"transform"_s))
                turned.append(text.text);
            else if (textBox(text).right() <= frame.plot.left())
                left.insert(text.text, at);
            else if (at.y() > frame.plot.bottom())
                below.insert(text.text, at);
        }
        EXPECT_TRUE(below.contains(row.x)) << qPrintable(curveTypeName(row.curveType));
        EXPECT_EQ(turned, QStringList{row.y}) << qPrintable(curveTypeName(row.curveType));
        EXPECT_LT(below.value(u"0"_s).x(), below.value(u"100"_s).x()) << qPrintable(curveTypeName(row.curveType));
        EXPECT_GT(left.value(u"0"_s).y(), left.value(u"100"_s).y()) << qPrintable(curveTypeName(row.curveType));
    }
}

// Curves in use whose points all fall within one pixel, alone or squeezed by a far value, are
// still drawn: ringed where they lie.
TEST_F(PressCurvesPlotTest, ACurveInUseWithinOnePixelIsDrawn)
{
    struct Row {
        const char* name;
        QList<QPointF> cyanInUse;
        QList<QPointF> black;
    };
    const Row rows[] = {
        {"points a millionth apart", {{0.5, 0.5}, {0.500001, 0.5}}, {{0, 0}, {1, 1}}},
        {"one point", {{0.3, 0.6}}, {{0, 0}, {1, 1}}},
        {"squeezed by a far value", {{0, 0}, {0.5, 0.45}, {1, 1}}, {{0, 0}, {1, 1e13}}},
    };
    for (const Row& row : rows) {
        CurvePoints points;
        points.channels[3] = row.black;
        compareWithCurvesInUse(points, u"inUse"_s, PressCurves{row.cyanInUse, {}, {}, {}});
        int cyanStrokes = 0; // the legend's line aside
        for (const Element& path : named(drawnElements(points), u"path")) {
            if (path.attributes.value(u"stroke"_s) == u"#00a0e0" && path.attributes.value(u"fill"_s) == u"none")
                ++cyanStrokes;
        }
        EXPECT_EQ(cyanStrokes, 2) << row.name;
    }
}

// Noisy curves, new and in use, a comparison and a long name: every line of text stays on the
// picture, in the SVG's texts and in the pixels of an image with space around the drawing.
TEST_F(PressCurvesPlotTest, NoTextLeavesThePicture)
{
    CurvePoints points;
    points.curveType = CurveType::Invert;
    PressCurves inUse;
    for (int channel = 0; channel < 4; ++channel) {
        for (int patch = 0; patch <= 200; ++patch) {
            const double reference = patch / 200.0;
            const double noise = (patch * (channel + 7) % 5 - 2) * 0.004;
            points.channels[channel].append({reference + noise, reference});
            inUse[channel].append({reference - noise, reference});
        }
    }
    points.kept = points.total = 201;
    compareWithCurvesInUse(points, u"pressCurves-of-the-press-in-the-back-room-before-the-winter-calibration"_s, inUse);
    for (int channel = 0; channel < 4; ++channel)
        points.stepsBack[channel] = points.inUse->stepsBack[channel] = {80, 0.01, 0.99};
    for (const QSize size : {QSize(640, 600), QSize(420, 460), QSize(1200, 500), QSize(300, 800)}) {
        const QList<Element> elements = drawnElements(points, size);
        const QStringList texts = textsOf(elements);
        // Where the captions leave the plot too little space, they are cut, and say so.
        EXPECT_TRUE(texts.join(u' ').contains(u"Black in use is not monotonic"_s)
                    || std::any_of(texts.begin(), texts.end(), [](const QString& text) { return text.endsWith(u"…"_s); }))
            << size.width();
        const QRectF page(QPointF(0, 0), QSizeF(size));
        for (const Element& text : named(elements, u"text"))
            EXPECT_TRUE(page.adjusted(-0.5, -0.5, 0.5, 0.5).contains(textBox(text)))
                << size.width() << "x" << size.height() << ": " << qPrintable(text.text);

        const int margin = 40;
        QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            drawPressCurves(painter, QRectF(QPointF(margin, margin), QSizeF(size)), points);
        }
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inArea = x >= margin && y >= margin && x < margin + size.width() && y < margin + size.height();
                outside += !inArea && image.pixel(x, y) != QColor(Qt::magenta).rgb();
            }
        }
        EXPECT_EQ(outside, 0) << size.width() << "x" << size.height();
    }
}

// libpng takes no image over a million pixels wide: an image it refuses is an error, never an
// empty picture saved as if it were one.
TEST_F(PressCurvesPlotTest, AnImageThePngEncoderRefusesIsAnError)
{
    QImage narrow(1'000'000, 1, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    EXPECT_TRUE(pngBytes(narrow).startsWith("\x89PNG"));
    QImage tooWide(1'000'001, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::white);
    EXPECT_THROW(static_cast<void>(pngBytes(tooWide)), Error);
}

}
}
