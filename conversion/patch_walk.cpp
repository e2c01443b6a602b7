#include "patch_walk.h"

#include "conversion_error.h"
#include "curve_file.h"
#include "number_text.h"
#include "words.h"

#include <cmath>

namespace orvanel {

namespace {

double storeAsDouble(Extended value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw ConversionError(QStringLiteral("Floating point overflow"));
    return stored;
}

// The number text of 1 - p/100 for the percentage p that the word holds.
NumberText valueText(QStringView word, QChar separator)
{
    const Extended percentage = numberFromText(word, separator);
    return writeNumberText(1.0L - percentage / 100, separator);
}

}

int buildWasatchPressCurvesTStrings(int curveType, int number_of_sets,
                                    QStringView cyanString, QStringView magentaString,
                                    QStringView yellowString, QStringView blackString,
                                    QStringView decNameString,
                                    ChannelList& cyanContents, ChannelList& magentaContents,
                                    ChannelList& yellowContents, ChannelList& blackContents,
                                    QChar separator)
{
    const double reference = storeAsDouble(numberFromText(decNameString, separator));
    const QStringView texts[4] = {cyanString, magentaString, yellowString, blackString};
    double values[4];
    for (int channel = 0; channel < 4; ++channel) {
        const Extended read = numberFromText(texts[channel], separator);
        // Reflect mirrors in extended precision; the value read is not rounded to double first.
        values[channel] = storeAsDouble(curveType == CurveType::Reflect
                                            ? 2 * static_cast<Extended>(reference) - read
                                            : read);
    }
    for (double value : values)
        if (value < 0)
            return number_of_sets - 1;
    for (double value : values)
        if (value > 1)
            return number_of_sets - 1;

    ChannelList* lists[4] = {&cyanContents, &magentaContents, &yellowContents, &blackContents};
    for (int channel = 0; channel < 4; ++channel) {
        const NumberText value = writeNumberText(values[channel], separator);
        if (curveType == CurveType::Invert)
            lists[channel]->appendPair(value.view(), decNameString);
        else
            lists[channel]->appendPair(decNameString, value.view());
    }
    return number_of_sets;
}

int walkPatches(const LineList& lines, int number_of_sets, int curveType, QChar separator,
                ChannelLists& channels)
{
    int actual_number_of_sets = number_of_sets;
    WordList lineWords;
    int i = lines.IndexOf(endMarker);
    for (int visited = 0; visited < number_of_sets; ++visited) {
        --i;
        SplitTextIntoWords(lines.at(i), lineWords);
        // Each word is taken and converted before the next one is looked at.
        const NumberText decNameString = valueText(lineWords.at(1), separator);
        const NumberText cyanString = valueText(lineWords.at(2), separator);
        const NumberText magentaString = valueText(lineWords.at(3), separator);
        const NumberText yellowString = valueText(lineWords.at(4), separator);
        const NumberText blackString = valueText(lineWords.at(5), separator);
        actual_number_of_sets = buildWasatchPressCurvesTStrings(
            curveType, actual_number_of_sets,
            cyanString.view(), magentaString.view(), yellowString.view(), blackString.view(),
            decNameString.view(),
            channels.cyanContents, channels.magentaContents, channels.yellowContents,
            channels.blackContents, separator);
    }
    return actual_number_of_sets;
}

}
