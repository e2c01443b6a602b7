/*
 * Checks the exact bytes the press-curves text becomes, and that writing it to disk replaces an
 * older file. Data lines pass through buildFrom, which wraps them into a curve file and builds the
 * text; the byte tests compare pressCurvesFileBytes with literals, while the fixture writes the
 * text into a temporary folder and reads it back.
 */
#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "conversion/press_curves_file.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::RecordingPresenter;

PressCurvesText buildFrom(const std::vector<QByteArray>& dataLines, CurveType curveType = CurveType::Standard,
                          QChar separator = u'.')
{
    RecordingPresenter presenter;
    // The result is dereferenced unchecked, so the data lines must be ones that build
    // successfully.
    return *buildPressCurvesText(LineList::fromText(QString::fromLatin1(testing::curveFile(dataLines))),
                                 curveType, separator, presenter);
}

// The last line comes out first, each value as 1 - v/100: reference 50 and cyan 45 give the pair
// "0.5 0.55", then the zeros give "1 1".
const std::vector<QByteArray> twoPatches = {"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"};

TEST(PressCurvesFileBytes, TwoPatchExampleIs146Bytes)
{
    const QByteArray bytes = pressCurvesFileBytes(buildFrom(twoPatches));
    EXPECT_EQ(bytes, QByteArray("CYAN 1E+030 1E+030 2 0.5 0.55 1 1\r\n"
                                "MAGENTA 1E+030 1E+030 2 0.5 0.53 1 1\r\n"
                                "YELLOW 1E+030 1E+030 2 0.5 0.54 1 1\r\n"
                                "BLACK 1E+030 1E+030 2 0.5 0.48 1 1\r\n"));
    EXPECT_EQ(bytes.size(), 146);
    EXPECT_TRUE(pressCurvesFileBytes(buildFrom(twoPatches, CurveType::Invert))
                    .startsWith("CYAN 1E+030 1E+030 2 0.55 0.5 1 1\r\n"));
}

TEST(PressCurvesFileBytes, EveryPatchDroppedIs94Bytes)
{
    // One channel above 100 drops the patch from all four curves: cyan 200 in the first, black 101
    // in the second.
    const QByteArray bytes = pressCurvesFileBytes(buildFrom({"1\t0\t200\t0\t0\t0", "2\t0\t0\t0\t0\t101"}));
    EXPECT_EQ(bytes, QByteArray("CYAN 1E+030 1E+030 0\r\nMAGENTA 1E+030 1E+030 0\r\n"
                                "YELLOW 1E+030 1E+030 0\r\nBLACK 1E+030 1E+030 0\r\n"));
    EXPECT_EQ(bytes.size(), 94);
}

TEST(PressCurvesFileBytes, CountsOfTenAndMoreAndDroppedPatches)
{
    std::vector<QByteArray> lines;
    // Black 150 drops the first two of 23 patches, so even the cyan line counts 21.
    for (int i = 0; i < 23; ++i)
        lines.push_back(QByteArray::number(i) + "\t50\t50\t50\t50\t" + (i < 2 ? "150" : "50"));
    const QByteArray bytes = pressCurvesFileBytes(buildFrom(lines));
    EXPECT_TRUE(bytes.startsWith("CYAN 1E+030 1E+030 21 0.5 0.5 0.5")) << bytes.left(40).constData();
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_EQ(bytes.count('\n'), 4);
}

TEST(PressCurvesFileBytes, ASeparatorOutsideTheCodePageIsAQuestionMarkInTheFile)
{
    PressCurvesText text = buildFrom({"1\t25\t50\t0\t0\t0"}, CurveType::Standard, QChar(0x066B));
    EXPECT_TRUE(pressCurvesFileBytes(text).startsWith("CYAN 1E+030 1E+030 1 0?75 0?5\r\n"));
    PressCurvesText euro = buildFrom({"1\t25\t50\t0\t0\t0"}, CurveType::Standard, QChar(0x20AC));
    // The literal is split because a hex escape would otherwise swallow the digits after \x80.
    EXPECT_TRUE(pressCurvesFileBytes(euro).startsWith("CYAN 1E+030 1E+030 1 0\x80" "75 0\x80" "5\r\n"));
}

class WritePressCurvesFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    PressCurvesText text = buildFrom(twoPatches);

    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // show.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    QString writeError(const QString& name)
    {
        try {
            // A save that leaves files behind also counts as a failure here, so "no error" means
            // neither an exception nor leftovers.
            if (const QString leftFiles = writePressCurvesFile(name, text); !leftFiles.isEmpty())
                return u"saved, leaving: "_s + leftFiles;
        } catch (const Error& error) {
            return error.message();
        }
        return u"no error"_s;
    }
};

TEST_F(WritePressCurvesFile, WritesUnderExactlyTheGivenNameReplacingAnyOlderFile)
{
    // The older file is longer than the 146 new bytes, so an overwrite without truncation would
    // leave a tail of x.
    testing::writeFile(folder, u"pressCurves"_s, QByteArray(1000, 'x'));
    EXPECT_EQ(writeError(path(u"pressCurves"_s)), u"no error"_s);
    EXPECT_EQ(testing::readFile(path(u"pressCurves"_s)), pressCurvesFileBytes(text));
    EXPECT_EQ(folderEntries(), QStringList{u"pressCurves"_s});
}

}
}
