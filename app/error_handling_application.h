// The application object with the one handler for unexpected errors: every error that escapes
// a command or another event handler is shown in the unexpected-error box, and the loop goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace orvanel {

class ErrorHandlingApplication : public QApplication {
public:
    ErrorHandlingApplication(int& argc, char** argv);

    // Receives the text of each error, formed for the user; returns once it is shown.
    void setUnexpectedErrorHandler(std::function<void(const QString&)> handler);

    void showUnexpectedError(std::exception_ptr error);

    // The last resort for an error from any event handler.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> unexpectedErrorHandler;
};

// The window that owns the unexpected-error box: the program's active window, or the main window
// when none of the program's is active (the user switched to another program during a long
// command), so that the box is modal either way.
QWidget* unexpectedErrorOwner(QWidget* mainWindow);

// Hands an error to the running ErrorHandlingApplication; rethrows it when there is none.
void reportUnexpectedError(std::exception_ptr error);

// Runs a command and hands any error it does not catch to the application's handler at once.
// Caught here, the error never unwinds through Qt's own frames, which are built without
// exception cleanup: nothing of Qt's is skipped or leaked, and the window takes input again.
template <typename Command>
void runCommand(Command&& command)
{
    try {
        command();
    } catch (...) {
        reportUnexpectedError(std::current_exception());
    }
}

}
