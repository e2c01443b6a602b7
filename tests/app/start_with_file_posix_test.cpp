// The program started with a file opens it as the Open command does, seen from outside the
// process: a plugin loaded into the unchanged program tells what its window shows.
#include "conversion/user_messages.h"
#include "program_run.h"
#include "test_support.h"
#include "window_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

ProgramRun startWith(const QString& fileName)
{
    return runWithoutDisplay({fileName}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s},
                                          {u"QT_PLUGIN_PATH"_s, QStringLiteral(ORVANEL_TEST_PLUGIN_PATH)},
                                          {u"QT_QPA_GENERIC_PLUGINS"_s, u"orvanelwindowreport"_s}});
}

TEST(StartWithFile, TheWindowOpensTheFileOrShowsTheOpenCommandsBox)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray curve = twoPatchCurve();
    const QString curvePath = writeFile(folder, u"my curve.txt"_s, curve);
    const QString missing = folder.filePath(u"missing.txt"_s);
    const QString refused = writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    QByteArray leftBox = curve;
    leftBox.replace("\r\n", "\n");
    const QByteArray opened = "file name: my curve.txt\nbuild: enabled\nleft box:\n" + leftBox.trimmed() + "\n";

    struct Row {
        const char* name;
        QString argument;
        QByteArray shown;
    };
    // A name relative to the folder the program starts in is made whole before it opens.
    const Row rows[] = {
        {"curve file", curvePath, opened},
        {"curve file by a relative name", QDir::current().relativeFilePath(curvePath), opened},
        // The boxes the Open command shows: the check's for a file that is no curve, the
        // unexpected-error box for a file that is not there.
        {"refused file", refused, ("box: Error | " + userMessageText(UserMessage::InputError).replace(u'\r', u'\n') + "\n").toUtf8()},
        {"missing file", missing, ("box: Orvanel | " + readWholeFileError(missing) + ".\n").toUtf8()},
    };
    for (const Row& row : rows) {
        const ProgramRun run = startWith(row.argument);
        EXPECT_EQ(run.status, 0) << row.name << ": " << run.err.constData();
        EXPECT_EQ(run.out, row.shown) << row.name;
    }
}

}
}
