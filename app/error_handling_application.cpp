/*
 * Turns an escaped exception into text and passes it to one stored handler. Errors arrive by
 * notify's catch around event delivery or by reportUnexpectedError, and both ways end in
 * showUnexpectedError.
 */
#include "app/error_handling_application.h"

#include "conversion/conversion_error.h"

namespace orvanel {

ErrorHandlingApplication::ErrorHandlingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ErrorHandlingApplication::setUnexpectedErrorHandler(std::function<void(const QString&)> handler)
{
    unexpectedErrorHandler = std::move(handler);
}

void ErrorHandlingApplication::showUnexpectedError(std::exception_ptr error)
{
    QString text;
    // Rethrowing gives the error its type back; what does not derive from std::exception gets a
    // fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        text = unexpectedErrorText(exception);
    } catch (...) {
        text = unexpectedErrorText(QStringLiteral("Unknown error"));
    }
    if (unexpectedErrorHandler)
        unexpectedErrorHandler(text);
}

bool ErrorHandlingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUnexpectedError(std::current_exception());
        // Tells Qt the event was handled, though the receiver may have stopped halfway through it.
        return true;
    }
}

QWidget* unexpectedErrorOwner(QWidget* mainWindow)
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : mainWindow;
}

void reportUnexpectedError(std::exception_ptr error)
{
    // The cast gives null both without an application and with one of another class.
    if (auto* application = dynamic_cast<ErrorHandlingApplication*>(QCoreApplication::instance()))
        application->showUnexpectedError(error);
    else
        std::rethrow_exception(error);
}

}
