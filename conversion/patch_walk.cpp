#include "patch_walk.h"

#include "conversion_error.h"
#include "curve_file.h"
#include "number_text.h"
#include "words.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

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

namespace {

// Visits `count` lines upward from the line just above `below`; returns `count` less the
// patches dropped.
int walkStretch(const LineList& lines, int below, int count, int curveType, QChar separator,
                ChannelLists& channels)
{
    int actual_number_of_sets = count;
    for (ChannelList* list : {&channels.cyanContents, &channels.magentaContents,
                              &channels.yellowContents, &channels.blackContents})
        list->expectPairs(count);
    WordList lineWords;
    int i = below;
    for (int visited = 0; visited < count; ++visited) {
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

// Below this many patches per thread, starting a thread costs more than it saves.
constexpr int fewestPatchesPerThread = 16384;
constexpr unsigned mostThreads = 8;

unsigned threadsFor(int number_of_sets, unsigned cores)
{
    const unsigned useful = static_cast<unsigned>(std::max(number_of_sets / fewestPatchesPerThread, 1));
    return std::min({useful, std::max(cores, 1u), mostThreads});
}

}

int walkPatches(const LineList& lines, int number_of_sets, int curveType, QChar separator,
                ChannelLists& channels, unsigned threads)
{
    const int end = lines.IndexOf(endMarker);
    if (threads == 0)
        threads = threadsFor(number_of_sets, std::thread::hardware_concurrency());
    if (threads <= 1 || number_of_sets < static_cast<int>(threads))
        return walkStretch(lines, end, number_of_sets, curveType, separator, channels);

    // Each thread walks one stretch of the visiting order into lists of its own; the stretches
    // are joined in visiting order. A stretch stops at its first failure, and the first stretch
    // that failed holds the first failure in visiting order: that one is reported.
    struct Stretch {
        int below = 0;
        int count = 0;
        ChannelLists lists;
        int kept = 0;
        std::exception_ptr failure;
    };
    std::vector<Stretch> stretches(threads);
    int below = end;
    for (unsigned k = 0; k < threads; ++k) {
        stretches[k].below = below;
        stretches[k].count = number_of_sets / static_cast<int>(threads)
            + (k < static_cast<unsigned>(number_of_sets) % threads ? 1 : 0);
        below -= stretches[k].count;
    }
    auto walk = [&](Stretch& stretch, ChannelLists& into) {
        try {
            stretch.kept = walkStretch(lines, stretch.below, stretch.count, curveType, separator, into);
        } catch (...) {
            stretch.failure = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned k = 1; k < threads; ++k)
        workers.emplace_back(walk, std::ref(stretches[k]), std::ref(stretches[k].lists));
    // The first stretch goes straight into the caller's lists.
    walk(stretches[0], channels);
    for (std::thread& worker : workers)
        worker.join();

    int actual_number_of_sets = 0;
    for (unsigned k = 0; k < threads; ++k) {
        if (stretches[k].failure)
            std::rethrow_exception(stretches[k].failure);
        if (k > 0) {
            channels.cyanContents.appendPairsOf(stretches[k].lists.cyanContents);
            channels.magentaContents.appendPairsOf(stretches[k].lists.magentaContents);
            channels.yellowContents.appendPairsOf(stretches[k].lists.yellowContents);
            channels.blackContents.appendPairsOf(stretches[k].lists.blackContents);
        }
        actual_number_of_sets += stretches[k].kept;
    }
    return actual_number_of_sets;
}

}
