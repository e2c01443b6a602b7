/*
 * Checks the reader of press-curves files: the points it gives for files it takes, and the exact
 * sentence for those it refuses. Accepted bytes come from the program's own writer or from a short
 * text held here; refused ones are mostly small changes to that text, run through expectRefused.
 * Further tests read lines of half a megabyte, where the first fault in the file must be the one
 * reported, and a file on disk over the size limit. The description of the file is handed in
 * beside its content and becomes part of the error sentence.
 */
#include "comparison/press_curves_reader.h"
#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <tuple>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

using Points = QList<QPointF>;

// Three patches, the first of the file dropped in Reflect, as the three modes write them. Whole
// percentages, so that the file reads the same in every separator.
const std::vector<QByteArray> curveRows = {"1\t0\t10\t0\t0\t0", "2\t25\t30\t28\t27\t31",
                                           "3\t100\t100\t100\t100\t100"};

// Runs curveRows through the conversion and returns the bytes the program would write, so that the
// reader is tested against the real writer and not a copy of its format.
QByteArray writtenFile(CurveType curveType, QChar separator)
{
    const LineList lines = LineList::fromText(QString::fromLatin1(testing::curveFile(curveRows)));
    testing::RecordingPresenter presenter;
    const std::optional<PressCurvesText> text = buildPressCurvesText(lines, curveType, separator, presenter);
    // ASSERT_TRUE cannot stand in a function that returns a value, so the failure is only recorded
    // here and the next line must still guard against an empty text.
    EXPECT_TRUE(text);
    return text ? pressCurvesFileBytes(*text) : QByteArray();
}

// A line is the channel name, two fixed words, the point count and then two numbers for each
// point. The counts 2, 2, 1 and 0 cover a channel without points as well. The refusal tests edit
// this text by search and replace, so changing a number here can leave one of their patterns
// without a match.
const QByteArray twoPoints = "CYAN 1E+030 1E+030 2 0 0 1 1\r\n"
                             "MAGENTA 1E+030 1E+030 2 0 0.1 1 1\r\n"
                             "YELLOW 1E+030 1E+030 1 0.5 0.25\r\n"
                             "BLACK 1E+030 1E+030 0\r\n";
// The same four lines as points, in the order cyan, magenta, yellow, black. A count of 0 gives an
// empty list in its place, so the channels after it would not move up.
const PressCurves twoPointsCurves = {Points{{0, 0}, {1, 1}}, Points{{0, 0.1}, {1, 1}}, Points{{0.5, 0.25}}, Points{}};

// Supplies the words "The press-curves file to compare with, OLD.txt" that the expected sentences
// contain.
const QString toCompare = pressCurvesFileToCompare(u"OLD.txt"_s);

// A file the reader refuses, and the sentence it must say.
struct Refusal {
    const char* name;
    QByteArray bytes;
    // The complete message, compared for equality: a changed comma or word number fails the row.
    QString sentence;
};

// Reads each row and expects an Error with the row's sentence. A row that is accepted, or refused
// in other words, is recorded by name and the loop goes on, so one run shows every row that fails
// this way.
void expectRefused(std::initializer_list<Refusal> refusals)
{
    for (const Refusal& row : refusals) {
        try {
            readPressCurvesFile(row.bytes, toCompare);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), row.sentence) << row.name;
        }
    }
}

