#include "display_check.h"

namespace orvanel {

namespace {

// QT_QPA_PLATFORM and -platform may list several platforms to try ("wayland;xcb"), each with
// options after a colon; only xcb and wayland need a display server.
bool choosesPlatformWithoutDisplayServer(const QString& platforms)
{
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0);
        if (name != u"xcb" && !name.startsWith(u"wayland"))
            return true;
    }
    return false;
}

}

bool displayAvailable(const QStringList& arguments)
{
    QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool displayArgument = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if ((argument == u"-platform" || argument == u"--platform") && i + 1 < arguments.size())
            platforms = arguments.at(i + 1);
        displayArgument = displayArgument || argument == u"-display" || argument == u"--display";
    }
    return choosesPlatformWithoutDisplayServer(platforms) || displayArgument
        || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}
