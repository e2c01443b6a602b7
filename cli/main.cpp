#include "cli/converter.h"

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

QtMessageHandler qtMessageHandler = nullptr;

// The GUI application notes on stderr that XDG_RUNTIME_DIR is not set, as it is not under cron,
// sudo or in a container; the plot never uses that folder, so the note is noise in a command's
// output. Every other message of Qt's passes on as it would.
void withoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (qtMessageHandler)
        qtMessageHandler(type, context, message);
}

}

int main(int argc, char* argv[])
{
    qtMessageHandler = qInstallMessageHandler(withoutRuntimeFolderNote);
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
