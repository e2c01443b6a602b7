// Words as Qt's text cursor finds them, for the word under a double click and for screen readers.
#pragma once

#include <QString>
#include <utility>

namespace orvanel {

// The word at or before the column: back to its start by Qt's word rules, then on to its end
// (a run of word separators such as "." counts as a word of its own). Columns into the line.
std::pair<qsizetype, qsizetype> wordAt(const QString& line, qsizetype column);

}
