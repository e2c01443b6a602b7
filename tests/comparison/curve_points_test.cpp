#include "comparison/curve_order.h"
#include "comparison/curve_points.h"
#include "conversion/conversion.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// The points of the patches the walk keeps, as it stores them: (reference, channel), or
// (channel, reference) in Invert.
class WalkedPoints : public PatchObserver {
public:
    explicit WalkedPoints(CurveType curveType) : curveType(curveType) {}
    void patchVisited(int, const PatchValues& values, bool kept) override
    {
        if (!kept)
            return;
        for (int channel = 0; channel < 4; ++channel) {
            const double value = values.channels[channel];
            channels[channel].append(curveType == CurveType::Invert ? QPointF(value, values.reference)
                                                                     : QPointF(values.reference, value));
        }
    }
    CurveType curveType;
    QList<QPointF> channels[4];
};

// What the window and the plot file draw: the points read back from the text are the walk's own
// doubles, bit for bit, whatever the separator and however the code page writes it; Reflect's
// are its written six-decimal texts.
TEST(CurvePoints, ReadFromTheTextAreTheWalksPoints)
{
    const std::vector<QByteArray> rows = {
        "1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t1E20\t50\t50\t50\t50",
        "4\t12.3456789\t1.5\t2.25\t3.125\t4.0625", "5\t90\t70\t95\t88.8\t100", "6\t100\t100\t100\t100\t100",
        "7\t99.712300\t0.2877\t71.2123\t0.000001\t50.00001"};
    // A separator that is no word character, as the comma, splits a number in two: whole numbers
    // only with it. The Cyrillic letter is one the code page cannot hold.
    const std::vector<QByteArray> wholeNumbers = {rows[0], rows[2], rows[5]};
    const std::pair<QChar, std::vector<QByteArray>> separatorsAndRows[] = {
        {u'.', rows}, {u'\u0416', rows}, {u',', wholeNumbers}};
    for (const auto& [separator, separatorRows] : separatorsAndRows) {
        std::vector<QByteArray> withSeparator = separatorRows;
        for (QByteArray& row : withSeparator)
            row.replace(".", QString(separator).toUtf8());
        const LineList lines = LineList::fromText(QString::fromUtf8(testing::curveFile(withSeparator)));
        for (CurveType curveType : curveTypes) {
            testing::RecordingPresenter presenter;
            WalkedPoints walked(curveType);
            const std::optional<PressCurvesText> text = buildPressCurvesText(lines, curveType, separator, presenter, &walked);
            ASSERT_TRUE(text);
            PressCurvesText unencodable = *text;
            for (QByteArray& line : unencodable.lines)
                line.replace(QString(separator).toUtf8(), "?");
            for (const PressCurvesText& written : {*text, unencodable}) {
                const CurvePoints points = curvePointsOf(written, curveType);
                const QString where = u"%1 %2"_s.arg(separator).arg(curveTypeName(curveType));
                EXPECT_EQ(points.curveType, curveType);
                EXPECT_EQ(points.total, int(separatorRows.size())) << qPrintable(where);
                EXPECT_EQ(points.kept, walked.channels[0].size()) << qPrintable(where);
                for (int channel = 0; channel < 4; ++channel) {
                    // Drawn and measured along x, whatever order the walk wrote them in.
                    const QList<QPointF> along = curveAlongX(walked.channels[channel]).points;
                    ASSERT_EQ(points.channels[channel].size(), along.size()) << qPrintable(where);
                    for (qsizetype i = 0; i < along.size(); ++i) {
                        const QPointF point = points.channels[channel].at(i);
                        if (curveType == CurveType::Reflect) {
                            EXPECT_NEAR(point.x(), along.at(i).x(), 5e-7) << qPrintable(where);
                            EXPECT_NEAR(point.y(), along.at(i).y(), 5e-7) << qPrintable(where);
                        } else {
                            // Exactly: QPointF's own comparison would not see a last bit.
                            EXPECT_EQ(point.x(), along.at(i).x()) << qPrintable(where) << " " << channel << " " << i;
                            EXPECT_EQ(point.y(), along.at(i).y()) << qPrintable(where) << " " << channel << " " << i;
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
    const std::optional<PressCurvesText> text = buildPressCurvesText(lines, CurveType::Invert, u'.', presenter);
    ASSERT_TRUE(text);
    EXPECT_EQ(curvePointsOf(*text, CurveType::Invert).channels[3], QList<QPointF>{QPointF(1, -0.5)});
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
            inUse[channel] = channel == 2 ? row.inUse : curve;
        }
        compareWithCurvesInUse(points, QStringLiteral("in use"), inUse);
        ASSERT_TRUE(points.inUse.has_value()) << row.name;
        EXPECT_EQ(points.inUse->sameCurves, row.same) << row.name;
    }
}

}
}
