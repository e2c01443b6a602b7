/*
 * Checks the curve points that accompany the written press curves text, and their comparison with
 * another set of curves. buildPressCurvesText walks the lines of a curve file and returns the
 * text, while a CurvePointsCollector passed to it gathers the points on the same walk. The tests
 * hold these points against the numbers in the text, then against what curvePointsOf reads back
 * from the text alone. The last test fills CurvePoints by hand and lets compareWithCurvesInUse
 * decide whether the curves are the same.
 */
#include "conversion/conversion_road.h"
#include "conversion/curve_order.h"
#include "conversion/curve_points.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

const std::vector<QByteArray> workedExample = {
    "1\t0\t0\t0\t0\t0",
    "2\t25\t30.5\t28\t27.25\t31",
    "3\t90\t70\t95\t88.8\t100",
    "4\t100\t100\t100\t100\t100",
};

// The points gathered are exactly the pairs the file holds, channel by channel, in each mode.
TEST(CurvePoints, AreThePairsOfTheFileInEveryMode)
{
    const LineList lines = LineList::fromText(QString::fromLatin1(testing::curveFile(workedExample)));
    // The collector takes the same curve type as the build call, since its points are compared
    // with the text written in that mode. Of the four rows Reflect keeps three and lists one as
    // dropped; the other modes keep all four.
    for (int curveType : {CurveType::Standard, CurveType::Reflect, CurveType::Invert}) {
        testing::RecordingPresenter presenter;
        CurvePointsCollector collector(curveType);
        const std::optional<PressCurvesText> text = buildPressCurvesText(lines, curveType, u'.', presenter, &collector);
        ASSERT_TRUE(text);
        const CurvePoints& points = collector.points;
        EXPECT_EQ(points.curveType, curveType);
        EXPECT_EQ(points.total, 4);
        EXPECT_EQ(points.kept, curveType == CurveType::Reflect ? 3 : 4);
        EXPECT_EQ(points.dropped.size(), curveType == CurveType::Reflect ? 1 : 0);
        for (int channel = 0; channel < 4; ++channel) {
            // The first four items of a line come before the pairs, so mid(4) leaves x and y in
            // turn. Four points need eight items, with point i at 2 * i and 2 * i + 1; the size
            // check must come first, or the indexing could run past the end.
            const QStringList items = QString::fromUtf8(text->lines.at(channel)).split(u' ').mid(4);
            ASSERT_EQ(items.size(), 2 * points.channels[channel].size()) << curveType << " " << channel;
            for (qsizetype i = 0; i < points.channels[channel].size(); ++i) {
                const QPointF point = points.channels[channel].at(i);
                // 5e-7 is half a unit in the sixth decimal, enough for a value rounded to six
                // decimals in the text.
                EXPECT_NEAR(point.x(), items.at(2 * i).toDouble(), 5e-7) << curveType << " " << channel << " " << i;
                EXPECT_NEAR(point.y(), items.at(2 * i + 1).toDouble(), 5e-7) << curveType << " " << channel << " " << i;
            }
        }
    }
}

