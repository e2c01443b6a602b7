/*
 * Puts the channel lists together as finished lines, and lays those lines out as the bytes of a
 * file. The byte form is built from the same pieces that a writer can take one by one, so the two
 * cannot differ.
 */
#include "conversion/press_curves_text.h"

#include "conversion/ansi_code_page.h"
#include "press_curves_assembly.h"

namespace orvanel {

PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets, QChar separator)
{
    // The headers must be set before the lists are joined, because the count becomes part of the
    // line.
    for (ChannelList& list : channels)
        list.setHeader(actual_number_of_sets);
    PressCurvesText newContents;
    newContents.separator = separator;
    for (ChannelList& list : channels)
        newContents.lines.append(listToLine(list));
    return newContents;
}

// The pieces are views: the text must outlive them and stay unchanged while they are used.
std::vector<QByteArrayView> pressCurvesFilePieces(const PressCurvesText& text)
{
    std::vector<QByteArrayView> pieces;
    if (const QByteArrayView mark = ansiCodePageByteOrderMark(); !mark.isEmpty())
        pieces.push_back(mark);
    for (const QByteArray& line : text.lines) {
        pieces.push_back(line);
        pieces.push_back(QByteArrayView(lineBreak, 2));
    }
    return pieces;
}

QByteArray pressCurvesFileBytes(const PressCurvesText& text)
{
    QByteArray bytes;
    for (const QByteArrayView piece : pressCurvesFilePieces(text))
        bytes.append(piece);
    return bytes;
}

}
