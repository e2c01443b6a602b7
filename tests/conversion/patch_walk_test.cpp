/*
 * Drives the press-curves build from curve file text to the four channel lines, and one patch step
 * on its own. Percentages become 1 - p/100, the curve type decides how reference and channel are
 * paired, and a patch with a channel outside 0 to 1 vanishes from all four lines. Data lines are
 * visited from the bottom up, which fixes both the order of the output pairs and which error is
 * raised first. Input that is no curve file gives an empty result and messages to the presenter,
 * whereas a bad data line raises an error.
 */
#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "extended.h"
#include "patch_walk.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::RecordingPresenter;

LineList curveLines(const std::vector<QByteArray>& dataLines)
{
    return LineList::fromText(QString::fromLatin1(testing::curveFile(dataLines)));
}

// Returns the four channel lines joined by line feeds, or "refused" when the build gives no text.
// Errors pass through to the caller.
QString build(const LineList& lines, CurveType curveType, QChar separator = u'.')
{
    RecordingPresenter presenter;
    std::optional<PressCurvesText> text = buildPressCurvesText(lines, curveType, separator, presenter);
    if (!text)
        return u"refused"_s;
    // The separators used here are ASCII, so the file's bytes read as Latin-1 are the text shown.
    return QString::fromLatin1(text->lines.join('\n'));
}

// Turns a raised error into its message so that tables can compare plain text. A build that gives
// no text without raising also comes back as "no error".
QString buildError(const std::vector<QByteArray>& dataLines, CurveType curveType = CurveType::Standard,
                   QChar separator = u'.')
{
    try {
        build(curveLines(dataLines), curveType, separator);
    } catch (const Error& error) {
        return error.message();
    }
    return u"no error"_s;
}

const std::vector<QByteArray> workedExample = {
    "1\t0\t0\t0\t0\t0",
    "2\t25\t30.5\t28\t27.25\t31",
    "3\t90\t70\t95\t88.8\t100",
    "4\t100\t100\t100\t100\t100",
};

