#include "channel_list.h"

#include "base/large_buffer.h"
#include "conversion/ansi_code_page.h"

#include <algorithm>
#include <cstring>

namespace orvanel {

namespace {

// The longest header: "MAGENTA 1E+030 1E+030 " and a count of up to eleven characters.
constexpr qsizetype headerRoom = 40;

// Puts " text" into the buffer when the text is ASCII and fits; false otherwise.
bool putAscii(char* buffer, qsizetype capacity, qsizetype& length, QStringView text)
{
    if (text.size() + 1 > capacity - length)
        return false;
    buffer[length++] = ' ';
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
        buffer[length++] = static_cast<char>(c.unicode());
    }
    return true;
}

}

QString headerPrefix(Channel channel)
{
    return QStringLiteral("%1 %2 %2 ").arg(channelNameInFile(static_cast<int>(channel)), fixedHeaderWord);
}

void ChannelList::setHeader(int count)
{
    header = (headerPrefix(channel) + QString::number(count)).toLatin1();
}

void ChannelList::appendBytes(const char* bytes, qsizetype count)
{
    // Memory is made ready a step at a time, within the space expected for the pairs.
    constexpr qsizetype step = 256 * 1024;
    if (filled + count > pairTexts.size()) {
        pairTexts.truncate(filled);
        appendPrepared(pairTexts, std::max(count, std::min(step, pairTexts.capacity() - filled)));
    }
    std::memcpy(pairTexts.data() + filled, bytes, static_cast<std::size_t>(count));
    filled += count;
}

void ChannelList::makeHeaderRoom()
{
    if (filled == 0) {
        const char blank[headerRoom] = {};
        appendBytes(blank, headerRoom);
    }
}

void ChannelList::appendPair(QStringView x, QStringView y)
{
    makeHeaderRoom();
    // The common all-ASCII pair goes in with one copy and no conversion call.
    char ascii[96];
    qsizetype length = 0;
    if (putAscii(ascii, sizeof ascii, length, x) && putAscii(ascii, sizeof ascii, length, y)) {
        appendBytes(ascii, length);
    } else {
        const QByteArray pair = ' ' + encodeAnsiCodePage(x) + ' ' + encodeAnsiCodePage(y);
        appendBytes(pair.constData(), pair.size());
    }
    ++pairs;
}

void ChannelList::expectPairs(int count)
{
    // A pair of six-decimal fractions (" 0.123456 0.123456") takes 18 bytes; space that is
    // never written costs no memory.
    constexpr qsizetype typicalPairBytes = 20;
    makeHeaderRoom();
    pairTexts.reserve(filled + count * typicalPairBytes);
}

void ChannelList::appendPairsOf(ChannelList& other)
{
    if (other.pairs > 0) {
        makeHeaderRoom();
        pairTexts.truncate(filled);
        other.pairTexts.truncate(other.filled);
        appendReleasing(pairTexts, other.pairTexts, headerRoom);
        filled = pairTexts.size();
    }
    pairs += other.pairs;
    other.pairTexts = QByteArray();
    other.filled = 0;
    other.pairs = 0;
}

QByteArray listToLine(ChannelList& list)
{
    QByteArray line = std::move(list.pairTexts);
    line.truncate(list.filled);
    list.pairTexts = QByteArray();
    list.filled = 0;
    list.pairs = 0;
    const QByteArray header = std::move(list.header);
    list.header = QByteArray();
    if (line.size() < headerRoom)
        return header;
    const qsizetype unused = headerRoom - header.size();
    if (unused < 0)
        return header + line.mid(headerRoom);
    // The header goes into its space; dropping the bytes in front of it moves no text.
    std::memcpy(line.data() + unused, header.constData(), static_cast<size_t>(header.size()));
    line.remove(0, unused);
    return line;
}

}
