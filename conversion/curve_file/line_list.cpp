/*
 * Keeps a text in one buffer with an index of its lines, and gives lines back as views into that
 * buffer. The text is held as Latin-1 until a character above 0xFF makes it UTF-16; wide tells
 * which buffer is in use. The index is packed: the low 32 bits of each start, the carries beyond
 * them apart, and the break lengths in two bits each. startOf and endOf put a line's bounds
 * together from these. A change to the list can leave earlier views dangling.
 */
#include "conversion/line_list.h"

#include "base/large_buffer.h"
#include "conversion/conversion_error.h"
#include "text_rules.h"

#include <algorithm>
#include <utility>

namespace orvanel {

namespace {

bool fitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

template <typename Char>
bool isBreak(Char c)
{
    return c == Char('\r') || c == Char('\n');
}

}

LineList LineList::fromText(QString text)
{
    // The text ends at its first NUL; whatever follows is dropped before the lines are counted.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    if (fitsLatin1(text)) {
        // A copy of half the size: converting in place would keep the UTF-16 buffer's memory.
        QByteArray latin1 = std::as_const(text).toLatin1();
        text = QString();
        return fromLatin1(std::move(latin1));
    }
    LineList list;
    list.wide = true;
    list.wideText = std::move(text);
    list.indexLines(reinterpret_cast<const char16_t*>(list.wideText.constData()), list.wideText.size());
    return list;
}

LineList LineList::fromLatin1(QByteArray text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    LineList list;
    list.narrowText = std::move(text);
    list.indexLines(reinterpret_cast<const unsigned char*>(list.narrowText.constData()), list.narrowText.size());
    return list;
}

template <typename Char>
void LineList::indexLines(const Char* data, qsizetype size)
{
    // At most one line per CR or LF, and the last: space reserved once spares the copies of a
    // growing index, and space never used costs no memory.
    const auto breaks = static_cast<std::size_t>(std::count_if(data, data + size, isBreak<Char>));
    starts.reserve(breaks + 1);
    // Four lines share a byte: 4 breaks make at most 5 lines, which need 2 bytes, and 4 / 4 + 1 is
    // 2.
    breakLengths.reserve(breaks / 4 + 1);
    adviseHugePages(starts.data(), static_cast<qsizetype>(starts.capacity() * sizeof(std::uint32_t)));
    qsizetype start = 0;
    // "a", CR LF, CR LF, "b" gives starts 0, 3 and 5 with break lengths 2, 2 and 0. A break at the
    // very end opens no further line, and an empty text has no lines.
    while (start < size) {
        qsizetype end = start;
        while (end < size && !isBreak(data[end]))
            ++end;
        const qsizetype lineEnd = end;
        // One CR, then one LF, is passed over: CR LF is one break, LF CR two.
        if (end < size && data[end] == Char('\r'))
            ++end;
        if (end < size && data[end] == Char('\n'))
            ++end;
        addLine(start, static_cast<int>(end - lineEnd));
        start = end;
    }
}

void LineList::addLine(qsizetype start, int breakLength)
{
    const std::size_t line = starts.size();
    // Entry k of startCarries is the first line that starts at or beyond (k + 1) times 2^32. A
    // loop, because one long line can carry the next start past several multiples. Lines must be
    // added in order of their starts to keep the entries ascending.
    while ((static_cast<std::uint64_t>(start) >> 32) > startCarries.size())
        startCarries.push_back(static_cast<int>(line));
    starts.push_back(static_cast<std::uint32_t>(start));
    if (line % 4 == 0)
        breakLengths.push_back(0);
    breakLengths.back() |= static_cast<std::uint8_t>(breakLength << (line % 4 * 2));
}

qsizetype LineList::startOf(std::size_t index) const
{
    const auto carries = std::upper_bound(startCarries.begin(), startCarries.end(), static_cast<int>(index))
        - startCarries.begin();
    return static_cast<qsizetype>((static_cast<std::uint64_t>(carries) << 32) | starts[index]);
}

qsizetype LineList::endOf(std::size_t index) const
{
    const qsizetype next = index + 1 < starts.size() ? startOf(index + 1) : textSize();
    return next - ((breakLengths[index / 4] >> (index % 4 * 2)) & 3);
}

void LineList::widen()
{
    // Each Latin-1 byte becomes exactly one UTF-16 unit, so the starts and break lengths hold
    // without a new index.
    wideText = QString::fromLatin1(narrowText);
    narrowText = QByteArray();
    wide = true;
}

void LineList::append(QStringView line)
{
    if (!wide && !fitsLatin1(line))
        widen();
    // Recorded before the text grows, while its size is still the new line's start. The break
    // length is 0: appended lines lie end to end, and only the index parts them.
    addLine(textSize(), 0);
    if (wide)
        wideText.append(line);
    else
        narrowText.append(line.toLatin1());
}

void LineList::append(QLatin1StringView line)
{
    addLine(textSize(), 0);
    if (wide)
        wideText.append(line);
    else
        narrowText.append(line.data(), line.size());
}

void LineList::appendAll(const LineList& other)
{
    // An empty list takes the other's text whole, breaks and encoding included. Otherwise the
    // lines are added one by one without their breaks, and this list widens only when a line needs
    // it.
    if (isEmpty()) {
        *this = other;
        return;
    }
    reserve(other.textSize(), other.count());
    for (int i = 0; i < other.count(); ++i) {
        if (other.wide)
            append(other.utf16At(i));
        else
            append(other.latin1At(i));
    }
}

void LineList::clear()
{
    *this = LineList();
}

void LineList::reserve(qsizetype characters, int lines)
{
    if (wide)
        wideText.reserve(wideText.size() + characters);
    else
        narrowText.reserve(narrowText.size() + characters);
    // Both figures count what is to be added, on top of what the list already holds.
    starts.reserve(starts.size() + static_cast<std::size_t>(lines));
    breakLengths.reserve((starts.size() + static_cast<std::size_t>(lines)) / 4 + 1);
}

void LineList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexOutOfBounds(index);
}

QAnyStringView LineList::at(int index) const
{
    checkIndex(index);
    if (wide)
        return utf16At(index);
    return latin1At(index);
}

QLatin1StringView LineList::latin1At(int index) const
{
    checkIndex(index);
    const qsizetype start = startOf(static_cast<std::size_t>(index));
    return QLatin1StringView(narrowText.constData() + start, endOf(static_cast<std::size_t>(index)) - start);
}

QStringView LineList::utf16At(int index) const
{
    checkIndex(index);
    const qsizetype start = startOf(static_cast<std::size_t>(index));
    return QStringView(wideText).mid(start, endOf(static_cast<std::size_t>(index)) - start);
}

int LineList::IndexOf(QStringView text) const
{
    const CaselessLineMatcher matcher(text);
    for (int i = 0; i < count(); ++i) {
        if (wide ? matcher.matches(utf16At(i)) : matcher.matches(latin1At(i)))
            return i;
    }
    return -1;
}

QString LineList::joined(QChar separator) const
{
    QString result;
    // Enough for any result: the text's size covers the lines, breaks included, and there is one
    // separator fewer than there are lines.
    result.reserve(textSize() + count());
    for (int i = 0; i < count(); ++i) {
        if (i > 0)
            result.append(separator);
        if (wide)
            result.append(utf16At(i));
        else
            result.append(latin1At(i));
    }
    return result;
}

}
