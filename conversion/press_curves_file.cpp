#include "press_curves_file.h"

#include "ansi_code_page.h"
#include "file_access.h"

#include <vector>

namespace orvanel {

void writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // The lines are the file's bytes already: they are written as they are, not copied.
    std::vector<QByteArrayView> pieces;
    if (const QByteArrayView mark = ansiCodePageByteOrderMark(); !mark.isEmpty())
        pieces.push_back(mark);
    for (const QByteArray& line : text.lines) {
        pieces.push_back(line);
        pieces.push_back(QByteArrayView(lineBreak, 2));
    }
    replaceFileContents(fileName, pieces);
}

}
