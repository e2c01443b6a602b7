// The converter where only Linux can cause the fault: a folder that keeps whatever is made in it
// (chattr +a), so that a save succeeds but its temporary file cannot be removed, file names
// that hold control characters, which Windows does not allow, and a full disk (/dev/full).

#include "converter_run.h"
#include "file_flags_posix.h"
#include "file_test_support.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// A name with an escape sequence or a line break reaches standard error as visible names, never
// as bytes that steer the terminal or split the message.
TEST(ConverterPosix, ControlCharactersInNamesAreShownByName)
{
    QTemporaryDir top;
    const QString curve =
        testing::writeFile(top, u"curve.txt"_s, testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    const QString steering = top.filePath(u"red\x1b[31m\nline.txt"_s);
    const QString shownSteering = top.filePath(u"red<0x1B>[31m<LF>line.txt"_s);
    struct Row {
        const char* name;
        QStringList arguments;
        const char* shown;
    };
    const Row rows[] = {
        {"a curve file that cannot be opened", {steering, top.filePath(u"out"_s)}, "Cannot open file"},
        {"a plot that cannot be written", {u"--plot"_s, top.filePath(u"no folder/\x1b]0;x\x07.png"_s), curve,
                                           top.filePath(u"out"_s)}, "<0x1B>]0;x<0x07>.png"},
        {"a usage error", {u"--mode"_s, u"\x1b[2J"_s, curve, top.filePath(u"out"_s)}, "<0x1B>[2J"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ConverterRun run = convert(row.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(run.err.contains(row.shown)) << run.err.constData();
        for (const char byte : run.err)
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20) << int(byte);
    }
    EXPECT_TRUE(convert({steering, top.filePath(u"out"_s)}).err.contains(shownSteering.toUtf8()));
}

TEST(ConverterPosix, ASaveThatLeavesAFileBehindSaysSoAndSucceeds)
{
    QTemporaryDir top;
    const QString input = testing::writeFile(top, u"curve.txt"_s,
                                             testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    const QString folder = top.filePath(u"kept"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    ConverterRun run;
    {
        const testing::FileFlag appendOnly(folder, FS_APPEND_FL);
        if (!appendOnly.isSet())
            GTEST_SKIP() << "this file system cannot keep a folder append-only";
        run = convert({u"--plot"_s, folder + u"/curves.svg"_s, input, folder + u"/pressCurves"_s});
    }
    EXPECT_EQ(run.status, 0);
    const QByteArray pressCurves = testing::readFile(folder + u"/pressCurves"_s);
    EXPECT_EQ(pressCurves.size(), 146);
    QStringList left = QDir(folder).entryList({u".orvanel-*"_s}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2) << run.err.constData();
    // The press-curves file is saved first, then the plot.
    if (testing::readFile(folder + u'/' + left[0]) != pressCurves)
        left.swapItemsAt(0, 1);
    EXPECT_EQ(testing::readFile(folder + u'/' + left[1]), testing::readFile(folder + u"/curves.svg"_s));
    QString expected;
    for (const QString& name : left)
        expected += u"orvanel-convert: The new text is left behind in \"%1/%2\": Operation not permitted.\n"_s.arg(
            folder, name);
    EXPECT_EQ(QString::fromUtf8(run.err), expected);
}

// Help, a version or a message that does not reach its stream fails the run; where standard
// error still takes it, it says why.
TEST(ConverterPosix, TextThatCannotBeWrittenFailsTheRun)
{
    QTemporaryDir top;
    const QString curve =
        testing::writeFile(top, u"curve.txt"_s, testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    const QString full = u"/dev/full"_s;
    struct Row {
        const char* name;
        QStringList arguments;
        bool fullOutput; // else standard error is full
        int status;
        const char* err;
    };
    const Row rows[] = {
        {"the help", {u"--help"_s}, true, 1, "orvanel-convert: Stream write error\n"},
        {"the version", {u"--version"_s}, true, 1, "orvanel-convert: Stream write error\n"},
        {"the counts of a conversion that succeeded", {u"--verbose"_s, curve, top.filePath(u"out"_s)}, false, 1, ""},
        {"a usage error keeps its status", {u"--mode"_s, u"sideways"_s, curve, top.filePath(u"out"_s)}, false, 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess process;
        if (row.fullOutput)
            process.setStandardOutputFile(full);
        else
            process.setStandardErrorFile(full);
        process.start(QStringLiteral(ORVANEL_CONVERT_PATH), row.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), row.status);
        EXPECT_EQ(process.readAllStandardError(), QByteArray(row.err));
    }
}

}
}
