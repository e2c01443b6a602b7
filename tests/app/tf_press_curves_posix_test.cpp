// Window behaviour whose test needs Linux: its file-event interface, an append-only folder, and
// the desktop's handler of web addresses for Help.
#include "window_fixture.h"

#include "base/settings.h"
#include "curve_text_box.h"
#include "file_flags_posix.h"
#include "url_recorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace orvanel::testing {
namespace {

TEST_F(WindowTest, FileGoneBetweenReadingAndTheExistenceTestIsAnInputError)
{
    // Large enough that decoding it outlasts the removal, which starts as soon as it is opened.
    QByteArray text = twoPatchCurve();
    text.append(QByteArray(30'000'000, ' '));
    const QString path = file("vanishing.txt", text);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0);
    std::thread remover([&] {
        char event[4096];
        if (read(watch, event, sizeof event) > 0)
            QFile::remove(path);
    });
    open(path);
    remover.join();
    close(watch);

    EXPECT_EQ(look(), emptyLook());
    EXPECT_EQ(dialogs.log, QStringList({"open dialog:  | ANSI", inputErrorBox}));
}

// The save succeeds, but its temporary file cannot be removed from a folder that keeps what is made
// in it: after the file is shown, a box names it.
TEST_F(WindowTest, ASaveThatLeavesAFileBehindSaysSoInABox)
{
    open(file("curve.txt", twoPatchCurve()));
    const QString saved = folder.filePath("kept/pressCurves");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("kept")));
    {
        const FileFlag appendOnly(folder.filePath("kept"), FS_APPEND_FL);
        if (!appendOnly.isSet())
            GTEST_SKIP() << "this file system cannot keep a folder append-only";
        build(saved);
    }
    const QStringList left = QDir(folder.filePath("kept")).entryList({".orvanel-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(window.MemoPressCurves->toPlainText(), twoPatchStandardText());
    EXPECT_EQ(look().pressCurveFilename, saved);
    EXPECT_EQ(dialogs.log.mid(1),
              QStringList({"save dialog: pressCurves",
                           "unexpected-error box: The new text is left behind in \"" + folder.filePath("kept/")
                               + left.first() + "\": Operation not permitted."}));
}

TEST_F(WindowTest, HelpOpensThePageAndChangesNothing)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    open(file("curve.txt", twoPatchCurve()));
    const Look before = look();
    click(window.btnHelp);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    EXPECT_EQ(browser.opened, QList<QUrl>({QUrl(QString::fromUtf16(helpPageAddress))}));
    EXPECT_EQ(QUrl(QString::fromUtf16(helpPageAddress)).path(), QStringLiteral("/wasatch-press-curves.html"));
    EXPECT_EQ(look(), before);
    EXPECT_EQ(dialogs.log.size(), 1) << "no box of the program's own";
}

}
}
