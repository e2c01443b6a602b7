#include "press_curves_file.h"

#include "ansi_code_page.h"
#include "file_access.h"

#include <vector>

namespace orvanel {

void writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    // Lines already in the file's encoding are shared, not copied.
    QList<QByteArray> encodedLines;
    encodedLines.reserve(text.lines.size());
    std::vector<QByteArrayView> pieces;
    if (const QByteArrayView mark = ansiCodePageByteOrderMark(); !mark.isEmpty())
        pieces.push_back(mark);
    for (const QByteArray& line : text.lines) {
        encodedLines.append(lineInFileEncoding(line));
        pieces.push_back(encodedLines.back());
        pieces.push_back(QByteArrayView(lineBreak, 2));
    }
    replaceFileContents(fileName, pieces);
}

}
