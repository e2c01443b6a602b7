// The press-curves file's format, in one place for the writer, the reader, the texts and the plot:
// four lines in channel order, each the channel's name, the fixed word twice, the point count
// and the points.
#pragma once

#include <QLatin1StringView>
#include <array>
#include <cstddef>
#include <cstdint>

namespace orvanel {

// Wherever the four channels come one after another: the data columns, the channel lists and the
// lines of the file. A channel's number is its place in this order.
enum class Channel { Cyan, Magenta, Yellow, Black };
inline constexpr int channelCount = 4;

// Each channel's name as the file writes it.
inline constexpr std::array<QLatin1StringView, channelCount> channelNamesInFile = {
    QLatin1StringView("CYAN"), QLatin1StringView("MAGENTA"), QLatin1StringView("YELLOW"), QLatin1StringView("BLACK")};

// Each channel's name as the operator reads it, in sentences, captions and legends.
inline constexpr std::array<QLatin1StringView, channelCount> channelNamesForOperator = {
    QLatin1StringView("Cyan"), QLatin1StringView("Magenta"), QLatin1StringView("Yellow"), QLatin1StringView("Black")};

inline QLatin1StringView channelNameInFile(int channel)
{
    return channelNamesInFile[static_cast<std::size_t>(channel)];
}

inline QLatin1StringView channelNameForOperator(int channel)
{
    return channelNamesForOperator[static_cast<std::size_t>(channel)];
}

// The word after the channel's name, twice: fixed text, not the output of number formatting, and
// the same in every locale.
inline constexpr QLatin1StringView fixedHeaderWord("1E+030");

// The channel's name, the fixed word twice and the point count come before the points.
inline constexpr int headerWords = 4;

// The file's values are written to the sixth decimal, so whole millionths decide them; one is a
// million of them.
inline constexpr std::int64_t millionthsInOne = 1000000;

}
