#include "error_handling_application.h"

#include "conversion_error.h"

namespace orvanel {

ErrorHandlingApplication::ErrorHandlingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ErrorHandlingApplication::setUnexpectedErrorHandler(std::function<void(const QString&)> handler)
{
    unexpectedErrorHandler = std::move(handler);
}

bool ErrorHandlingApplication::notify(QObject* receiver, QEvent* event)
{
    // Every event handler runs below this call, so an error a command does not catch ends here,
    // in the innermost delivery, and Qt's own delivery above it carries on as after any event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (unexpectedErrorHandler)
            unexpectedErrorHandler(unexpectedErrorText(error));
    } catch (...) {
        if (unexpectedErrorHandler)
            unexpectedErrorHandler(unexpectedErrorText(QStringLiteral("Unknown error")));
    }
    return true;
}

}
