// One ink channel's line of the press-curves file while it is being built:
// its header (prefix and count) and its pair texts, one per kept patch.
#pragma once

#include "conversion/press_curves_format.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orvanel {

// The channel's name and the fixed word twice, each followed by one blank: "CYAN 1E+030 1E+030 ".
QString headerPrefix(Channel channel);

// The pair texts are kept in one buffer as the bytes the file will hold (the ANSI code page): they are
// ASCII apart from the decimal separator, so a million patches cost bytes, not a million
// strings. The buffer keeps space for the header in front, so the line is made without a copy.
class ChannelList {
public:
    explicit ChannelList(Channel channel) : channel(channel) {}

    // The header, the prefix followed by the count: it goes into the space in front of the pair
    // texts when the line is made.
    void setHeader(int count);
    // Appends the pair text "x y".
    void appendPair(QStringView x, QStringView y);
    // Makes space for about this many pairs ahead of a walk, so that the texts are not moved
    // while they grow.
    void expectPairs(int count);
    // Moves the pair texts of another list of the same channel to the end of this one, which
    // should expect them: the other list's memory is released as soon as they are copied.
    void appendPairsOf(ChannelList& other);

private:
    friend QByteArray listToLine(ChannelList& list);
    void appendBytes(const char* bytes, qsizetype count);
    void makeHeaderRoom();

    Channel channel;
    QByteArray header;
    // Space for the header, then each pair preceded by one blank, up to `filled`; the bytes after
    // it are memory made ready for the next pairs.
    QByteArray pairTexts;
    qsizetype filled = 0;
    int pairs = 0;
};

// Joins the header and the pair texts, one blank between items, into the channel's line
// (the bytes of the file) and empties the list.
QByteArray listToLine(ChannelList& list);

}
