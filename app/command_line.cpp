#include "command_line.h"

#include "display_check.h"
#include "settings.h"

#include <cstdio>

namespace orvanel {

namespace {

const char helpText[] =
    "Usage: orvanel [-h | --help] [-v | --version]\n"
    "\n"
    "Opens the Quillmere: Orvanel window: open a Curve2 or Curve3 G7 CGATS curve file, choose\n"
    "Standard, Reflect or Invert, and build and save the Wasatch press-curves file.\n"
    "The window needs a display (X11 or Wayland). Without one, run it under a virtual\n"
    "display (xvfb-run orvanel), or convert on the command line with orvanel-convert.\n"
    "Qt's own options (-platform, -display, -style and the like) are taken as usual.\n"
    "\n"
    "  -h, --help      this text\n"
    "  -v, --version   the version\n";

const char noDisplayText[] =
    "orvanel: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "run it under a virtual display with 'xvfb-run orvanel', or convert with 'orvanel-convert'\n";

}

std::optional<int> answerWithoutWindow(const QStringList& arguments)
{
    if (arguments.contains(u"--help") || arguments.contains(u"-h")) {
        std::fputs(helpText, stdout);
        return 0;
    }
    if (arguments.contains(u"--version") || arguments.contains(u"-v")) {
        std::printf("orvanel %s\n", version);
        return 0;
    }
    if (!displayAvailable(arguments)) {
        std::fputs(noDisplayText, stderr);
        return 1;
    }
    return std::nullopt;
}

}
