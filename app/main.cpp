#include "app/command_line.h"
#include "app/error_handling_application.h"
#include "app/program_icon.h"
#include "app/tf_press_curves.h"
#include "system_dialogs.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    // Answered before the application exists: it would need a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> status = orvanel::answerWithoutWindow(arguments))
        return *status;

    orvanel::ErrorHandlingApplication application(argc, argv);
    // The application's title: the unexpected-error box's caption.
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    QApplication::setWindowIcon(orvanel::programIcon());
    // Wayland task switchers find the window's icon through the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanel"));

    const std::unique_ptr<orvanel::WindowDialogs> dialogs = orvanel::makeSystemDialogs();
    orvanel::TfPressCurves fPressCurves(*dialogs);
    application.setUnexpectedErrorHandler([&dialogs, &fPressCurves](const QString& text) {
        dialogs->showUnexpectedError(orvanel::unexpectedErrorOwner(&fPressCurves), text);
    });
    fPressCurves.show();

    // A file given (Explorer's "Open with", a file dropped on the program's icon, a desktop
    // entry's %f) opens once the window is shown, so that any box is owned by it.
    if (const std::optional<QString> fileName = orvanel::fileToOpen(QCoreApplication::arguments()))
        QTimer::singleShot(0, &fPressCurves, [&fPressCurves, name = *fileName] { fPressCurves.openGivenFile(name); });
    return application.exec();
}
