/*
 * Runs the converter as a process of its own and checks its exit status, what it writes to its
 * standard streams and the files it leaves. Status 0 is success, 1 a failure to read, convert or
 * write, 2 a usage error and 3 an input refused as no curve file. The fixtures supply a fresh
 * folder with a small curve file and a larger worked example; most tests then run a table of
 * command lines through convert(). Rows of a table share that folder, so a test that asks whether
 * a file was written removes it before the run.
 */
#include "base/settings.h"
#include "base/visible_text.h"
#include "conversion/decimal_separator.h"
#include "converter_run.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <vector>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// A run that must fail: its exit status and all it says on stderr (any text, when none is given).
struct FailingRun {
    // Goes into the message of a failed check; the loops use EXPECT, so the remaining rows still
    // run after one has failed.
    const char* name;
    QStringList arguments;
    int status;
    QString err;
};

// GoogleTest makes a new fixture object for each test, so no test sees another's files, and the
// folder goes when the object does.
class Converter : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of input and output below use it, and members
    // are initialised in the order they are declared.
    QTemporaryDir folder;
    // The columns are a number, the patch's nominal percentage, then cyan, magenta, yellow and
    // black. The 50 % patch has a different value for each ink, so a mix-up of two inks would
    // change the file.
    QString input = testing::writeFile(folder, u"curve.txt"_s,
                                       testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    // Just a path: nothing exists there until a test writes it or a conversion succeeds.
    QString output = folder.filePath(u"pressCurves"_s);
};

// The cyan line is compared in full; for the other inks, the count of line ends and the size of
// the file have to do.
TEST_F(Converter, WritesTheFileInEachModeAndPrintsNothing)
{
    struct Row {
        const char* mode;
        QByteArray cyanLine;
    };
    // The file holds shares counted down from full ink: patch 50 becomes 1 - 0.50 = 0.5 and its
    // cyan of 45 becomes 1 - 0.45 = 0.55. Reflect first mirrors the 45 about 50 to 55, which gives
    // 0.45. Invert swaps the pair to 0.55 0.5. The patch at 0 gives the closing 1 1, and the 2
    // before the pairs is their count.
    const Row rows[] = {
        {"standard", "CYAN 1E+030 1E+030 2 0.5 0.55 1 1\r\n"},
        {"reflect", "CYAN 1E+030 1E+030 2 0.5 0.45 1 1\r\n"},
        {"invert", "CYAN 1E+030 1E+030 2 0.55 0.5 1 1\r\n"},
    };
    for (const Row& row : rows) {
        const ConverterRun run = convert({u"--mode"_s, QString::fromLatin1(row.mode), input, output});
        EXPECT_EQ(run.status, 0) << row.mode;
        EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty()) << run.err.constData();
        const QByteArray bytes = testing::readFile(output);
        EXPECT_TRUE(bytes.startsWith(row.cyanLine)) << bytes.constData();
        // One line for each of the four inks, the last one ended too.
        EXPECT_EQ(bytes.count("\r\n"), 4);
    }
    EXPECT_EQ(convert({input, output}).status, 0); // standard by default
    // Each line has 31 bytes besides the ink's name, its line end included, and the four names
    // have 4 + 7 + 6 + 5 = 22: 4 x 31 + 22 = 146.
    EXPECT_EQ(testing::readFile(output).size(), 146);
}

TEST_F(Converter, DecimalSeparatorAndVerbose)
{
    // The curve file holds whole numbers only, so it reads the same with any separator, and the
    // comma shows in the output alone.
    const ConverterRun run = convert({u"--decimal-separator"_s, u","_s, u"--verbose"_s, input, output});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(testing::readFile(output).startsWith("CYAN 1E+030 1E+030 2 0,5 0,55 1 1\r\n"));
    EXPECT_TRUE(run.out.isEmpty());
    // The single line is the count of patches; a dropped patch would add a line of its own.
    EXPECT_EQ(run.err.count('\n'), 1);
    // The Arabic separator takes two bytes in UTF-8 and must still arrive as one character,
    // although convert() runs the program with LC_ALL set to C.
    for (const QString& separator : {u";"_s, u"\u066b"_s}) {
        EXPECT_EQ(convert({u"--decimal-separator"_s, separator, input, output}).status, 0) << qPrintable(separator);
    }
}

