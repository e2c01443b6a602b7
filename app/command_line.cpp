/*
 * Scans the argument list for two independent questions: whether the program ends at once and with
 * which exit status, and which file it should open. Neither function changes the list or keeps
 * state.
 */
#include "app/command_line.h"

#include "base/settings.h"
#include "display_check.h"
#include "program_answer.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace orvanel {

namespace {

const char noDisplayText[] =
    "orvanel: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "run it under a virtual display with 'xvfb-run orvanel', or convert with 'orvanel-convert'\n";

}

std::optional<int> answerWithoutWindow(const QStringList& arguments)
{
    if (arguments.contains(u"--help") || arguments.contains(u"-h")) {
        showAnswer(helpText());
        return 0;
    }
    if (arguments.contains(u"--version") || arguments.contains(u"-v")) {
        showAnswer(QStringLiteral("orvanel %1\n").arg(QLatin1StringView(version)));
        return 0;
    }
    // Asked last, so that help and version are answered without a display too.
    if (!displayAvailable(arguments)) {
        std::fputs(noDisplayText, stderr);
        return 1;
    }
    return std::nullopt;
}

std::optional<QString> fileToOpen(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // After "--" a leading dash no longer marks an option: "-- -a.txt" names the file -a.txt,
        // while "-a.txt" alone is skipped. The first name found wins.
        if ((optionsEnded || !argument.startsWith(u'-')) && !argument.isEmpty())
            return QDir::toNativeSeparators(QFileInfo(argument).absoluteFilePath());
    }
    return std::nullopt;
}

}
