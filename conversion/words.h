// Splitting one data line into its words.
#pragma once

#include <QStringView>
#include <vector>

namespace orvanel {

// The words of one line, as views into it: valid while the line is.
class WordList {
public:
    int count() const { return static_cast<int>(words.size()); }
    // Throws "List index out of bounds (%d)" outside 0 .. count() - 1.
    QStringView at(int index) const;

    void clear() { words.clear(); }
    void append(QStringView word) { words.push_back(word); }

private:
    std::vector<QStringView> words;
};

// Empties the list, then appends the maximal runs of word characters in line order.
// A word character is a letter or digit (classified per UTF-16 unit) or ".";
// everything else, signs and commas included, separates words and is dropped.
void SplitTextIntoWords(QStringView line, WordList& words);

}