TEST_F(Converter, FailuresLeaveTheOutputAlone)
{
    // Known bytes in the output's place show a file cut short or emptied as well as one replaced.
    const QByteArray before("an older press-curves file");
    testing::writeFile(folder, u"pressCurves"_s, before);
    const QString notACurve = testing::writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    const QString badNumber = testing::writeFile(folder, u"bad.txt"_s, testing::curveFile({"1\t0\t0\t1.2.3\t0\t0"}));
    const QString decimalComma =
        testing::writeFile(folder, u"comma.txt"_s, testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t45,5\t45\t47\t46\t52"}));
    // The file is not created, and the row that names it relies on that.
    const QString missing = folder.filePath(u"missing.txt"_s);
    // The address comes from the settings, so that a change there needs none here.
    const QString contact = u"Contact "_s + QString::fromUtf16(supportEmailAddress) + u" for assistance\n"_s;
    // The refusal alone has neither the program's name before it nor status 1 or 2. The two rows
    // with bad.txt differ in one point: when the separator is given on the command line, the
    // advice to give one is left out.
    const FailingRun rows[] = {
        {"refused", {notACurve, output}, 3,
         u"G7 CGATS (input) file error.\nPress the Help Button or\n"_s + contact},
        {"missing input", {missing, output}, 1,
         u"orvanel-convert: "_s + testing::readWholeFileError(missing) + u".\n"_s},
        {"no number", {badNumber, output}, 1,
         u"orvanel-convert: '1.2.3' is not a valid floating point value.\n"
         u"orvanel-convert: the decimal separator in use is '.', the locale's; give another with "
         u"--decimal-separator\n"_s},
        {"no number with the separator given", {u"--decimal-separator"_s, u"."_s, badNumber, output}, 1,
         u"orvanel-convert: '1.2.3' is not a valid floating point value.\n"_s},
        {"a decimal comma, with the comma given", {u"--decimal-separator"_s, u","_s, u"--verbose"_s, decimalComma, output}, 1,
         u"orvanel-convert: Line 8 of the curve file has 7 columns where its header names 6: "
         u"\"2<TAB>45,5<TAB>45<TAB>47<TAB>46<TAB>52\". A decimal comma? It splits a number in two.\n"_s},
        // The usage errors themselves are the parser's test's; here, how one ends the process.
        {"usage error", {u"--fast"_s, input, output}, 2,
         u"orvanel-convert: Unknown option 'fast'.\nTry 'orvanel-convert --help'.\n"_s},
    };
    for (const FailingRun& row : rows) {
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_EQ(QString::fromUtf8(run.err), row.err) << row.name;
        EXPECT_TRUE(run.out.isEmpty()) << row.name;
        EXPECT_EQ(testing::readFile(output), before) << row.name;
    }
    // The five are curve.txt, pressCurves, notes.txt, bad.txt and comma.txt. Hidden files are
    // counted too, so a temporary file left behind by a failed run would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// However OUTPUT names the curve file, the curve stays as it was and nothing else is written.
TEST_F(Converter, TheCurveFileAsOutputIsRefused)
{
    // Kept from before the first run, so damage done under one name also fails the checks for the
    // names after it.
    const QByteArray curve = testing::readFile(input);
    for (const testing::NameOfAFile& name : testing::namesOfOneFile(input)) {
        // Listed inside the loop, after namesOfOneFile has run, so that any further names it made
        // in the folder are already counted.
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // A plot is asked for as well, so that the comparison of the folder also shows that the
        // refusal comes before the plot is drawn.
        const ConverterRun run = convert({u"--plot"_s, folder.filePath(u"curves.svg"_s), input, name.path});
        EXPECT_EQ(run.status, 1) << name.way;
        // The message gives OUTPUT as it was typed and the curve file by its own name, so the user
        // can see which two names meet.
        EXPECT_EQ(QString::fromUtf8(run.err), u"orvanel-convert: Cannot write the press-curves file \""_s + name.path
                                                   + u"\": it is the curve file being converted, \""_s + input
                                                   + u"\".\n"_s)
            << name.way;
        EXPECT_TRUE(run.out.isEmpty()) << name.way;
        EXPECT_EQ(testing::readFile(input), curve) << name.way;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before) << name.way;
    }
}

// A curve file given on standard input, as "orvanel-convert - pressCurves < curve.txt" gives it, is
// not overwritten either: not as OUTPUT, not as the plot.
TEST_F(Converter, TheCurveFileOnStandardInputIsNeitherOutputNorPlot)
{
    const QByteArray curve = testing::readFile(input);
    // A copy of the curve under a name ending in .svg: with any suffix but .svg or .png, --plot
    // would already be a usage error and the run would not get as far as this check.
    const QString plot = testing::writeFile(folder, u"curve.svg"_s, curve);
    struct Row {
        const char* name;
        // The file that the child process gets as its standard input, and the one that must be
        // unchanged afterwards.
        QString readFrom;
        QStringList arguments;
        QString err;
    };
    // Neither text can give the curve file's name, as "-" is all that the command line says of it.
    // The program has to recognise the file from the open stream.
    const Row rows[] = {
        {"as output", input, {u"-"_s, input},
         u"Cannot write the press-curves file \"%1\": it is the curve file being converted, read from standard "
         u"input."_s.arg(input)},
        {"as plot", plot, {u"--plot"_s, plot, u"-"_s, output},
         u"Cannot write the plot \"%1\": it is the curve file being converted, read from standard input."_s.arg(plot)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // Passed as a file, not as bytes: bytes would reach the program through a pipe, which has
        // no link to the file they came from, and there would be nothing to recognise.
        const ConverterRun run = convert(row.arguments, {}, {}, row.readFrom);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(QString::fromUtf8(run.err), u"orvanel-convert: "_s + row.err + u'\n');
        EXPECT_EQ(testing::readFile(row.readFrom), curve);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
    // Another file on standard input converts as ever.
    EXPECT_EQ(convert({u"-"_s, output}, {}, {}, input).status, 0);
    // Checks that the refusal depends on which file is on standard input, not on standard input
    // being a file.
    EXPECT_TRUE(testing::readFile(output).startsWith("CYAN"));
}

// "-" stands for standard input and output; standard output gets the whole file or nothing.
TEST_F(Converter, StandardInputAndOutput)
{
    // A conversion from file to file gives the bytes that the three ways below must match. Reflect
    // is used rather than the default, so a mode lost on the way would show.
    ASSERT_EQ(convert({u"--mode"_s, u"reflect"_s, input, output}).status, 0);
    const QByteArray written = testing::readFile(output);
    const QByteArray curve = testing::readFile(input);
    struct Row {
        const char* name;
        QStringList files;
        QByteArray standardInput;
        bool toStandardOutput;
    };
    const Row rows[] = {
        {"input from standard input", {u"-"_s, output}, curve, false},
        {"output to standard output", {input, u"-"_s}, {}, true},
        {"both", {u"-"_s, u"-"_s}, curve, true},
    };
    for (const Row& row : rows) {
        // The run above, and the first row, leave a file here. Without its removal, a run that
        // wrote nothing could pass on the older bytes.
        QFile::remove(output);
        // Where the row has no bytes for standard input, convert() closes it at once, and the
        // program reads the named file instead.
        const ConverterRun run = convert(QStringList{u"--mode"_s, u"reflect"_s} + row.files, {}, row.standardInput);
        EXPECT_EQ(run.status, 0) << row.name << ": " << run.err.constData();
        // Compared byte for byte, so the line ends count: a standard output in Windows' text mode
        // would turn each "\r\n" into "\r\r\n".
        EXPECT_EQ(row.toStandardOutput ? run.out : testing::readFile(output), written) << row.name;
        EXPECT_EQ(QFile::exists(output), !row.toStandardOutput) << row.name;
        EXPECT_TRUE(run.err.isEmpty()) << row.name;
    }

    // The bad word is in a patch, after a header that is in order, so the input is recognised as a
    // curve file and fails later than the refused one.
    const QString badNumber = testing::writeFile(folder, u"bad.txt"_s, testing::curveFile({"1\t0\t0\t1.2.3\t0\t0"}));
    // Text that is no curve file ends with 3, an empty input with 1: nothing read counts as a
    // failure to read, not as a refusal.
    const struct {
        const char* name;
        QStringList files;
        QByteArray standardInput;
        int status;
    } failures[] = {
        {"input refused", {u"-"_s, u"-"_s}, "no curve here\r\n", 3},
        {"empty input", {u"-"_s, u"-"_s}, {}, 1},
        {"a word that is no number", {badNumber, u"-"_s}, {}, 1},
    };
    for (const auto& failure : failures) {
        const ConverterRun run = convert(failure.files, {}, failure.standardInput);
        EXPECT_EQ(run.status, failure.status) << failure.name;
        // A program that wrote each line as soon as it had it could leave part of a file in a
        // pipe, where it cannot be taken back. Hence nothing may be written until the conversion
        // has succeeded.
        EXPECT_TRUE(run.out.isEmpty()) << failure.name << ": " << run.out.constData();
        EXPECT_FALSE(run.err.isEmpty()) << failure.name;
    }
}

#ifndef Q_OS_WIN
// Standard output that takes no bytes (a full disk) fails the conversion, whether the file's
// bytes fit the stream's buffer or not.
TEST_F(Converter, AStandardOutputThatTakesNothingIsAWriteError)
{
    // With the small curve the 146 bytes can wait in the stream's buffer, and the failure shows
    // only when that is flushed; with this one a write fails along the way. The program has to
    // check both.
    std::vector<QByteArray> manyPatches;
    for (int i = 0; i < 20000; ++i)
        manyPatches.push_back("1\t50\t45\t47\t46\t52");
    const QString large = testing::writeFile(folder, u"large.txt"_s, testing::curveFile(manyPatches));
    for (const QString& curve : {input, large}) {
        // Started directly, because convert() collects standard output and has no way to send it
        // to a file.
        QProcess process;
        // Linux lets this device be opened like a file and fails each write to it with "no space
        // left", so the fault lies in the writing and not in the opening.
        process.setStandardOutputFile(u"/dev/full"_s);
        process.start(QStringLiteral(ORVANEL_CONVERT_PATH), {curve, u"-"_s});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << qPrintable(curve);
        EXPECT_EQ(process.readAllStandardError(), "orvanel-convert: Stream write error.\n") << qPrintable(curve);
    }
}
#endif

// A decimal comma from the locale meets a file written with points: the error says which
// separator was used and how to choose another; a separator given needs no such line.
TEST_F(Converter, SeparatorOfTheLocaleIsNamedWhenANumberFails)
{
#ifdef Q_OS_WIN
    // Windows takes the separator from the user's settings, not from a child's environment: the
    // test needs a user locale with a decimal comma.
    if (defaultDecimalSeparator() != u',')
        GTEST_SKIP() << "the user's locale has no decimal comma";
#endif
    // The number is valid with a point, so the separator alone decides whether this file converts.
    const QString points = testing::writeFile(folder, u"points.txt"_s, testing::curveFile({"1\t30.5\t0\t0\t0\t0"}));
    // The variable given here replaces the LC_ALL of C that convert() sets first.
    const ConverterRun run = convert({points, output}, {{u"LC_ALL"_s, u"de_DE.UTF-8"_s}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"orvanel-convert: '30.5' is not a valid floating point value.\n"
              u"orvanel-convert: the decimal separator in use is ',', the locale's; give another with "
              u"--decimal-separator\n"_s);
    // The same file and locale with the point given: the option wins over the locale, which is
    // what the advice in the message promises.
    EXPECT_EQ(convert({u"--decimal-separator"_s, u"."_s, points, output}, {{u"LC_ALL"_s, u"de_DE.UTF-8"_s}}).status, 0);
}

// The base class is built first, so its folder exists when the member below writes into it. Tests
// of this fixture therefore find worked.txt in the folder beside curve.txt.
class ConverterReports : public Converter {
protected:
    // In the third patch cyan is 20 below the nominal 90, which matters in reflect mode only:
    // standard and invert keep all four patches. The other inks of that patch stay in range when
    // mirrored.
    QString workedExample = testing::writeFile(
        folder, u"worked.txt"_s,
        testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t90\t70\t95\t88.8\t100",
                            "4\t100\t100\t100\t100\t100"}));
};

TEST_F(ConverterReports, VerboseListsTheDroppedPatchAndTheCounts)
{
    const ConverterRun run = convert({u"--mode"_s, u"reflect"_s, u"--verbose"_s, workedExample, output});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"orvanel-convert: line 9: 3 90 70 95 88.8 100: at the 90 % patch, Cyan mirrored to 110 % is 10 % above 100 %\n"
              u"orvanel-convert: kept 3 of 4 patches\n"_s);
}

// Neither report may touch the press-curves file; each plot is a file a viewer can open.
TEST_F(ConverterReports, PlotAndVerboseLeaveTheFileByteForByte)
{
    // Two suffixes, one of them in capitals, take the run through both kinds of picture.
    const QString svg = folder.filePath(u"curves.svg"_s);
    const QString png = folder.filePath(u"curves.PNG"_s);
    for (const QString& mode : {u"standard"_s, u"reflect"_s, u"invert"_s}) {
        ASSERT_EQ(convert({u"--mode"_s, mode, workedExample, output}).status, 0);
        // Taken anew for each mode, from a run without any report, as the modes write different
        // files.
        const QByteArray plain = testing::readFile(output);
        const QStringList extras[] = {{u"--verbose"_s}, {u"--plot"_s, svg}, {u"--plot"_s, png, u"--verbose"_s}};
        for (const QStringList& extra : extras) {
            // Otherwise the plain file of the run before would still be there and the comparison
            // would pass even if this run wrote nothing.
            QFile::remove(output);
            const ConverterRun run = convert(extra + QStringList{u"--mode"_s, mode, workedExample, output});
            EXPECT_EQ(run.status, 0) << qPrintable(extra.join(u' ')) << run.err.constData();
            EXPECT_EQ(testing::readFile(output), plain) << qPrintable(mode + u' ' + extra.join(u' '));
        }
    }
    // The loops are over, so these are the pictures of the last mode, invert; that is why the
    // caption looked for below is that of invert with all four patches.
    const QByteArray svgBytes = testing::readFile(svg);
    for (const char* colour : {"#00a0e0", "#e00080", "#e8c800", "#000000"})
        EXPECT_TRUE(svgBytes.contains(colour)) << colour;
    EXPECT_TRUE(svgBytes.contains("Invert mode, 4 of 4 patches kept"));
    // These are the first bytes of the signature that every PNG file begins with, so the capital
    // suffix did lead to a PNG.
    EXPECT_TRUE(testing::readFile(png).startsWith("\x89PNG\r\n"));
    EXPECT_GT(testing::readFile(png).size(), 2000);
}

// The two rows show the order of the work: the input is judged first, then the press-curves file
// is saved, then the plot. So a plot that fails leaves a finished output behind, and the status is
// still 1.
TEST_F(ConverterReports, PlotFailures)
{
    const QString notACurve = testing::writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    const QString plot = folder.filePath(u"curves.png"_s);
    // The folder in this path does not exist, so the name passes the check of its suffix and fails
    // only when the file is to be made.
    const QString unwritable = folder.filePath(u"no folder/curves.png"_s);
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        bool outputWritten;
        const char* errorPart;
    };
    const Row rows[] = {
        {"refused input", {u"--plot"_s, plot, notACurve, output}, 3, false, "G7 CGATS (input) file error."},
        {"plot not writable", {u"--plot"_s, unwritable, input, output}, 1, true, "Cannot write the plot"},
    };
    for (const Row& row : rows) {
        QFile::remove(output);
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_TRUE(run.err.contains(row.errorPart)) << row.name << ": " << run.err.constData();
        // The search heeds case and takes in the dot, so "pressCurves" does not count; a match can
        // only be the plot's name. A second one would mean that the system's reason repeats the
        // path the message already gives.
        EXPECT_LE(run.err.count("curves."), 1) << row.name << ", the plot named more than once: " << run.err.constData();
        EXPECT_EQ(QFile::exists(output), row.outputWritten) << row.name;
        // In the second row the plot goes to another path, so this one stays empty in both.
        EXPECT_FALSE(QFile::exists(plot)) << row.name;
    }
}

