#include "error_handling_application.h"
#include "program_icon.h"
#include "system_dialogs.h"
#include "tf_press_curves.h"

int main(int argc, char* argv[])
{
    orvanel::ErrorHandlingApplication application(argc, argv);
    // The application's title: the unexpected-error box's caption.
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    QApplication::setWindowIcon(orvanel::programIcon());
    // Wayland task switchers find the window's icon through the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanel"));

    const std::unique_ptr<orvanel::WindowDialogs> dialogs = orvanel::makeSystemDialogs();
    application.setUnexpectedErrorHandler([&dialogs](const QString& text) {
        dialogs->showUnexpectedError(QApplication::activeWindow(), text);
    });

    orvanel::TfPressCurves fPressCurves(*dialogs);
    fPressCurves.show();
    return application.exec();
}
