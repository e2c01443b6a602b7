/*
 * Cuts a line into runs of letters, digits and periods, stored as views, so the line must outlive
 * the list.
 */
#include "words.h"

#include "conversion_error.h"

namespace orvanel {

namespace {

bool isWordCharacter(QChar c)
{
    const char16_t period = u'.';
    return c == period || c.isLetterOrNumber();
}

}

QStringView WordList::at(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexOutOfBounds(index);
    return words[static_cast<std::size_t>(index)];
}

void SplitTextIntoWords(QStringView line, WordList& words)
{
    words.clear();
    const qsizetype size = line.size();
    qsizetype startpos = 0;
    for (;;) {
        while (startpos < size && !isWordCharacter(line[startpos]))
            ++startpos;
        if (startpos >= size)
            return;
        qsizetype endpos = startpos + 1;
        while (endpos < size && isWordCharacter(line[endpos]))
            ++endpos;
        words.append(line.mid(startpos, endpos - startpos));
        // The character at endpos is a separator or the line's end, so it is skipped untested: in
        // "-1.5,20" the first word runs from 1 up to 4 and the search resumes at 5.
        startpos = endpos + 1;
    }
}

}