// A plot named as a file the run reads or writes, by the same name or another, is refused before
// anything is written.
TEST_F(ConverterReports, APlotInThePlaceOfAFileOfTheRunIsRefused)
{
    // The copy has a suffix that --plot accepts, so the run gets past the usage errors to the
    // comparison of files.
    const QString curve = testing::writeFile(folder, u"curve.png"_s, testing::readFile(input));
    const QString inUse = folder.filePath(u"in use.svg"_s);
    // Made by a real conversion, so that it can be read as curves to compare with. The name ending
    // in .svg then makes it a possible plot, and the clash is the one thing wrong with that row.
    ASSERT_EQ(convert({input, inUse}).status, 0);
    const QString newOutput = folder.filePath(u"new.png"_s);
    const QString linkToCurve = folder.filePath(u"hard link.png"_s);
    // Both names lead to the same file although the paths have nothing in common beyond the
    // folder, so comparing paths would miss it.
    std::filesystem::create_hard_link(curve.toStdU16String(), linkToCurve.toStdU16String());
    // The last three columns fill the message: the plot as given, the part that the other file has
    // in the run, and that file's name.
    struct Row {
        const char* name;
        QStringList arguments;
        QString plot;
        QString what;
        QString named;
    };
    // The new press-curves file does not exist yet, so there is no file to identify: that clash
    // has to be found from the names alone.
    const Row rows[] = {
        {"the curve file", {u"--plot"_s, curve, curve, output}, curve, u"curve file being converted"_s, curve},
        {"the curve file through a hard link", {u"--plot"_s, linkToCurve, curve, output}, linkToCurve,
         u"curve file being converted"_s, curve},
        {"a new press-curves file", {u"--plot"_s, newOutput, input, newOutput}, newOutput,
         u"press-curves file being written"_s, newOutput},
        {"the press-curves file in use", {u"--plot"_s, inUse, u"--compare"_s, inUse, input, output}, inUse,
         u"press-curves file to compare with"_s, inUse},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With the output gone, a run that wrote it before refusing would add a name to the
        // folder, and the comparison of the two lists would show it.
        QFile::remove(output);
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        const QByteArray plotBefore = testing::readFile(row.plot);
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(QString::fromUtf8(run.err),
                  u"orvanel-convert: Cannot write the plot \"%1\": it is the %2, \"%3\".\n"_s.arg(row.plot, row.what,
                                                                                                row.named));
        EXPECT_EQ(testing::readFile(row.plot), plotBefore);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    }
}

