/*
 * Builds the help text from wording shared by the systems with systemHelpLines in the middle; the
 * sentence before them has no line end, because they bring their own space or break.
 */
#include "program_answer.h"

namespace orvanel {

QString helpText()
{
    return QStringLiteral("Usage: orvanel [FILE] [-h | --help] [-v | --version]\n"
                          "\n"
                          "Opens the Quillmere: Orvanel window: open a Curve2 or Curve3 G7 CGATS curve file, choose\n"
                          "Standard, Reflect or Invert, and build and save the Wasatch press-curves file.")
        + systemHelpLines()
        + QStringLiteral("\n"
                         "  -h, --help      this text\n"
                         "  -v, --version   the version\n");
}

}
