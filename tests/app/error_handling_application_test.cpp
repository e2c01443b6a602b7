#include "window_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace orvanel::testing {
namespace {

void postClick(QWidget* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(WindowTest, ErrorEscapingACommandReachesTheHandlerAndTheLoopGoesOn)
{
    const QString missing = folder.filePath("missing");
    dialogs.openAnswers.push_back({missing, 0});
    postClick(window.buttonCGATS_Open); // throws from the Open command
    postClick(window.buttonCGATS_Open); // handled after the error: the dialog opens again

    QEventLoop loop;
    bool stuck = false;
    QTimer::singleShot(0, &loop, [&] { QCoreApplication::postEvent(&loop, new QEvent(QEvent::Quit)); });
    QTimer::singleShot(5000, &loop, [&] { stuck = true; loop.quit(); });
    loop.exec();

    EXPECT_FALSE(stuck);
    EXPECT_EQ(dialogs.log, QStringList({"open dialog:  | ANSI",
        "unexpected-error box: Cannot open file \"" + missing + "\". No such file or directory.",
        "open dialog: " + missing + " | ANSI"}));
    EXPECT_EQ(look(), emptyLook()) << "as the failed command left it";
}

}
}
