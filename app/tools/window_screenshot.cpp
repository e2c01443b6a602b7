// Renders the real window after an Open and a Build into a PNG, for the README.
// Usage: orvanel-window-screenshot CURVE_FILE PRESS_CURVES_FILE PICTURE.png
// The dialogs answer with the given names; everything else is the program's own window.
#include "app/error_handling_application.h"
#include "app/program_icon.h"
#include "app/tf_press_curves.h"
#include "qt_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

class AnsweringDialogs : public orvanel::QtDialogs {
public:
    AnsweringDialogs(QString curveFile, QString pressCurvesFile)
        : curveFile(std::move(curveFile)), pressCurvesFile(std::move(pressCurvesFile)) {}
    orvanel::OpenAnswer askFileToOpen(QWidget*, const QString&, int encodingIndex) override
    {
        return {curveFile, encodingIndex};
    }
    std::optional<QString> askSaveName(QWidget*, const QString&) override { return pressCurvesFile; }

private:
    QString curveFile;
    QString pressCurvesFile;
};

}

int main(int argc, char* argv[])
{
    orvanel::ErrorHandlingApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvanel-window-screenshot CURVE_FILE PRESS_CURVES_FILE PICTURE.png\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    QApplication::setWindowIcon(orvanel::programIcon());
    // Names as the system's dialogs give them.
    const auto fullPath = [](const char* name) {
        return QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(name)).absoluteFilePath());
    };
    AnsweringDialogs dialogs(fullPath(argv[1]), fullPath(argv[2]));
    application.setUnexpectedErrorHandler([](const QString& text) {
        std::fprintf(stderr, "orvanel-window-screenshot: %s\n", qPrintable(text));
        QApplication::exit(1);
    });

    orvanel::TfPressCurves fPressCurves(dialogs);
    fPressCurves.show();
    QTimer::singleShot(500, &fPressCurves, [&] {
        fPressCurves.buttonCGATS_Open->click();
        fPressCurves.buttonBuildWasatchPressCurve->click();
        QApplication::exit(fPressCurves.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1);
    });
    return application.exec();
}
