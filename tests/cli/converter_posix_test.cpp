// The converter where only Linux can cause the fault: a folder that keeps whatever is made in it
// (chattr +a), so that a save succeeds but its temporary file cannot be removed. The run says so
// on standard error, naming the file and what it holds, and still succeeds.

#include "converter_run.h"
#include "file_flags_posix.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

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

}
}
