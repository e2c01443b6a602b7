#include "press_curves_text.h"

#include "ansi_code_page.h"

#include <algorithm>

namespace orvanel {

QStringList PressCurvesText::displayLines() const
{
    QStringList shown;
    for (const QByteArray& line : lines)
        shown.append(QString::fromUtf8(line));
    return shown;
}

PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets)
{
    const std::array<ChannelList*, 4> lists = channels.all();
    for (ChannelList* list : lists)
        list->setHeader(actual_number_of_sets);
    PressCurvesText newContents;
    for (ChannelList* list : lists)
        newContents.lines.append(listToLine(*list));
    return newContents;
}

QByteArray lineInFileEncoding(const QByteArray& line)
{
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // ASCII is the same in UTF-8 and the ANSI code pages: the usual case shares the line as it is.
    return ascii ? line : encodeAnsiCodePage(QString::fromUtf8(line));
}

QByteArray pressCurvesFileBytes(const PressCurvesText& text)
{
    QByteArray bytes(ansiCodePageByteOrderMark().toByteArray());
    for (const QByteArray& line : text.lines) {
        bytes.append(lineInFileEncoding(line));
        bytes.append(lineBreak);
    }
    return bytes;
}

}
