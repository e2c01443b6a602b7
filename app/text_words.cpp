/*
 * Finds the word at a column by letting Qt locate its start and scanning on for its end.
 */
#include "text_words.h"

#include <QTextLayout>

namespace orvanel {

namespace {

// The characters at which Qt's text cursor ends a word.
bool isWordSeparator(QChar c)
{
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

}

std::pair<qsizetype, qsizetype> wordAt(const QString& line, qsizetype column)
{
    const qsizetype length = line.size();
    qsizetype start = column;
    // At the line's end after a space or separator the result is empty.
    if (column > 0 && !(column == length && (line[column - 1].isSpace() || isWordSeparator(line[column - 1])))) {
        const QTextLayout layout(line);
        // Searching from one past the column lets a column on a word's first letter find that
        // word.
        start = layout.previousCursorPosition(int(column < length ? column + 1 : column), QTextLayout::SkipWords);
    }
    qsizetype end = start;
    if (end < length && isWordSeparator(line[end])) {
        while (end < length && isWordSeparator(line[end]))
            ++end;
    } else {
        while (end < length && !line[end].isSpace() && !isWordSeparator(line[end]))
            ++end;
    }
    return {start, end};
}

}
