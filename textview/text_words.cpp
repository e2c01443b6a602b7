/*
 * Finds word ranges and caret stops by combining Qt's cursor movement with a scan for spaces and
 * separators. For a source, both searches go through aroundColumn, which lays out a small part of
 * the line and turns the result back into line columns.
 */
#include "textview/text_words.h"

#include <QTextLayout>
#include <algorithm>

namespace orvanel {

namespace {

// Runs find on a part of the line around the column, widened until the range it gives
// [start, end) in the part is not cut short by either end of the part.
template <typename Find>
std::pair<qsizetype, qsizetype> aroundColumn(const TextSource& source, qsizetype line, qsizetype column, Find find)
{
    const qsizetype length = source.lineLength(line);
    // A range touching a cut edge might go on beyond it, so the part grows fourfold. At column
    // 1000 of 5000 the first part is [744, 1256); if the range starts at its edge, the next is [0,
    // 2024).
    for (qsizetype reach = 256;; reach *= 4) {
        const qsizetype from = std::max<qsizetype>(0, column - reach);
        const qsizetype to = std::min(length, column + reach);
        const QString part = source.lineText(line, from, to - from);
        const auto [start, end] = find(part, column - from);
        const bool cut = (from > 0 && start == 0) || (to < length && end == part.size());
        if (!cut || (from == 0 && to == length))
            return {from + start, from + end};
    }
}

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
    // At the line's end after a space or separator, start stays at the column and the range is
    // empty.
    if (column > 0 && !(column == length && (line[column - 1].isSpace() || isWordSeparator(line[column - 1])))) {
        const QTextLayout layout(line);
        // Qt steps back over spaces first, so starting one further on keeps the word that begins
        // at the column: in "foo bar", column 4 asks from 5 and gets 4, where asking from 4 would
        // give 0.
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

std::pair<qsizetype, qsizetype> wordAt(const TextSource& source, qsizetype line, qsizetype column)
{
    return aroundColumn(source, line, column, [](const QString& part, qsizetype at) { return wordAt(part, at); });
}

qsizetype nextBoundary(const TextSource& source, qsizetype line, qsizetype column, bool words, bool forward)
{
    const QTextLayout::CursorMode mode = words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    // The column is one end of the range, so only the side being moved towards can force a wider
    // part.
    const auto [start, end] = aroundColumn(source, line, column, [&](const QString& part, qsizetype at) {
        const QTextLayout layout(part);
        const qsizetype next = forward ? layout.nextCursorPosition(int(at), mode) : layout.previousCursorPosition(int(at), mode);
        return forward ? std::pair(at, next) : std::pair(next, at);
    });
    return forward ? end : start;
}

}
