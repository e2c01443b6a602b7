// The application object with the one place where errors that escape a command are caught:
// each is shown in the unexpected-error box, and the event loop goes on.
#pragma once

#include <QApplication>
#include <functional>

namespace orvanel {

class ErrorHandlingApplication : public QApplication {
public:
    ErrorHandlingApplication(int& argc, char** argv);

    // Receives the text of each caught error, formed for the user; returns once it is shown.
    void setUnexpectedErrorHandler(std::function<void(const QString&)> handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> unexpectedErrorHandler;
};

}