// QSaveFile would put a new file in place of a hard-linked plot, leaving the other name behind.
TEST_F(ConverterReports, AnExistingPlotIsReplacedAsThePressCurvesFileIs)
{
    // Older content that does not look like an SVG, so the check for "<?xml" cannot pass on what
    // was there before.
    const QString plot = testing::writeFile(folder, u"curves.svg"_s, "an older plot");
    const QString otherName = folder.filePath(u"the plot in the report.svg"_s);
    std::filesystem::create_hard_link(plot.toStdU16String(), otherName.toStdU16String());
    ASSERT_EQ(convert({u"--plot"_s, plot, input, output}).status, 0);
    EXPECT_TRUE(testing::readFile(plot).startsWith("<?xml"));
    // Holds only if both names still lead to the same bytes after the run.
    EXPECT_EQ(testing::readFile(otherName), testing::readFile(plot));
    // The list is sorted by name and holds the fixture's two curve files, the output and the
    // plot's two names. A temporary file left over would be a sixth entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList {u"curve.txt"_s, u"curves.svg"_s, u"pressCurves"_s, u"the plot in the report.svg"_s,
                            u"worked.txt"_s}));
}

// A reference value is not range-tested, so a SAMPLE_NAME of 1E24 gives a point at -1E22 that
// the plot must hold; the time-out of this test (set in CMake) catches a plot that does not end.
// Plotting also says nothing on stderr, not even Qt's note that XDG_RUNTIME_DIR is not set.
TEST_F(ConverterReports, FarReferenceValuesPlotAtOnce)
{
    // The reference is text, since it is looked for in the output as written, exponent form
    // included.
    struct Row {
        const char* sampleName;
        const char* reference;
    };
    // The reference is 1 - SAMPLE_NAME / 100: 1E9 gives 1 - 10000000 = -9999999, and 1E14 gives
    // -999999999999. From 1E24 on, the 1 is lost in the digits written. 1E310 is itself beyond the
    // range of a double, while its hundredth, 1E308, is within it.
    const Row rows[] = {{"1E9", "-9999999"}, {"1E14", "-999999999999"}, {"1E24", "-1E22"}, {"1E310", "-1E308"}};
    const QString plot = folder.filePath(u"curves.png"_s);
    for (const Row& row : rows) {
        const QString far = testing::writeFile(
            folder, u"far.txt"_s,
            testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t" + QByteArray(row.sampleName) + "\t50\t50\t50\t50",
                                "3\t100\t100\t100\t100\t100"}));
        // Invert swaps the two numbers of a pair, so the far value lies along the other axis.
        // Reflect is left out because its mirrored value, 2 x 1E9 - 50 for the first row, is far
        // above 100 and the patch would be dropped.
        for (const QString& mode : {u"standard"_s, u"invert"_s}) {
            // A picture from the run before would otherwise pass for this one's.
            QFile::remove(plot);
            // An empty value makes convert() remove the variable from the child's environment,
            // whatever the test itself was started with.
            const ConverterRun run =
                convert({u"--mode"_s, mode, u"--plot"_s, plot, far, output}, {{u"XDG_RUNTIME_DIR"_s, QString()}});
            EXPECT_EQ(run.status, 0) << row.sampleName << ' ' << qPrintable(mode);
            EXPECT_TRUE(run.err.isEmpty()) << row.sampleName << ": " << run.err.constData();
            EXPECT_TRUE(testing::readFile(plot).startsWith("\x89PNG")) << row.sampleName;
            // The blanks on both sides make it a whole word, so a longer number that merely
            // contains these digits does not match.
            EXPECT_TRUE(testing::readFile(output).contains(QByteArray(" ") + row.reference + " "))
                << row.sampleName << ": " << testing::readFile(output).constData();
        }
    }
}

