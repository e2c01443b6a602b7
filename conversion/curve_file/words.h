// Splitting one data line into its words.
#pragma once

#include "conversion/conversion_error.h"
#include "text_rules.h"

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

// Whether the character is a word character: the period, or what the system classifies as a
// letter or digit (per UTF-16 unit). The first 256 are asked once and looked up, so that the
// lines held in 8 bits, and most characters of the others, cost no call.
inline const std::array<bool, 256> latin1WordCharacters = [] {
    const char16_t period = u'.';
    std::array<bool, 256> table{};
    for (char16_t c = 0; c < 256; ++c)
        table[c] = c == period || isLetterOrDigitUnit(c);
    return table;
}();

inline bool isWordCharacter(QLatin1Char c)
{
    return latin1WordCharacters[static_cast<unsigned char>(c.toLatin1())];
}

inline bool isWordCharacter(QChar c)
{
    return c.unicode() < 256 ? latin1WordCharacters[c.unicode()] : isLetterOrDigitUnit(c.unicode());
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