// Files the reader takes, from each of the writers it meets, whatever separator they were
// written with: every pair as the point (first, second), in the order of the file.
TEST(PressCurvesReader, ReadsEveryPairInFileOrder)
{
    // Each value is 1 minus the percentage: patch 25 with cyan 30 becomes (0.75, 0.7). The last
    // row, patch 100, comes first as (0, 0), because the written file runs from low x to high.
    const PressCurves standard = {Points{{0, 0}, {0.75, 0.7}, {1, 0.9}}, Points{{0, 0}, {0.75, 0.72}, {1, 1}},
                                  Points{{0, 0}, {0.75, 0.73}, {1, 1}}, Points{{0, 0}, {0.75, 0.69}, {1, 1}}};
    PressCurves invert;
    PressCurves reflect;
    // The other two modes are derived from Standard. Invert swaps the pair, so (0.75, 0.7) becomes
    // (0.7, 0.75); Reflect mirrors the value about x, so it becomes (0.75, 2 · 0.75 - 0.7) =
    // (0.75, 0.8). At x 1 cyan would be 1.1, which removes that point from the other three
    // channels too.
    for (int channel = 0; channel < 4; ++channel) {
        for (const QPointF& point : standard[channel]) {
            invert[channel].append({point.y(), point.x()});
            if (point.x() != 1) // cyan's 2 - 0.9 leaves the range: the whole patch is dropped
                reflect[channel].append({point.x(), 2 * point.x() - point.y()});
        }
    }
    // A copy, since replace changes the array it is called on.
    QByteArray lineFeeds = twoPoints;
    lineFeeds.replace("\r\n", "\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        PressCurves expected;
    };
    // The first ten rows differ in mode and separator, and the reader is not told either: it gets
    // bytes and a description. The remaining rows vary the fixed text in line ends, byte-order
    // mark and number spelling, and expect the same points each time.
    const Case cases[] = {
        {"Standard, point", writtenFile(CurveType::Standard, u'.'), standard},
        {"Reflect, point", writtenFile(CurveType::Reflect, u'.'), reflect},
        {"Invert, point", writtenFile(CurveType::Invert, u'.'), invert},
        {"Standard, comma", writtenFile(CurveType::Standard, u','), standard},
        {"Invert, semicolon", writtenFile(CurveType::Invert, u';'), invert},
        {"Reflect, x", writtenFile(CurveType::Reflect, u'x'), reflect},
        {"Standard, apostrophe", writtenFile(CurveType::Standard, u'\''), standard},
        {"Standard, euro sign", writtenFile(CurveType::Standard, u'\u20AC'), standard},
        {"the separator's byte in the code page", writtenFile(CurveType::Standard, u'\u00B7'), standard},
        {"a separator the code page cannot hold", writtenFile(CurveType::Standard, u'\u066B'), standard},
        {"counts of 2, 1 and 0", twoPoints, twoPointsCurves},
        {"LF line ends", lineFeeds, twoPointsCurves},
        {"no break after the last line", twoPoints.chopped(2), twoPointsCurves},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + twoPoints, twoPointsCurves},
        {"exponents", QByteArray(twoPoints).replace("0.1", "1E-1"), twoPointsCurves},
        {"long decimals and a sign", QByteArray(twoPoints).replace("0.1", "0.09999999999999999999").replace("0.5 ", "+0.5 "),
         twoPointsCurves},
    };
    for (const Case& row : cases) {
        const PressCurves read = readPressCurvesFile(row.bytes, toCompare);
        for (int channel = 0; channel < 4; ++channel) {
            // The sizes must agree before the points are compared, as the loop below indexes both
            // lists by the size of the one read.
            ASSERT_EQ(read[channel].size(), row.expected[channel].size()) << row.name << ", channel " << channel;
            for (qsizetype i = 0; i < read[channel].size(); ++i) {
                // A tolerance instead of equality, because the Reflect values are calculated in
                // doubles above and may differ in the last bit from the same number read from
                // text.
                EXPECT_NEAR(read[channel][i].x(), row.expected[channel][i].x(), 1e-12) << row.name << " " << channel;
                EXPECT_NEAR(read[channel][i].y(), row.expected[channel][i].y(), 1e-12) << row.name << " " << channel;
            }
        }
    }
    // Confirms that the bytes under test are what the row names claim. The literal is split after
    // \xB7 because a hex escape takes in as many hex digits as follow, and 75 would become part of
    // it.
    EXPECT_TRUE(writtenFile(CurveType::Standard, u'\u00B7').contains("0\xB7" "75")) << "the byte stands for the separator";
    // The pair is cyan's middle point in Invert, (0.7, 0.75).
    EXPECT_TRUE(writtenFile(CurveType::Invert, u';').contains("0;7 0;75")) << "the separator is the file's own";
}

