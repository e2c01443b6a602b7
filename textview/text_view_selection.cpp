/*
 * Joins lines of a source with LF, either between two positions or from the top up to a limit. The
 * mime data object holds only the shared source and two positions, and each retrieval of plain
 * text runs textBetween on them again.
 */
#include "textview/text_view_selection.h"

#include <utility>

namespace orvanel {

namespace {

const QString plainText = QStringLiteral("text/plain");

}

QString textBetween(const TextSource& source, TextPosition from, TextPosition to)
{
    if (source.lineCount() == 0)
        return {};
    // Once ordered, the column difference on a shared line cannot be negative and the loop runs
    // downwards.
    if (to < from)
        std::swap(from, to);
    if (from.line == to.line)
        return source.lineText(from.line, from.column, to.column - from.column);
    QString text = source.lineText(from.line, from.column);
    for (qsizetype line = from.line + 1; line < to.line; ++line) {
        text.append(u'\n');
        text.append(source.lineText(line));
    }
    text.append(u'\n');
    text.append(source.lineText(to.line, 0, to.column));
    return text;
}

QString textStart(const TextSource& source, qsizetype limit)
{
    QString text;
    for (qsizetype line = 0; line < source.lineCount() && text.size() < limit; ++line) {
        if (line > 0)
            text.append(u'\n');
        // Asks only for the units still missing, so a huge line is not requested whole: with limit
        // 10 and a first line "abcd", the LF makes 5 and the second line gives at most 5.
        text.append(source.lineText(line, 0, limit - text.size()));
    }
    text.truncate(limit);
    // The result is then one unit shorter than the limit.
    if (text.size() == limit && text.back().isHighSurrogate())
        text.chop(1); // no half of a pair
    return text;
}

SelectedTextData::SelectedTextData(std::shared_ptr<const TextSource> selectedSource, TextPosition selectedFrom,
                                   TextPosition selectedTo)
    : source(std::move(selectedSource)), from(selectedFrom), to(selectedTo)
{
}

QStringList SelectedTextData::formats() const
{
    return {plainText};
}

bool SelectedTextData::hasFormat(const QString& mimeType) const
{
    return mimeType == plainText;
}

QVariant SelectedTextData::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType != plainText)
        return {};
    return textBetween(*source, from, to);
}

}
