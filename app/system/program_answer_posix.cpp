/*
 * Supplies the help lines for systems with X11 or Wayland and writes an answer out as UTF-8.
 */
#include "program_answer.h"

#include <QByteArray>
#include <cstdio>

namespace orvanel {

QString systemHelpLines()
{
    return QStringLiteral(
        " A FILE\n"
        "given (as a file manager's \"Open With\" gives it) is opened at once.\n"
        "The window needs a display (X11 or Wayland). Without one, run it under a virtual\n"
        "display (xvfb-run orvanel), or convert on the command line with orvanel-convert.\n"
        "Qt's own options (-platform, -display, -style and the like) are taken as usual.\n");
}

void showAnswer(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Written by size, with nothing added, so the text must bring its own last line end.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

}
