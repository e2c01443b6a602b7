/*
 * Checks what becomes of an exception that leaves an event handler: its text reaches a handler
 * function, and the events queued behind it are still delivered. One test drives the window with
 * queued clicks in a running event loop; another throws from a plain object and flushes its queue
 * by hand. Between them, a table checks which window owns the error box for each choice of active
 * window.
 */
#include "window_fixture.h"

#include "app/error_handling_application.h"
#include "test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace orvanel::testing {
namespace {

// Posts the events instead of sending them, so that both clicks are queued before the loop runs
// and the error arises during the loop's own delivery.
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
    // The quit event is queued behind the clicks, so it ends the loop only after they are
    // delivered. If delivery stopped at the error, the five-second timer would end the loop and
    // set stuck.
    QTimer::singleShot(0, &loop, [&] { QCoreApplication::postEvent(&loop, new QEvent(QEvent::Quit)); });
    QTimer::singleShot(5000, &loop, [&] { stuck = true; loop.quit(); });
    loop.exec();

    EXPECT_FALSE(stuck);
    EXPECT_EQ(dialogs.log, QStringList({"open dialog:  | ANSI",
        "unexpected-error box: " + readWholeFileError(missing) + ".",
        "open dialog: " + missing + " | ANSI"}));
    EXPECT_EQ(look(), emptyLook()) << "as the failed command left it";
}

TEST_F(WindowTest, TheUnexpectedErrorBoxIsOwnedByTheMainWindowWhenNoneOfTheProgramsIsActive)
{
    QWidget other;
    other.show();
    struct Row {
        const char* name;
        QWidget* active;
        QWidget* owner;
    };
    const Row rows[] = {
        {"the user switched to another program", nullptr, &window},
        {"another window of the program in front", &other, &other},
        {"the main window in front", &window, &window},
    };
    for (const Row& row : rows) {
        QApplication::setActiveWindow(row.active);
        EXPECT_EQ(unexpectedErrorOwner(&window), row.owner) << row.name;
    }
    // The active window is application-wide state, so it is cleared for the tests that follow.
    QApplication::setActiveWindow(nullptr);
}

// Any other event handler that lets an error escape ends at the application's notify.
TEST(ErrorHandlingApplicationTest, ErrorFromAnyEventHandlerIsShownAndDeliveryGoesOn)
{
    struct Throwing : QObject {
        int events = 0;
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            // Counts before throwing, so the failed event is one of the two expected below.
            if (++events == 1)
                throw std::runtime_error("Stream write error");
            return true;
        }
    } receiver;
    QStringList shown;
    auto* application = static_cast<ErrorHandlingApplication*>(qApp);
    application->setUnexpectedErrorHandler([&](const QString& text) { shown.append(text); });
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&receiver);
    // The handler refers to the local list, so it is removed before that list goes out of scope.
    application->setUnexpectedErrorHandler({});

    EXPECT_EQ(shown, QStringList({"Stream write error."}));
    EXPECT_EQ(receiver.events, 2);
}

}
}