TEST(PatchWalk, WorkedExampleInEveryMode)
{
    struct Row {
        CurveType curveType;
        const char* lines;
    };
    const Row rows[] = {
        {CurveType::Standard,
         "CYAN 1E+030 1E+030 4 0 0 0.1 0.3 0.75 0.695 1 1\n"
         "MAGENTA 1E+030 1E+030 4 0 0 0.1 0.05 0.75 0.72 1 1\n"
         "YELLOW 1E+030 1E+030 4 0 0 0.1 0.112 0.75 0.7275 1 1\n"
         "BLACK 1E+030 1E+030 4 0 0 0.1 0 0.75 0.69 1 1"},
        {CurveType::Reflect,
         "CYAN 1E+030 1E+030 3 0 0 0.75 0.805 1 1\n"
         "MAGENTA 1E+030 1E+030 3 0 0 0.75 0.78 1 1\n"
         "YELLOW 1E+030 1E+030 3 0 0 0.75 0.7725 1 1\n"
         "BLACK 1E+030 1E+030 3 0 0 0.75 0.81 1 1"},
        {CurveType::Invert,
         "CYAN 1E+030 1E+030 4 0 0 0.3 0.1 0.695 0.75 1 1\n"
         "MAGENTA 1E+030 1E+030 4 0 0 0.05 0.1 0.72 0.75 1 1\n"
         "YELLOW 1E+030 1E+030 4 0 0 0.112 0.1 0.7275 0.75 1 1\n"
         "BLACK 1E+030 1E+030 4 0 0 0 0.1 0.69 0.75 1 1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(build(curveLines(workedExample), row.curveType), QString::fromLatin1(row.lines)) << qPrintable(curveTypeName(row.curveType));
}

// Reflect keeps or drops a patch on the double reference and the extended channel value.
TEST(PatchWalk, ReflectNearZero)
{
    struct Row {
        const char* name;
        QByteArray line;
        const char* cyanLine;
    };
    // The tiny differences come from mixing precisions. 0.35 as a double lies just below 0.35, so
    // twice that minus an extended 0.7 is slightly negative. With doubles throughout the result
    // would be exactly 0 and the patch would stay. The double 0.1 lies just above 0.1, so the
    // third row errs upward and is kept, with the remainder written as 0.
    const Row rows[] = {
        {"0.35 and 0.7: about -4.4e-17, dropped", "1\t65\t30\t30\t30\t30", "CYAN 1E+030 1E+030 0"},
        {"0.25 and 0.5: exactly 0, kept", "1\t75\t50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.25 0"},
        {"0.1 and 0.2: about +1.1e-17, kept", "1\t90\t80\t80\t80\t80", "CYAN 1E+030 1E+030 1 0.1 0"},
        {"reference -0.5 drops in Reflect", "1\t150\t0\t0\t0\t0", "CYAN 1E+030 1E+030 0"},
    };
    // Section 0 is the cyan line, enough to tell whether the patch was kept.
    for (const Row& row : rows)
        EXPECT_EQ(build(curveLines({row.line}), CurveType::Reflect).section(u'\n', 0, 0),
                  QString::fromLatin1(row.cyanLine)) << row.name;
}

TEST(PatchWalk, StandardAndInvertEdgeCases)
{
    struct Row {
        const char* name;
        QByteArray line;
        CurveType curveType;
        const char* cyanLine;
    };
    // Only channels are tested against 0 to 1, so a reference of 150 passes as -0.5. The test sees
    // the value after rounding to six decimals: 100.00004 has become 0 and stays, 100.00005 has
    // become -0.000001 and goes. Black 101 gives -0.01 and empties the cyan list too.
    const Row rows[] = {
        {"reference outside 0..1 is not tested", "1\t150\t0\t0\t0\t0", CurveType::Standard, "CYAN 1E+030 1E+030 1 -0.5 1"},
        {"invert puts the channel first", "1\t150\t0\t0\t0\t0", CurveType::Invert, "CYAN 1E+030 1E+030 1 1 -0.5"},
        {"100.00004 gives 0 and passes", "1\t0\t100.00004\t0\t0\t0", CurveType::Standard, "CYAN 1E+030 1E+030 1 1 0"},
        {"100.00005 is dropped", "1\t0\t100.00005\t0\t0\t0", CurveType::Standard, "CYAN 1E+030 1E+030 0"},
        {"a black value out of range drops the whole patch", "1\t0\t0\t0\t0\t101", CurveType::Standard, "CYAN 1E+030 1E+030 0"},
        {"general-form reference", "1\t1E22\t0\t0\t0\t0", CurveType::Standard, "CYAN 1E+030 1E+030 1 -1E20 1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(build(curveLines({row.line}), row.curveType).section(u'\n', 0, 0),
                  QString::fromLatin1(row.cyanLine)) << row.name;
}

// A line the word rules would read as a patch although it cannot be one is refused, with the
// line named; the other freedoms of the rules stay.
TEST(PatchWalk, RefusesDataLinesThatCannotBeAPatch)
{
    struct Row {
        const char* name;
        QByteArray line; // line 7 of the file
        QString outcome; // the error, or the cyan line
    };
    // Commas, semicolons, blanks, tabs and minus signs all separate words, so "45,50" counts as
    // two columns and "-4.05" would silently read as 4.05. That is why a minus sign touching a
    // number is refused, but one in the SampleID or standing apart is let through. The quoted line
    // shows tabs as <TAB> and is cut after 80 characters with a tab counted as one: 13 before the
    // x run, then 67 of it.
    const Row rows[] = {
        {"a decimal comma", "7\t45,50\t45,50\t47\t46\t52",
         "Line 7 of the curve file has 8 columns where its header names 6: \"7<TAB>45,50<TAB>45,50<TAB>47<TAB>46<TAB>52\". "
         "A decimal comma? It splits a number in two."},
        {"a seventh word", "1\t50\t50\t50\t50\t50\tjunk",
         "Line 7 of the curve file has 7 columns where its header names 6: \"1<TAB>50<TAB>50<TAB>50<TAB>50<TAB>50<TAB>junk\"."},
        {"a SampleID of two words", "P 1\t50\t50\t50\t50\t50",
         "Line 7 of the curve file has 7 columns where its header names 6: \"P 1<TAB>50<TAB>50<TAB>50<TAB>50<TAB>50\"."},
        {"a minus sign", "1\t50\t-4.05\t0\t0\t0",
         "Line 7 of the curve file holds a negative value, -4.05: \"1<TAB>50<TAB>-4.05<TAB>0<TAB>0<TAB>0\"."},
        {"a minus sign before the reference", "1\t-3\t0\t0\t0\t0",
         "Line 7 of the curve file holds a negative value, -3: \"1<TAB>-3<TAB>0<TAB>0<TAB>0<TAB>0\"."},
        {"a minus sign after a blank", "1 50 0 0 0 -0", "Line 7 of the curve file holds a negative value, -0: \"1 50 0 0 0 -0\"."},
        {"an exponent's minus sign", "1\t50\t1.2E-03\t0\t0",
         "Line 7 of the curve file holds 1.2E-03, which its minus sign splits in two: \"1<TAB>50<TAB>1.2E-03<TAB>0<TAB>0\"."},
        {"a line cut where it runs long", "1\t50\t0\t0\t0\t0\t" + QByteArray(100, 'x'),
         u"Line 7 of the curve file has 7 columns where its header names 6: \"1<TAB>50<TAB>0<TAB>0<TAB>0<TAB>0<TAB>"_s
             + QString(67, u'x') + u"\u2026\"."_s},
        {"tabs", "1\t50\t50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
        {"blanks and commas between columns", "1, 50,  50 ,50;50 50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
        {"a plus sign", "1\t+50\t+50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
        {"whole numbers and decimals", "1\t25\t30.5\t28\t27.25\t31", "CYAN 1E+030 1E+030 1 0.75 0.695"},
        {"a SampleID of one word", "P1\t50\t50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
        {"a minus sign in the SampleID", "-1\t50\t50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
        {"a minus sign standing apart", "1\t50\t- 50\t50\t50\t50", "CYAN 1E+030 1E+030 1 0.5 0.5"},
    };
    for (const Row& row : rows) {
        // The build runs a second time only when the first raised nothing, so each row can expect
        // either an error or a cyan line.
        const QString outcome = buildError({row.line});
        EXPECT_EQ(outcome == u"no error"_s ? build(curveLines({row.line}), CurveType::Standard).section(u'\n', 0, 0) : outcome,
                  row.outcome)
            << row.name;
    }
}

TEST(PatchWalk, FailuresNameTheFirstProblemInVisitingOrder)
{
    struct Row {
        const char* name;
        std::vector<QByteArray> lines;
        const char* error;
    };
    // Within a line, words 1 to 5 are read as numbers first; the column count and minus signs are
    // checked only after that. So "x" is reported although its line also has 8 columns, and a
    // missing sixth word wins over "-50". Between lines the lower one comes first, even when the
    // upper one is bad too. 1E400 is readable in extended precision but fails when it is narrowed
    // to a double.
    const Row rows[] = {
        {"five words", {"1\t0\t0\t0\t0"}, "List index out of bounds (5)"},
        {"blank line", {""}, "List index out of bounds (1)"},
        {"no number before a missing word", {"1\tx"}, "'x' is not a valid floating point value"},
        {"word 1 to 5 in order", {"1\t0\t0\t1.2.3\tbad\t0"}, "'1.2.3' is not a valid floating point value"},
        {"bottom line first", {"1\tfirst\t0\t0\t0\t0", "2\tsecond\t0\t0\t0\t0"}, "'second' is not a valid floating point value"},
        {"a word that is no number before extra columns", {"1\t50\t4,5\tx\t0\t0\t0"}, "'x' is not a valid floating point value"},
        {"a missing word before a minus sign", {"1\t-50\t0\t0\t0"}, "List index out of bounds (5)"},
        {"extra columns below a word that is no number", {"1\tbad\t0\t0\t0\t0", "2\t5,5\t0\t0\t0\t0"},
         "Line 8 of the curve file has 7 columns where its header names 6: \"2<TAB>5,5<TAB>0<TAB>0<TAB>0<TAB>0\". A decimal comma? "
         "It splits a number in two."},
        {"too large for a double", {"1\t1E400\t0\t0\t0\t0"}, "Floating point overflow"},
        {"channel too large for a double", {"1\t0\t1E400\t0\t0\t0"}, "Floating point overflow"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(buildError(row.lines), QString::fromLatin1(row.error)) << row.name;
}

TEST(PatchWalk, WithoutAStartMarkerTheWalkReachesTheHeader)
{
    // There is no BEGIN_DATA line to stop at, so after the one valid patch the upward walk goes on
    // into the header. An underscore separates words too, which makes word 1 of that line SAMPLE
    // rather than SAMPLE_NAME.
    const LineList lines = LineList::fromText(
        u"Curve3\nSampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\n1\t0\t0\t0\t0\t0\nEND_DATA"_s);
    try {
        build(lines, CurveType::Standard);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"'SAMPLE' is not a valid floating point value"_s);
    }
}

TEST(PatchWalk, CommaSeparator)
{
    // The separator governs how a word is read as a number, so a point makes the word invalid
    // here.
    EXPECT_EQ(buildError({"1\t25\t30.5\t0\t0\t0"}, CurveType::Standard, u','),
              u"'30.5' is not a valid floating point value"_s);
    // Whole percentages keep decimals out of the input, leaving the comma to show up only in the
    // written values.
    EXPECT_EQ(build(curveLines({"1\t25\t50\t0\t0\t100"}), CurveType::Standard, u',').section(u'\n', 0, 0),
              u"CYAN 1E+030 1E+030 1 0,75 0,5"_s);
}

// The pointers refer into the caller's lists, which must outlive every use of the result.
std::array<ChannelList*, 4> channelsOf(ChannelLists& lists)
{
    return {&lists[0], &lists[1], &lists[2], &lists[3]};
}

// The one patch step, given a caller's texts: the reference keeps its text, each channel is
// written anew from its double, and a dropped patch changes no list.
TEST(BuildWasatchPressCurvesTStrings, WritesTheChannelsAnewOrDropsThePatch)
{
    struct Row {
        const char* name;
        CurveType curveType;
        const char16_t* texts[5]; // reference, cyan, magenta, yellow, black
        const char* cyanLine;     // after a header with count 1
        int returned;             // given 7
    };
    // The texts are already values from 0 to 1, not percentages. "0.50" keeps its trailing zero as
    // the reference, while the channel "0.7000001" is rewritten as 0.7. In the last row 2 * 0.35 -
    // 0.7 falls just below 0, as in the near-zero test above.
    const Row rows[] = {
        {"written anew", CurveType::Standard, {u"0.50", u"0.7000001", u"1", u"0", u".25"}, "CYAN 1E+030 1E+030 1 0.50 0.7", 7},
        {"invert puts the channel first", CurveType::Invert, {u"0.5", u"0.25", u"0", u"0", u"0"}, "CYAN 1E+030 1E+030 1 0.25 0.5", 7},
        {"reflect mirrors", CurveType::Reflect, {u"0.25", u"0.5", u"0.5", u"0.5", u"0.5"}, "CYAN 1E+030 1E+030 1 0.25 0", 7},
        {"black above 1 drops it", CurveType::Standard, {u"0.5", u"0.5", u"0.5", u"0.5", u"1.000001"}, "CYAN 1E+030 1E+030 1", 6},
        {"reflect below 0 drops it", CurveType::Reflect, {u"0.35", u"0.7", u"0.7", u"0.7", u"0.7"}, "CYAN 1E+030 1E+030 1", 6},
    };
    for (const Row& row : rows) {
        ChannelLists lists;
        // The header needs its count before any patch is added. The step leaves that count alone,
        // so a dropped patch still shows the 1 set here.
        for (ChannelList& list : lists)
            list.setHeader(1);
        const PatchTexts<CallersValueText> texts = {{row.texts[0]}, {row.texts[1]}, {row.texts[2]}, {row.texts[3]},
                                                    {row.texts[4]}};
        // The 7 is the caller's count of patches: it comes back unchanged when the patch is kept
        // and as 6 when it is dropped.
        const int returned = buildWasatchPressCurvesTStrings<Extended>(row.curveType, 7, texts, channelsOf(lists), u'.',
                                                                       NoObserver());
        EXPECT_EQ(returned, row.returned) << row.name;
        EXPECT_EQ(listToLine(lists[0]), QByteArray(row.cyanLine)) << row.name;
    }
    ChannelLists lists;
    // A text that overflows a double raises an error here too; it is not treated as a dropped
    // patch.
    const PatchTexts<CallersValueText> tooLarge = {{u"0"}, {u"1E400"}, {u"0"}, {u"0"}, {u"0"}};
    EXPECT_THROW(buildWasatchPressCurvesTStrings<Extended>(CurveType::Standard, 1, tooLarge, channelsOf(lists), u'.',
                                                           NoObserver()),
                 ConversionError);
}

TEST(PatchWalk, ARefusedRecheckShowsTheInputErrorTwice)
{
    RecordingPresenter presenter;
    const LineList notACurve = LineList::fromText(u"no curve here\nsecond line"_s);
    // The refusal arrives as an empty optional, not as an exception, and this single call leaves
    // both messages in the presenter.
    EXPECT_FALSE(buildPressCurvesText(notACurve, CurveType::Standard, u'.', presenter));
    EXPECT_EQ(presenter.shown, std::vector<UserMessage>(2, UserMessage::InputError));
}

}
}
