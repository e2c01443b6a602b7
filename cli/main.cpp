#include "converter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {

// Drawing text needs a GUI application; a plot needs no screen, so it is drawn offscreen
// unless the user chose a platform.
bool asksForPlot(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument.startsWith("--plot") || argument.startsWith("-plot"))
            return true;
    }
    return false;
}

}

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (asksForPlot(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("orvanel-convert"));
    return orvanel::runConverter(QCoreApplication::arguments());
}