// The press curves in use: the worked example's diagonals, which every new curve leaves most at
// 0.1 but yellow, which leaves it most at 0.75.
const QByteArray diagonals = "CYAN 1E+030 1E+030 2 0 0 1 1\r\nMAGENTA 1E+030 1E+030 2 0 0 1 1\r\n"
                             "YELLOW 1E+030 1E+030 2 0 0 1 1\r\nBLACK 1E+030 1E+030 2 0 0 1 1\r\n";

// The strokes of the SVG in a colour: solid and dashed.
std::pair<int, int> solidAndDashedStrokes(const QByteArray& svg, const char* colour)
{
    // Counts path elements by their text: the outline must have the colour and the inside must be
    // empty. Whether the element has a dash pattern decides which of the two counters goes up.
    int solid = 0;
    int dashed = 0;
    // Static, so that the pattern is built once for all calls. It ends at the first ">", so one
    // match is one element.
    static const QRegularExpression path(u"<path [^>]*>"_s);
    for (const QRegularExpressionMatch& match : path.globalMatch(QString::fromUtf8(svg))) {
        const QString element = match.captured();
        // Filled shapes are passed over even if their outline has the colour, so that only drawn
        // lines are counted.
        if (!element.contains(u"stroke=\""_s + QLatin1String(colour) + u'"') || !element.contains(u"fill=\"none\""_s))
            continue;
        ++(element.contains(u"stroke-dasharray"_s) ? dashed : solid);
    }
    return {solid, dashed};
}

