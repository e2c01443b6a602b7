/*
 * Builds the text of a press-curves line for a channel: a header of fixed words and a count, then
 * the pairs, with one space before each number. New pairs gather in pairTexts; joining two lists
 * moves whole buffers into earlierPairTexts instead of copying text, so a line's text is the
 * header, then the earlier buffers in order, then pairTexts. The count in the header is set apart
 * from the running count of pairs. listToLine copies it all once and leaves the list empty.
 */
#include "channel_list.h"

#include "large_buffer.h"

namespace orvanel {

namespace {

// Puts " text" into the buffer when the text is ASCII and fits; false otherwise.
bool putAscii(char* buffer, qsizetype room, qsizetype& length, QStringView text)
{
    // The extra byte is the space in front. Two texts of 47 characters take 48 + 48 bytes and just
    // fill the 96 that appendPair offers.
    if (text.size() + 1 > room - length)
        return false;
    buffer[length++] = ' ';
    for (QChar c : text) {
        // Part of the text may already be in the buffer by now; appendPair then ignores the buffer
        // and converts both numbers to UTF-8.
        if (c.unicode() >= 0x80)
            return false;
        buffer[length++] = static_cast<char>(c.unicode());
    }
    return true;
}

}

QString headerPrefix(Channel channel)
{
    switch (channel) {
    case Channel::Cyan: return QStringLiteral("CYAN 1E+030 1E+030 ");
    case Channel::Magenta: return QStringLiteral("MAGENTA 1E+030 1E+030 ");
    case Channel::Yellow: return QStringLiteral("YELLOW 1E+030 1E+030 ");
    case Channel::Black: return QStringLiteral("BLACK 1E+030 1E+030 ");
    }
    return {};
}

void ChannelList::setHeader(int count)
{
    // A count of 3 for cyan gives "CYAN 1E+030 1E+030 3". No space follows, since each pair brings
    // its own.
    header = (headerPrefix(channel) + QString::number(count)).toUtf8();
}

void ChannelList::appendPair(QStringView x, QStringView y)
{
    // The common all-ASCII pair goes in with one append and no conversion call.
    char ascii[96];
    qsizetype length = 0;
    if (putAscii(ascii, sizeof ascii, length, x) && putAscii(ascii, sizeof ascii, length, y)) {
        pairTexts.append(ascii, length);
    } else {
        pairTexts.append(' ');
        pairTexts.append(x.toUtf8());
        pairTexts.append(' ');
        pairTexts.append(y.toUtf8());
    }
    ++pairs;
}

void ChannelList::expectPairs(int count)
{
    // A pair of six-decimal fractions (" 0.123456 0.123456") takes 18 bytes; room that is
    // never written costs no memory.
    constexpr qsizetype typicalPairBytes = 20;
    pairTexts.reserve(pairTexts.size() + count * typicalPairBytes);
    adviseHugePages(pairTexts.data(), pairTexts.capacity());
}

void ChannelList::appendPairsOf(ChannelList& other)
{
    // The order of the moves keeps the pairs in sequence: this list's current buffer, the other's
    // earlier ones, then the other's current one.
    earlierPairTexts.push_back(std::move(pairTexts));
    for (QByteArray& texts : other.earlierPairTexts)
        earlierPairTexts.push_back(std::move(texts));
    earlierPairTexts.push_back(std::move(other.pairTexts));
    pairTexts = QByteArray();
    pairs += other.pairs;
    other.earlierPairTexts.clear();
    other.pairTexts = QByteArray();
    other.pairs = 0;
}

QByteArray listToLine(ChannelList& list)
{
    qsizetype size = list.header.size() + list.pairTexts.size();
    for (const QByteArray& texts : list.earlierPairTexts)
        size += texts.size();
    QByteArray line;
    line.reserve(size);
    adviseHugePages(line.data(), line.capacity());
    line.append(list.header);
    for (QByteArray& texts : list.earlierPairTexts) {
        line.append(texts);
        // Given up as soon as it is copied, so the pieces' memory shrinks while the line fills.
        texts = QByteArray();
    }
    line.append(list.pairTexts);
    list.header.clear();
    list.earlierPairTexts.clear();
    list.pairTexts = QByteArray();
    list.pairs = 0;
    return line;
}

}