// Each byte of an ASCII text as a UTF-16 code unit in the given byte order.
QByteArray inUtf16(const QByteArray& text, bool bigEndian)
{
    // Puts a zero byte before each character for big-endian and after it for little-endian: "C"
    // becomes 00 43 or 43 00. No byte-order mark is added, so a caller that wants one puts it in
    // front.
    QByteArray units;
    for (const char byte : text)
        units += bigEndian ? QByteArray(1, '\0') + byte : byte + QByteArray(1, '\0');
    return units;
}

// Anything else is refused with one sentence saying what is wrong and where.
TEST(PressCurvesReader, RefusesMalformedFilesWithOneSentence)
{
    const auto changed = [](const char* from, const char* to) { return QByteArray(twoPoints).replace(from, to); };
    // Words are counted from 1 with the channel name as the first, so the count is word 4 and the
    // first pair is words 5 and 6. The expected number of values is twice the count: 3 points want
    // 6 numbers where the line holds 4. In "channels swapped", BLACKX is a stopgap name that keeps
    // the second replacement from touching the line just renamed.
    expectRefused({
        {"empty", "", u"The press-curves file to compare with, OLD.txt, holds 0 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"a missing line", twoPoints.left(twoPoints.indexOf("BLACK")),
         u"The press-curves file to compare with, OLD.txt, holds 3 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"an extra line", twoPoints + "CYAN 1E+030 1E+030 0\r\n",
         u"The press-curves file to compare with, OLD.txt, holds 5 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"a blank line at the end", twoPoints + "\r\n",
         u"The press-curves file to compare with, OLD.txt, holds 5 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"one line", "CYAN 1E+030 1E+030 0",
         u"The press-curves file to compare with, OLD.txt, holds 1 line, not the 4 of cyan, magenta, yellow and black."_s},
        {"channels swapped", changed("YELLOW", "BLACKX").replace("BLACK ", "YELLOW ").replace("BLACKX", "BLACK"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, begins with \"BLACK\", not \"YELLOW\"."_s},
        {"a name in lower case", changed("CYAN", "cyan"),
         u"Line 1 of the press-curves file to compare with, OLD.txt, begins with \"cyan\", not \"CYAN\"."_s},
        {"an empty line", changed("BLACK 1E+030 1E+030 0", ""), u"Line 4 of the press-curves file to compare with, OLD.txt, is empty."_s},
        {"a fixed word changed", changed("MAGENTA 1E+030 1E+030", "MAGENTA 1E+030 1E+30"),
         u"Line 2 of the press-curves file to compare with, OLD.txt, has \"1E+30\" as word 3, not \"1E+030\"."_s},
        {"no count", changed("BLACK 1E+030 1E+030 0", "BLACK 1E+030 1E+030"),
         u"Line 4 of the press-curves file to compare with, OLD.txt, ends after word 3, before its point count."_s},
        {"a count that is no count", changed("YELLOW 1E+030 1E+030 1", "YELLOW 1E+030 1E+030 -1"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"-1\" as its point count, which is no count."_s},
        {"a count too high", changed("CYAN 1E+030 1E+030 2", "CYAN 1E+030 1E+030 3"),
         u"Line 1 of the press-curves file to compare with, OLD.txt, counts 3 points but holds 4 numbers after the count, not 6."_s},
        {"a count too low", changed("BLACK 1E+030 1E+030 0", "BLACK 1E+030 1E+030 0 0.5 0.5"),
         u"Line 4 of the press-curves file to compare with, OLD.txt, counts 0 points but holds 2 numbers after the count, not 0."_s},
        {"a count far beyond the line", changed("BLACK 1E+030 1E+030 0", "BLACK 1E+030 1E+030 999999999"),
         u"Line 4 of the press-curves file to compare with, OLD.txt, counts 999999999 points but holds 0 numbers after the count, not "
         u"1999999998."_s},
        {"a lone number", changed("0.5 0.25", "0.5 0.25 1"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, counts 1 points but holds 3 numbers after the count, not 2."_s},
        {"a word that is no number", changed("0.5 0.25", "0.5 0.2x5"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0.2x5\" as word 6, which is no number."_s},
        {"two separators", changed("0.5 0.25", "0.5 0,2.5"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0,2.5\" as word 6, which is no number."_s},
        {"a byte beyond ASCII", changed("0.5 0.25", "0.5 0\xE9"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0\u00E9\" as word 6, which is no number."_s},
        {"two blanks", changed("2 0 0", "2 0  0"),
         u"Line 1 of the press-curves file to compare with, OLD.txt, has an empty word 6 (two blanks in a row, or a blank at an end)."_s},
        {"a blank at the end", changed("0.25\r\n", "0.25 \r\n"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has an empty word 7 (two blanks in a row, or a blank at an end)."_s},
        {"a tab", changed("2 0 0.1", "2 0\t0.1"),
         u"Line 2 of the press-curves file to compare with, OLD.txt, has \"0<TAB>0.1\" as word 5, which is no number."_s},
        {"a lone CR", changed("0 0.1 1 1\r\n", "0 0.1 1 1\r\r\n"),
         u"Line 2 of the press-curves file to compare with, OLD.txt, has \"1<CR>\" as word 8, which is no number."_s},
        {"a NUL", QByteArray(twoPoints).replace("0.5 0.25", QByteArray("0.5 0\0.25", 9)),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0<NUL>.25\" as word 6, which is no number."_s},
        {"binary bytes", changed("YELLOW", "\x1B\x01"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, begins with \"<0x1B><0x01>\", not \"YELLOW\"."_s},
        {"a number beyond any double", changed("0.5 0.25", "0.5 1E400"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"1E400\" as word 6, a number too large for "
         u"any curve."_s},
        {"a second separator", changed("0.5 0.25", "0.5 0,25"),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0,25\" as word 6, which is no number."_s},
        {"a separator with no digits after it", changed("0.5 0.25", "0.5 0."),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0.\" as word 6, which is no number."_s},
        {"over the size limit", QByteArray(largestPressCurvesFile + 1, ' '),
         u"The press-curves file to compare with, OLD.txt, is larger than 256 MB, which no press-curves file comes near."_s},
        {"a curve file", testing::curveFile(curveRows),
         u"The press-curves file to compare with, OLD.txt, holds 10 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"UTF-16 with its mark", "\xFF\xFE" + inUtf16(twoPoints, false),
         u"The press-curves file to compare with, OLD.txt, is UTF-16 text, not the one-byte text of a press-curves file."_s},
        {"UTF-16, big-endian, without a mark", inUtf16(twoPoints, true),
         u"The press-curves file to compare with, OLD.txt, is UTF-16 text, not the one-byte text of a press-curves file."_s},
        {"lines ended by CR alone", changed("\r\n", "\r"),
         u"The press-curves file to compare with, OLD.txt, ends its lines with CR alone, not with CR LF or LF."_s},
    });
}

// A line of `pairs` equal pairs, as long as the lines of a file of many patches.
QByteArray longLine(const char* name, int pairs, const QByteArray& pair)
{
    // The count written here always matches the pairs added below, so a line is well formed unless
    // the pair itself is not.
    QByteArray line = QByteArray(name) + " 1E+030 1E+030 " + QByteArray::number(pairs);
    // Room for each pair and the blank before it, so that 60000 appends do not keep moving the
    // line.
    line.reserve(line.size() + pairs * (pair.size() + 1));
    // The blank goes before the pair, not after it: a blank at the end of a line would be refused
    // as an empty word.
    for (int k = 0; k < pairs; ++k)
        line += ' ' + pair;
    return line;
}

// Files of megabytes, whose lines are read side by side: they read as the same file read line
// after line, and a fault is said where it first stands in the file, even where a line alone
// would be well formed (its separator differs from an earlier line's).
TEST(PressCurvesReader, ReadsALargeFileAsItsLinesInTurn)
{
    // "0.25 0.5" and its blank take 9 bytes, so four lines of 60000 pairs come to about 2.16
    // million bytes, just over the 2097152 asserted below. With 58000 pairs the file would be too
    // small.
    constexpr int pairs = 60000;
    const char* const names[] = {"CYAN", "MAGENTA", "YELLOW", "BLACK"};
    // Builds a whole file from one repeated pair for each channel, which lets the lines differ in
    // their separator.
    const auto file = [&](const std::array<QByteArray, 4>& pair) {
        QByteArray bytes;
        for (int channel = 0; channel < 4; ++channel)
            bytes += longLine(names[channel], pairs, pair[channel]) + "\r\n";
        return bytes;
    };
    const QByteArray point = file({"0.25 0.5", "0.25 0.5", "0.25 0.5", "0.25 0.5"});
    ASSERT_GT(point.size(), 2 << 20);
    const PressCurves read = readPressCurvesFile(point, toCompare);
    for (int channel = 0; channel < 4; ++channel) {
        ASSERT_EQ(read[channel].size(), pairs) << channel;
        EXPECT_EQ(read[channel].count(QPointF(0.25, 0.5)), pairs) << channel;
    }
    const PressCurves commas = readPressCurvesFile(file({"1 0", "0,25 0,5", "1 0", "0,25 0,5"}), toCompare);
    EXPECT_EQ(commas[0].constLast(), QPointF(1, 0));
    EXPECT_EQ(commas[3].constLast(), QPointF(0.25, 0.5));

    // The file of points with words put in: {line, word, the word put there}, each counted from 1.
    const auto changed = [&](std::initializer_list<std::tuple<int, int, QByteArray>> changes) {
        // Splitting at LF leaves the CR on the last word of each line, and joining puts the file
        // together again. Replacing a last word therefore takes its CR away as well, and that line
        // then ends in LF alone, which the reader also takes.
        QList<QByteArray> lines = point.split('\n');
        for (const auto& [line, word, text] : changes) {
            QList<QByteArray> words = lines[line - 1].split(' ');
            words[word - 1] = text;
            lines[line - 1] = words.join(' ');
        }
        return lines.join('\n');
    };
    expectRefused({
        {"a point in line 1, a comma from line 3 on", file({"0.25 0.5", "1 1", "0,25 0,5", "0,25 0,5"}),
         u"Line 3 of the press-curves file to compare with, OLD.txt, has \"0,25\" as word 5, which is no number."_s},
        {"faults in lines 2 and 4", changed({{4, 4, "60001"}, {2, 228, "0x5"}}),
         u"Line 2 of the press-curves file to compare with, OLD.txt, has \"0x5\" as word 228, which is no number."_s},
        {"a fault at the end of line 1, another at the start of line 4",
         changed({{4, 1, "black"}, {1, 120004, "1E9999"}}),
         u"Line 1 of the press-curves file to compare with, OLD.txt, has \"1E9999\" as word 120004, a number too large "
         u"for any curve."_s},
    });
}

}
}

namespace orvanel {
namespace {

// Every path into the reader names its file, and a file over the limit is refused before it is read.
TEST(PressCurvesReader, NamesItsFileAndMeasuresItBeforeReading)
{
    QTemporaryDir folder;
    // The name on disk is plain (Windows allows no control character in one); the name the
    // sentence shows is the one given to it.
    QFile large(folder.filePath(u"huge"_s));
    // One byte over the limit, the smallest size refused. Resizing sets the length without the
    // test having to write 256 MB itself.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(largestPressCurvesFile + 1));
    // Closed before the reader opens the same path.
    large.close();
    const QString sentence = u" is larger than 256 MB, which no press-curves file comes near."_s;
    try {
        // Path and description are separate arguments: the file is found as "huge", while the
        // sentence speaks of the name given in the description, with its CR shown as <CR>.
        readPressCurvesFileNamed(large.fileName(), pressCurvesFileToCompare(u"huge\rname"_s));
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"The press-curves file to compare with, huge<CR>name,"_s + sentence);
    }
    try {
        // Another description, same reader: only the opening words of the sentence change. Empty
        // content is enough to bring a refusal about.
        readPressCurvesFile("", replacedPressCurvesFile(u"pressCurves"_s));
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"The replaced press-curves file, pressCurves, holds 0 lines, not the 4 of cyan, "
                                   u"magenta, yellow and black."_s);
    }
}

}
}
