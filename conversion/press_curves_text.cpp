/*
 * Builds the press-curves lines from the channel lists, then serves them in two forms: as bytes
 * for a file, or as decoded lines for display. The display form uses the lines up, so the bytes
 * have to be taken before it.
 */
#include "press_curves_text.h"

#include "ansi_code_page.h"

#include <algorithm>

namespace orvanel {

namespace {

// The characters the format writes are ASCII, the separator apart: a "?" in a line stands
// for a separator that the ANSI code page cannot hold.
bool separatorShownAsQuestionMark(QChar separator)
{
    // A separator that is itself "?" needs no replacing, so it does not count.
    return separator != u'?' && encodeAnsiCodePage(QStringView(&separator, 1)) == "?";
}

}

// Moves the text out line by line and leaves the object without lines; a second call returns an
// empty list.
LineList PressCurvesText::takeDisplayLines()
{
    LineList shown;
    qsizetype characters = 0;
    for (const QByteArray& line : lines)
        characters += line.size();
    shown.reserve(characters, static_cast<int>(lines.size()));
    const bool questionMarks = separatorShownAsQuestionMark(separator);
    for (QByteArray& line : lines) {
        // Pure ASCII lines need no decoding and are appended straight from their bytes, unless
        // question marks must become the separator.
        const bool ascii = std::all_of(line.begin(), line.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && !questionMarks) {
            shown.append(QLatin1StringView(line));
        } else {
            QString decoded = decodeAnsiCodePage(line.constData(), line.size());
            if (questionMarks)
                decoded.replace(u'?', separator);
            shown.append(decoded);
        }
        // Lets go of each line once it is appended, so the bytes and the display text need not
        // both be held in full.
        line = QByteArray();
    }
    lines.clear();
    return shown;
}

PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets, QChar separator)
{
    const std::array<ChannelList*, 4> lists = channels.all();
    for (ChannelList* list : lists)
        list->setHeader(actual_number_of_sets);
    PressCurvesText newContents;
    newContents.separator = separator;
    for (ChannelList* list : lists)
        newContents.lines.append(listToLine(*list));
    return newContents;
}

// The views point into the text's lines, so the text must stay alive and unchanged while they are
// in use.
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
