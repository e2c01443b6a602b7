// Splitting one data line into its words.
#pragma once

#include "conversion_error.h"

#include <QChar>
#include <QLatin1StringView>
#include <QStringView>
#include <array>
#include <vector>

namespace orvanel {

// The words of one line, as views into it (QStringView, or QLatin1StringView for a line held
// in 8 bits): valid while the line is.
template <typename View>
class BasicWordList {
public:
    int count() const { return static_cast<int>(words.size()); }
    // Throws "List index out of bounds (%d)" outside 0 .. count() - 1.
    View at(int index) const
    {
        if (index < 0 || index >= count())
            throwListIndexOutOfBounds(index);
        return words[static_cast<std::size_t>(index)];
    }

    void clear() { words.clear(); }
    void append(View word) { words.push_back(word); }

private:
    std::vector<View> words;
};

using WordList = BasicWordList<QStringView>;

// A word character is a letter or digit (classified per UTF-16 unit) or the period.
inline bool isWordCharacter(QChar c)
{
    const char16_t period = u'.';
    return c == period || c.isLetterOrNumber();
}

// The same for the 256 characters of a line held in 8 bits, looked up.
inline const std::array<bool, 256> latin1WordCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = isWordCharacter(QChar(c));
    return table;
}();

inline bool isWordCharacter(QLatin1Char c)
{
    return latin1WordCharacters[static_cast<unsigned char>(c.toLatin1())];
}

// Empties the list, then appends the maximal runs of word characters in line order.
// A word character is a letter or digit (classified per UTF-16 unit) or ".";
// everything else, signs and commas included, separates words and is dropped.
template <typename View>
void splitWords(View line, BasicWordList<View>& words)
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
        startpos = endpos + 1;
    }
}

inline void SplitTextIntoWords(QStringView line, WordList& words)
{
    splitWords(line, words);
}

}