TEST_F(ConverterReports, CompareDrawsTheCurvesInUseBeneathAndNamesTheLargestChange)
{
    // Each line has two points, 0 0 and 1 1: the ink printed equals the ink asked for. The change
    // at a patch is then simply the measured value less the nominal one.
    const QString inUse = testing::writeFile(folder, u"inUse"_s, diagonals);
    const QString svg = folder.filePath(u"curves.svg"_s);
    ASSERT_EQ(convert({workedExample, output}).status, 0);
    // From a run without plot or comparison, to show below that neither of them alters the file.
    const QByteArray plain = testing::readFile(output);

    const ConverterRun run = convert({u"--plot"_s, svg, u"--compare"_s, inUse, u"--verbose"_s, workedExample, output});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    // The largest change is taken by size and reported with its direction. Cyan: 30.5 - 25 = 5.5
    // against 70 - 90 = -20, so 20 % less at 90. Magenta: 3 against 5. Yellow: 2.25 at 25 against
    // -1.2 at 90, the one ink where the lighter patch wins. Black: 6 against 10. At 0 and 100 the
    // curves agree.
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"orvanel-convert: kept 4 of 4 patches\n"
              u"orvanel-convert: Largest change in ink from the curves in use, at the patches 0 to 100 % both reach:\n"
              u"orvanel-convert: Cyan 20 % less ink at the 90 % patch\n"
              u"orvanel-convert: Magenta 5 % more ink at the 90 % patch\n"
              u"orvanel-convert: Yellow 2.25 % more ink at the 25 % patch\n"
              u"orvanel-convert: Black 10 % more ink at the 90 % patch\n"_s);
    EXPECT_EQ(testing::readFile(output), plain);
    const QByteArray drawn = testing::readFile(svg);
    // Black is not counted here; its caption is checked with the others below.
    for (const char* colour : {"#00a0e0", "#e00080", "#e8c800"}) {
        // The new curve, its legend line and the mark's line and ring solid, the curve in use dashed.
        EXPECT_EQ(solidAndDashedStrokes(drawn, colour), std::make_pair(4, 1)) << colour;
    }
    // The caption goes on two lines where the font makes one too wide, never within a channel's.
    for (const char* text : {">new<", ">in use: inUse<", "Cyan 20 % less ink at the 90 % patch",
                             "Magenta 5 % more ink at the 90 % patch", "Yellow 2.25 % more ink at the 25 % patch",
                             "Black 10 % more ink at the 90 % patch"})
        EXPECT_TRUE(drawn.contains(text)) << text;

    // Without the comparison, nothing of it is drawn.
    ASSERT_EQ(convert({u"--plot"_s, svg, workedExample, output}).status, 0);
    // What remains is the new curve and its legend line. The same SVG path is used again, so this
    // also shows that the earlier drawing was replaced.
    EXPECT_EQ(solidAndDashedStrokes(testing::readFile(svg), "#00a0e0"), std::make_pair(2, 0));
    EXPECT_FALSE(testing::readFile(svg).contains(">in use"));
}

