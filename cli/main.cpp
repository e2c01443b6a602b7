#include "cli/converter.h"
#include "cli/converter_options.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {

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
    // The command line is read as the core application gives it (on Windows, from the process's
    // UTF-16 command line), before a GUI application could take options of its own out of it.
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    const auto parsed = orvanel::parseConverterArguments(QCoreApplication::arguments());
    // Drawing text needs a GUI application; a plot needs no screen, so it is drawn offscreen
    // unless the user chose a platform.
    if (orvanel::drawsPlot(parsed)) {
        application.reset();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("orvanel-convert"));
    return orvanel::runConverter(parsed);
}
