/*
 * Checks how a curve file's bytes become lines and how those lines are recognised and counted.
 * loadCGATSFile turns a file on disk into a LineList, while the patch tests build their LineList
 * straight from text, so they need no file. findNumberOfPatches then looks for the title, the
 * column header and the data markers, and returns the number of lines between the markers. A
 * result of 0 comes with a message through the presenter, so each counting row gets a fresh
 * RecordingPresenter.
 */
#include "conversion/conversion_error.h"
#include "curve_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::RecordingPresenter;

int countPatches(const QString& text, RecordingPresenter& presenter)
{
    return findNumberOfPatches(LineList::fromText(text), presenter);
}

// Line 0, the header, then filler lines so that the markers land on the given indexes.
QString fileWithMarkers(int startIndex, int endIndex, int lineCount = 40)
{
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines.append(QStringLiteral("%1\t50\t50\t50\t50\t50").arg(i));
    lines[0] = u"Curve3"_s;
    lines[1] = QString::fromUtf16(columnHeaderLine);
    // A negative index leaves that marker out. Indexes 0 and 1 would overwrite the title or the
    // header, and the file would then be refused for another reason than its markers.
    if (startIndex >= 0)
        lines[startIndex] = u"BEGIN_DATA"_s;
    if (endIndex >= 0)
        lines[endIndex] = u"END_DATA"_s;
    return lines.join(u'\n');
}

TEST(FindNumberOfPatches, MarkerOutcomes)
{
    struct Row {
        const char* name;
        int start;
        int end;
        int patches;
    };
    // The count is end - start - 1: markers at 10 and 32 give 21. A missing start behaves like
    // index -1, so an end at 9 gives 9 - (-1) - 1 = 9, title and header included. An end above the
    // start gives 0, not a negative count.
    const Row rows[] = {
        {"start at 10, end at 32", 10, 32, 21},
        {"end right after start", 10, 11, 0},
        {"end above start", 20, 10, 0},
        {"no start, end at 9: every line above counts", -1, 9, 9},
        {"start, no end", 10, -1, 0},
        {"neither marker", -1, -1, 0},
    };
    for (const Row& row : rows) {
        RecordingPresenter presenter;
        EXPECT_EQ(countPatches(fileWithMarkers(row.start, row.end), presenter), row.patches) << row.name;
        const std::vector<UserMessage> expected =
            row.patches > 0 ? std::vector<UserMessage>{} : std::vector<UserMessage>{UserMessage::InputError};
        EXPECT_EQ(presenter.shown, expected) << row.name;
    }
}

TEST(FindNumberOfPatches, Recognition)
{
    const QString header = QString::fromUtf16(columnHeaderLine);
    const QString block = u"\nBEGIN_DATA\n1\t0\t0\t0\t0\t0\nEND_DATA"_s;
    struct Row {
        const char* name;
        QString text;
        int patches;
    };
    const Row rows[] = {
        {"accepted", u"Curve3\n"_s + header + block, 1},
        {"Curves in line 0", u"Curves\n"_s + header + block, 1},
        {"curve in small letters", u"curve3\n"_s + header + block, 0},
        {"CURVE in capitals", u"CURVE3\n"_s + header + block, 0},
        {"header in small letters", u"Curve\n"_s + header.toLower() + block, 1},
        {"header with blanks for tabs", u"Curve\n"_s + QString(header).replace(u'\t', u' ') + block, 0},
        {"header with a trailing blank", u"Curve\n"_s + header + u" "_s + block, 0},
        {"header only at index 0", header + u" Curve"_s + block, 0},
        {"markers in small letters", u"Curve\n"_s + header + u"\nbegin_data\n1\t0\t0\t0\t0\t0\nend_data"_s, 1},
        {"end marker with a trailing blank is none", u"Curve\n"_s + header + u"\nBEGIN_DATA\n1\nEND_DATA \n"_s, 0},
        {"format markers are no data markers",
         u"Curve\n"_s + header + u"\nBEGIN_DATA_FORMAT\nEND_DATA_FORMAT\n1"_s, 0},
        {"two tables: first start to first end",
         u"Curve\n"_s + header + u"\nBEGIN_DATA\n1\n2\nEND_DATA\nBEGIN_DATA\n3\nEND_DATA"_s, 2},
        {"blank lines count as data lines", u"Curve\n"_s + header + u"\nBEGIN_DATA\n\n\nEND_DATA"_s, 2},
    };
    for (const Row& row : rows) {
        RecordingPresenter presenter;
        EXPECT_EQ(countPatches(row.text, presenter), row.patches) << row.name;
        EXPECT_EQ(presenter.shown.size(), row.patches > 0 ? 0u : 1u) << row.name;
    }
}

TEST(FindNumberOfPatches, AnEmptyListRaisesTheIndexErrorForZero)
{
    RecordingPresenter presenter;
    try {
        // An empty list is reported by an exception instead of a message, which is why the
        // presenter must stay empty here. FAIL is reached only if nothing was thrown.
        findNumberOfPatches(LineList(), presenter);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"List index out of bounds (0)"_s);
    }
    EXPECT_TRUE(presenter.shown.empty());
}

class LoadCGATSFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    RecordingPresenter presenter;
};

TEST_F(LoadCGATSFile, ReadsTheLinesOfEachEncoding)
{
    const QString expected = u"Curve3\nSampleID"_s;
    // The UTF-16 forms pass their length because a plain C string would end at the first NUL: a
    // 2-byte mark and 15 characters of 2 bytes make 32. The literals are split before "3" so that
    // it does not join the octal escape \0, and before "Curve3" so that C is not read as a hex
    // digit. The expected text also shows that a final line break adds no line.
    const QByteArray forms[] = {
        QByteArray("Curve3\r\nSampleID"),
        QByteArray("\xEF\xBB\xBF" "Curve3\rSampleID\r\n"),
        QByteArray("\xFF\xFE" "C\0u\0r\0v\0e\0" "3\0\n\0S\0a\0m\0p\0l\0e\0I\0D\0", 32),
        QByteArray("\xFE\xFF\0C\0u\0r\0v\0e\0" "3\0\n\0S\0a\0m\0p\0l\0e\0I\0D", 32),
    };
    for (const QByteArray& bytes : forms) {
        const std::optional<LineList> lines = loadCGATSFile(testing::writeFile(folder, u"curve"_s, bytes), presenter);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->joined(u'\n'), expected) << bytes.toHex().constData();
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(LoadCGATSFile, UnmarkedUtf16StopsAtItsFirstNul)
{
    // Without a byte order mark the bytes are not taken as UTF-16. Little-endian has its first NUL
    // after "C", which leaves one line; big-endian starts with the NUL, which leaves none.
    const QByteArray littleEndian("C\0u\0r\0v\0e\0", 10);
    const std::optional<LineList> lines = loadCGATSFile(testing::writeFile(folder, u"le"_s, littleEndian), presenter);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->count(), 1);
    EXPECT_EQ(lines->at(0), u"C");
    const QByteArray bigEndian("\0C\0u", 4);
    EXPECT_TRUE(loadCGATSFile(testing::writeFile(folder, u"be"_s, bigEndian), presenter)->isEmpty());
}

}
}
