// Graphemes and words as Qt's text cursor finds them, for the caret, a double click and screen
// readers alike.
#pragma once

#include "textview/text_source.h"

#include <QString>
#include <utility>

namespace orvanel {

// The word at or before the column: back to its start by Qt's word rules, then on to its end
// (a run of word separators such as "." counts as a word of its own). Columns into the line.
std::pair<qsizetype, qsizetype> wordAt(const QString& line, qsizetype column);

// The same word in a line of a source, read only around the column, however long the word.
std::pair<qsizetype, qsizetype> wordAt(const TextSource& source, qsizetype line, qsizetype column);

// The next or previous place the caret may stop in the line: a grapheme's edge (a combining
// sequence or a surrogate pair is never split) or, by words, a word's start or the line's end.
// The column itself at the line's end (forward) or start (back).
qsizetype nextBoundary(const TextSource& source, qsizetype line, qsizetype column, bool words, bool forward);

}
