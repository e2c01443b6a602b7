#include "settings.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

struct ConverterRun {
    int status;
    QByteArray out;
    QByteArray err;
};

ConverterRun convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVANEL_CONVERT_PATH), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class Converter : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString input = testing::writeFile(folder, u"curve.txt"_s,
                                       testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    QString output = folder.filePath(u"pressCurves"_s);
};

TEST_F(Converter, WritesTheFileInEachModeAndPrintsNothing)
{
    struct Row {
        const char* mode;
        QByteArray cyanLine;
    };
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
        EXPECT_EQ(bytes.count("\r\n"), 4);
    }
    EXPECT_EQ(convert({input, output}).status, 0); // standard by default
    EXPECT_EQ(testing::readFile(output).size(), 146);
}

TEST_F(Converter, DecimalSeparatorAndVerbose)
{
    const ConverterRun run = convert({u"--decimal-separator"_s, u","_s, u"--verbose"_s, input, output});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(testing::readFile(output).startsWith("CYAN 1E+030 1E+030 2 0,5 0,55 1 1\r\n"));
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST_F(Converter, FailuresLeaveTheOutputAlone)
{
    const QByteArray before("an older press-curves file");
    testing::writeFile(folder, u"pressCurves"_s, before);
    const QString notACurve = testing::writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    const QString badNumber = testing::writeFile(folder, u"bad.txt"_s, testing::curveFile({"1\t0\t0\t1.2.3\t0\t0"}));
    const QString missing = folder.filePath(u"missing.txt"_s);
    const QString contact = u"Contact "_s + QString::fromUtf16(supportEmailAddress) + u" for assistance\n"_s;
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        QString err;
    };
    const Row rows[] = {
        {"refused", {notACurve, output}, 3,
         u"G7 CGATS (input) file error.\nPress the Help Button or\n"_s + contact},
        {"missing input", {missing, output}, 1,
         u"orvanel-convert: "_s + testing::readWholeFileError(missing) + u".\n"_s},
        {"no number", {badNumber, output}, 1,
         u"orvanel-convert: '1.2.3' is not a valid floating point value.\n"_s},
        {"unknown mode", {u"--mode"_s, u"sideways"_s, input, output}, 2, QString()},
        {"separator of two characters", {u"--decimal-separator"_s, u"::"_s, input, output}, 2, QString()},
        {"one file only", {input}, 2, QString()},
        {"unknown option", {u"--fast"_s, input, output}, 2, QString()},
    };
    for (const Row& row : rows) {
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        if (!row.err.isEmpty())
            EXPECT_EQ(QString::fromUtf8(run.err), row.err) << row.name;
        else
            EXPECT_FALSE(run.err.isEmpty()) << row.name;
        EXPECT_EQ(testing::readFile(output), before) << row.name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

class ConverterReports : public Converter {
protected:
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
              u"orvanel-convert: line 9: 3 90 70 95 88.8 100: cyan -0.1 is 0.1 below 0\n"
              u"orvanel-convert: kept 3 of 4 patches\n"_s);
}

// Neither report may touch the press-curves file; each plot is a file a viewer can open.
TEST_F(ConverterReports, PlotAndVerboseLeaveTheFileByteForByte)
{
    const QString svg = folder.filePath(u"curves.svg"_s);
    const QString png = folder.filePath(u"curves.PNG"_s);
    for (const QString& mode : {u"standard"_s, u"reflect"_s, u"invert"_s}) {
        ASSERT_EQ(convert({u"--mode"_s, mode, workedExample, output}).status, 0);
        const QByteArray plain = testing::readFile(output);
        const QStringList extras[] = {{u"--verbose"_s}, {u"--plot"_s, svg}, {u"--plot"_s, png, u"--verbose"_s}};
        for (const QStringList& extra : extras) {
            QFile::remove(output);
            const ConverterRun run = convert(extra + QStringList{u"--mode"_s, mode, workedExample, output});
            EXPECT_EQ(run.status, 0) << qPrintable(extra.join(u' ')) << run.err.constData();
            EXPECT_EQ(testing::readFile(output), plain) << qPrintable(mode + u' ' + extra.join(u' '));
        }
    }
    const QByteArray svgBytes = testing::readFile(svg);
    for (const char* colour : {"#00a0e0", "#e00080", "#e8c800", "#000000"})
        EXPECT_TRUE(svgBytes.contains(colour)) << colour;
    EXPECT_TRUE(svgBytes.contains("Invert mode, 4 of 4 patches kept"));
    EXPECT_TRUE(testing::readFile(png).startsWith("\x89PNG\r\n"));
    EXPECT_GT(testing::readFile(png).size(), 2000);
}

TEST_F(ConverterReports, PlotFailures)
{
    const QString notACurve = testing::writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    const QString plot = folder.filePath(u"curves.png"_s);
    const QString unwritable = folder.filePath(u"no folder/curves.png"_s);
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        bool outputWritten;
        const char* errorPart;
    };
    const Row rows[] = {
        {"suffix neither .svg nor .png", {u"--plot"_s, folder.filePath(u"curves.pdf"_s), input, output}, 2, false,
         "names no .svg or .png file"},
        {"refused input", {u"--plot"_s, plot, notACurve, output}, 3, false, "G7 CGATS (input) file error."},
        {"plot not writable", {u"--plot"_s, unwritable, input, output}, 1, true, "Cannot write the plot"},
    };
    for (const Row& row : rows) {
        QFile::remove(output);
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_TRUE(run.err.contains(row.errorPart)) << row.name << ": " << run.err.constData();
        EXPECT_EQ(QFile::exists(output), row.outputWritten) << row.name;
        EXPECT_FALSE(QFile::exists(plot)) << row.name;
    }
}

TEST(ConverterHelp, HelpAndVersionGoToStdout)
{
    for (const QString& option : {u"--help"_s, u"--version"_s}) {
        const ConverterRun run = convert({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.out.isEmpty());
    }
}

}
}
