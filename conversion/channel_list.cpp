#include "channel_list.h"

namespace orvanel {

namespace {

// Appends " text", the common all-ASCII case without a conversion call.
void appendItem(QByteArray& bytes, QStringView text)
{
    char ascii[64];
    qsizetype length = 0;
    ascii[length++] = ' ';
    for (QChar c : text) {
        if (c.unicode() >= 0x80 || length == sizeof ascii) {
            bytes.append(' ');
            bytes.append(text.toUtf8());
            return;
        }
        ascii[length++] = static_cast<char>(c.unicode());
    }
    bytes.append(ascii, length);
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
    header = (headerPrefix(channel) + QString::number(count)).toUtf8();
}

void ChannelList::appendPair(QStringView x, QStringView y)
{
    appendItem(pairTexts, x);
    appendItem(pairTexts, y);
    ++pairs;
}

void ChannelList::appendPairsOf(ChannelList& other)
{
    pairTexts.append(other.pairTexts);
    pairs += other.pairs;
    other.pairTexts = QByteArray();
    other.pairs = 0;
}

QByteArray listToLine(ChannelList& list)
{
    QByteArray line;
    line.reserve(list.header.size() + list.pairTexts.size());
    line.append(list.header);
    line.append(list.pairTexts);
    list.header.clear();
    list.pairTexts.clear();
    list.pairTexts.squeeze();
    list.pairs = 0;
    return line;
}

}