// A file to compare with is read first: when it fails, neither OUTPUT nor the plot changes.
TEST_F(ConverterReports, ACompareFileThatFailsChangesNothing)
{
    // Two different texts, one for the output and one for the plot, so that neither file can pass
    // for the other in the checks below.
    const QByteArray before("an older press-curves file");
    testing::writeFile(folder, u"pressCurves"_s, before);
    const QByteArray plotBefore("an older plot");
    const QString svg = testing::writeFile(folder, u"curves.svg"_s, plotBefore);
    const QString missing = folder.filePath(u"missing"_s);
    // A name that would clear the terminal and split the message, were it printed raw.
    const QString controls = folder.filePath(u"old\x1B[2J\nname"_s);
    // Cut off where the fourth line begins, which leaves three lines that are complete and in
    // order: only their number is wrong.
    const QString threeLines =
        testing::writeFile(folder, u"three"_s, diagonals.left(diagonals.indexOf("BLACK")));
    // The text replaced, with the Y of YELLOW after it, occurs just once, at the end of the
    // magenta line. A letter l takes the place of the last 1, and counting MAGENTA as the first
    // word makes it the eighth. The copy is needed because replace changes the array it is called
    // on.
    const QString badNumber =
        testing::writeFile(folder, u"bad"_s, QByteArray(diagonals).replace("2 0 0 1 1\r\nY", "2 0 0 1 l\r\nY"));
    // The name with controls is expected as visibleText gives it, both in the message and in the
    // system's reason. In the last row the worked example is passed as a file to compare with; its
    // 11 lines are the six before the patches, the four patches and the one that ends them.
    const FailingRun rows[] = {
        {"missing", {u"--plot"_s, svg, u"--compare"_s, missing, workedExample, output}, 1,
         u"orvanel-convert: The press-curves file to compare with, "_s + missing + u", cannot be read: "_s
             + testing::readWholeFileError(missing) + u".\n"_s},
        {"controls in the name", {u"--plot"_s, svg, u"--compare"_s, controls, workedExample, output}, 1,
         u"orvanel-convert: The press-curves file to compare with, "_s + visibleText(controls) + u", cannot be read: "_s
             + visibleText(testing::readWholeFileError(controls)) + u".\n"_s},
        {"a line missing", {u"--plot"_s, svg, u"--compare"_s, threeLines, workedExample, output}, 1,
         u"orvanel-convert: The press-curves file to compare with, "_s + threeLines
             + u", holds 3 lines, not the 4 of cyan, magenta, yellow and black.\n"_s},
        {"no number", {u"--plot"_s, svg, u"--compare"_s, badNumber, u"--verbose"_s, workedExample, output}, 1,
         u"orvanel-convert: Line 2 of the press-curves file to compare with, "_s + badNumber
             + u", has \"l\" as word 8, which is no number.\n"_s},
        {"the input's own curves", {u"--plot"_s, svg, u"--compare"_s, workedExample, workedExample, output}, 1,
         u"orvanel-convert: The press-curves file to compare with, "_s + workedExample
             + u", holds 11 lines, not the 4 of cyan, magenta, yellow and black.\n"_s},
    };
    // The input and both target paths are good in each row, so the comparison file is all that can
    // stop the run. A failure to read it must come before the first write, or one of the two older
    // texts would be gone.
    for (const FailingRun& row : rows) {
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_EQ(QString::fromUtf8(run.err), row.err) << row.name;
        EXPECT_EQ(testing::readFile(output), before) << row.name;
        EXPECT_EQ(testing::readFile(svg), plotBefore) << row.name;
    }
}

// Needs no fixture, as no file is read or written. The texts themselves are checked with the
// parser; what counts here is the stream they go to, so that they can be piped or saved.
TEST(ConverterHelp, HelpAndVersionGoToStdout)
{
    for (const QString& option : {u"--help"_s, u"--version"_s}) {
        const ConverterRun run = convert({option});
        EXPECT_EQ(run.status, 0);
        // One check serves both options, so either of the two beginnings is accepted for each.
        EXPECT_TRUE(run.out.startsWith("orvanel-convert ") || run.out.startsWith("Usage: ")) << run.out.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    }
}

}
}
