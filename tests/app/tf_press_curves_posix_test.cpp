// Window behaviour whose test needs Linux's file-event interface.
#include "window_fixture.h"

#include <QFile>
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

}
}
