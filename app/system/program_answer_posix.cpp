#include "program_answer.h"

#include <QByteArray>
#include <cstdio>

namespace orvanel {

QString helpText()
{
    return QStringLiteral(
        "Usage: orvanel [FILE] [-h | --help] [-v | --version]\n"
        "\n"
        "Opens the Quillmere: Orvanel window: open a Curve2 or Curve3 G7 CGATS curve file, choose\n"
        "Standard, Reflect or Invert, and build and save the Wasatch press-curves file. A FILE\n"
        "given (as a file manager's \"Open With\" gives it) is opened at once.\n"
        "The window needs a display (X11 or Wayland). Without one, run it under a virtual\n"
        "display (xvfb-run orvanel), or convert on the command line with orvanel-convert.\n"
        "Qt's own options (-platform, -display, -style and the like) are taken as usual.\n"
        "\n"
        "  -h, --help      this text\n"
        "  -v, --version   the version\n");
}

void showAnswer(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

}
