// Window behaviour whose test needs Linux: its file-event interface, and the desktop's handler
// of web addresses for Help.
#include "window_fixture.h"

#include "conversion/settings.h"
#include "url_recorder.h"

#include <QDesktopServices>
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