// What the window and the plot file draw: the points read back from the text are the walk's,
// whatever the separator and however the code page writes it; Reflect's are its written texts.
TEST(CurvePoints, ReadFromTheTextAreTheWalksPoints)
{
    const std::vector<QByteArray> rows = {
        "1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t1E20\t50\t50\t50\t50",
        "4\t-12.3456789\t1.5\t2.25\t3.125\t4.0625", "5\t90\t70\t95\t88.8\t100", "6\t100\t100\t100\t100\t100"};
    for (const QChar separator : {QChar(u'.'), QChar(u','), QChar(u'\u066B')}) {
        std::vector<QByteArray> withSeparator = rows;
        // The rows are written with a point and changed to the separator under test, which must
        // also be the one given to buildPressCurvesText. U+066B takes two bytes in UTF-8, so the
        // replacement works on byte strings, not on single characters.
        for (QByteArray& row : withSeparator)
            row.replace(".", QString(separator).toUtf8());
        const LineList lines = LineList::fromText(QString::fromUtf8(testing::curveFile(withSeparator)));
        for (int curveType : {CurveType::Standard, CurveType::Reflect, CurveType::Invert}) {
            testing::RecordingPresenter presenter;
            CurvePointsCollector collector(curveType);
            const std::optional<PressCurvesText> text =
                buildPressCurvesText(lines, curveType, separator, presenter, &collector);
            ASSERT_TRUE(text);
            // Imitates a code page that has no such separator and writes a question mark for it:
            // 0٫5 becomes 0?5. Reading back must give the same points from this copy as from the
            // untouched text.
            PressCurvesText unencodable = *text;
            for (QByteArray& line : unencodable.lines)
                line.replace(QString(separator).toUtf8(), "?");
            for (const PressCurvesText& written : {*text, unencodable}) {
                const CurvePoints points = curvePointsOf(written, curveType);
                const QString where = u"%1 %2"_s.arg(separator).arg(curveType);
                EXPECT_EQ(points.curveType, curveType);
                // curvePointsOf gets only the text and the curve type, so the total of six rows
                // has to be found from the text even in Reflect, where kept can be lower.
                EXPECT_EQ(points.total, 6) << qPrintable(where);
                EXPECT_EQ(points.kept, collector.points.kept) << qPrintable(where);
                for (int channel = 0; channel < 4; ++channel) {
                    // Drawn and measured along x, whatever order the walk wrote them in.
                    const QList<QPointF> walked = curveAlongX(collector.points.channels[channel]).points;
                    ASSERT_EQ(points.channels[channel].size(), walked.size()) << qPrintable(where);
                    for (qsizetype i = 0; i < walked.size(); ++i) {
                        const QPointF point = points.channels[channel].at(i);
                        // Reflect's points are read from rounded numbers, so they may differ from
                        // the walk's by half a unit in the sixth decimal. The other modes are held
                        // to QPointF's own comparison.
                        if (curveType == CurveType::Reflect) {
                            EXPECT_NEAR(point.x(), walked.at(i).x(), 5e-7) << qPrintable(where);
                            EXPECT_NEAR(point.y(), walked.at(i).y(), 5e-7) << qPrintable(where);
                        } else {
                            EXPECT_EQ(point, walked.at(i)) << qPrintable(where) << " " << channel << " " << i;
                        }
                    }
                }
            }
        }
    }
}

// A reference outside 0 to 1 is not filtered: Standard and Invert keep its point.
TEST(CurvePoints, AReferenceOutsideZeroToOneIsKept)
{
    // SAMPLE_NAME 150 gives the reference -0.5.
    const LineList lines = LineList::fromText(QString::fromLatin1(testing::curveFile({"1\t150\t0\t0\t0\t0"})));
    testing::RecordingPresenter presenter;
    CurvePointsCollector collector(CurveType::Invert);
    ASSERT_TRUE(buildPressCurvesText(lines, CurveType::Invert, u'.', presenter, &collector));
    // The reference is 1 - 150 / 100 = -0.5 and becomes y; the channel's 0 becomes x = 1 under
    // Invert. Comparing the whole list also shows that the point is there exactly once.
    EXPECT_EQ(collector.points.channels[3], QList<QPointF>{QPointF(1, -0.5)});
}

// "The same curves" only when every point is the same: a millionth apart is a change, however
// large the values (Qt's own comparison of points would call these the same).
TEST(CurvePoints, TheSameCurvesOnlyWhenEveryPointIs)
{
    struct Case {
        const char* name;
        QList<QPointF> inUse;
        bool same;
    };
    const QList<QPointF> curve = {{0, 1000000}, {0.5, 0.25}, {1, 1}};
    const Case cases[] = {
        {"the same points", curve, true},
        {"a millionth apart at a large value", {{0, 1000000.000001}, {0.5, 0.25}, {1, 1}}, false},
        {"a millionth apart", {{0, 1000000}, {0.5, 0.250001}, {1, 1}}, false},
        {"a point more", {{0, 1000000}, {0.5, 0.25}, {0.75, 0.75}, {1, 1}}, false},
    };
    for (const Case& row : cases) {
        CurvePoints points;
        PressCurves inUse;
        for (int channel = 0; channel < 4; ++channel) {
            points.channels[channel] = curve;
            // Only channel 2 gets the row's curve, so a difference must be found even when the
            // channels before and after it match.
            inUse[channel] = channel == 2 ? row.inUse : curve;
        }
        compareWithCurvesInUse(points, QStringLiteral("in use"), inUse);
        // The comparison stores its result in points.inUse, which has to be filled before
        // sameCurves can be read.
        ASSERT_TRUE(points.inUse.has_value()) << row.name;
        EXPECT_EQ(points.inUse->sameCurves, row.same) << row.name;
    }
}

}
}
