// Data lines that the word rules would read as a patch although they cannot be one: more words
// than the six columns the header names (a decimal comma, or a SampleID of two words, shifts every
// column after it), or a value whose minus sign the rules would drop. The walk refuses them once
// words 1 to 5 have read as numbers, so that every earlier refusal keeps its text.
#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QStringView>
#include <cstddef>
#include <cstring>

namespace orvanel {

// SampleID, SAMPLE_NAME and the four channels.
inline constexpr int dataLineColumns = 6;

// Whether a minus sign stands directly before the word, a view into the line.
template <typename View>
bool followsMinusSign(View line, View word)
{
    const qsizetype start = word.data() - line.data();
    return start > 0 && QChar(line[start - 1]) == u'-';
}

// Whether the line holds a minus sign anywhere: most lines hold none, and a search of the whole
// line costs less than a look before each of its words.
inline bool holdsMinusSign(QLatin1StringView line)
{
    return std::memchr(line.data(), '-', static_cast<std::size_t>(line.size())) != nullptr;
}
inline bool holdsMinusSign(QStringView line)
{
    return line.contains(u'-');
}

// Whether a minus sign stands directly before one of words 1 to 5, which the rules drop.
template <typename View, typename Words>
bool valueFollowsMinusSign(View line, const Words& words)
{
    if (!holdsMinusSign(line))
        return false;
    for (int k = 1; k < dataLineColumns; ++k)
        if (followsMinusSign(line, words.at(k)))
            return true;
    return false;
}

// Throws a ConversionError for a line of more than six words, or else for the first of its words
// 1 to 5 that follows a minus sign. The sentence names the line (its number in the file, and the
// line itself) and says what is likely wrong.
[[noreturn]] void refuseDataLine(int lineIndex, QStringView line);

}
