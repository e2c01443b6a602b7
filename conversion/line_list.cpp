#include "line_list.h"

#include "conversion_error.h"
#include "large_buffer.h"

#include <algorithm>

namespace orvanel {

LineList LineList::fromText(QString text)
{
    LineList list;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    list.storage = std::move(text);

    const QChar* const data = list.storage.constData();
    const qsizetype size = list.storage.size();
    // At most one line per CR or LF, and the last: room reserved once spares the copies of a
    // growing list, and room never used costs no memory.
    const qsizetype breaks = std::count_if(data, data + size, [](QChar c) { return c == u'\r' || c == u'\n'; });
    list.spans.reserve(static_cast<std::size_t>(breaks) + 1);
    adviseHugePages(list.spans.data(), static_cast<qsizetype>(list.spans.capacity() * sizeof(Span)));
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        list.spans.push_back({start, end - start});
        // One CR, then one LF, is passed over: CR LF is one break, LF CR two.
        if (end < size && data[end] == u'\r')
            ++end;
        if (end < size && data[end] == u'\n')
            ++end;
        start = end;
    }
    return list;
}

void LineList::append(QStringView line)
{
    spans.push_back({storage.size(), line.size()});
    storage.append(line);
}

void LineList::appendAll(const LineList& other)
{
    if (isEmpty()) {
        *this = other;
        return;
    }
    spans.reserve(spans.size() + other.spans.size());
    for (std::size_t i = 0; i < other.spans.size(); ++i)
        append(other.line(i));
}

void LineList::clear()
{
    storage.clear();
    spans.clear();
}

QStringView LineList::at(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= spans.size())
        throwListIndexOutOfBounds(index);
    return line(static_cast<std::size_t>(index));
}

int LineList::IndexOf(QStringView text) const
{
    // Simple case folding maps each UTF-16 unit (or surrogate pair) to as many units,
    // so lines of another length can never be equal: skip them without comparing.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].length == text.size()
            && line(i).compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString LineList::joined(QChar separator) const
{
    QString result;
    qsizetype total = 0;
    for (const Span& span : spans)
        total += span.length + 1;
    result.reserve(total);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (i > 0)
            result.append(separator);
        result.append(line(i));
    }
    return result;
}

}
