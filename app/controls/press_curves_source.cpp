/*
 * Serves the stored bytes as text in one of two ways, chosen once in the constructor. If the
 * separator encodes to a single byte, lines stay bytes and parts are converted on request;
 * otherwise whole lines are decoded up front. An empty decodedLines is what tells the other
 * methods that the first way is in use.
 */
#include "press_curves_source.h"

#include "conversion/ansi_code_page.h"

#include <algorithm>

namespace orvanel {

PressCurvesSource::PressCurvesSource(PressCurvesText shownText) : text(std::move(shownText))
{
    const QByteArray encoded = encodeAnsiCodePage(QStringView(&text.separator, 1));
    if (encoded.size() == 1) {
        separatorByte = encoded.front();
        return;
    }
    // With a separator of several bytes, byte positions and character positions differ, so lengths
    // and parts must be taken from the decoded text.
    for (const QByteArray& bytes : text.lines)
        decodedLines.push_back(decodeAnsiCodePage(bytes.constData(), bytes.size()));
}

qsizetype PressCurvesSource::lineCount() const
{
    return text.lines.size();
}

qsizetype PressCurvesSource::lineLength(qsizetype line) const
{
    return decodedLines.empty() ? text.lines[line].size() : decodedLines[static_cast<std::size_t>(line)].size();
}

QString PressCurvesSource::lineText(qsizetype line, qsizetype from, qsizetype length) const
{
    const qsizetype lineSize = lineLength(line);
    from = std::clamp<qsizetype>(from, 0, lineSize);
    // A negative length means up to the line's end, and one too long is cut: from 8 with length 5
    // in a line of 10 gives 2 characters.
    if (length < 0 || length > lineSize - from)
        length = lineSize - from;
    if (!decodedLines.empty())
        return decodedLines[static_cast<std::size_t>(line)].mid(from, length);
    QString part = QString::fromLatin1(text.lines[line].constData() + from, length);
    // The cast to uchar keeps a byte of 0x80 or above from becoming negative where char is signed.
    const QChar shownByte = QChar(static_cast<uchar>(separatorByte));
    if (shownByte != text.separator)
        part.replace(shownByte, text.separator);
    return part;
}

}
