#include "patch_walk.h"

#include "base/large_buffer.h"
#include "base/side_by_side.h"
#include "conversion/conversion_error.h"
#include "conversion/press_curves_format.h"
#include "curve_file.h"
#include "data_line_faults.h"
#include "number_text.h"
#include "short_decimals.h"
#include "words.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace orvanel {

namespace {

template <typename Real>
double storeAsDouble(Real value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw ConversionError(QStringLiteral("Floating point overflow"));
    return stored;
}

// The value texts the patch step takes: each gives its characters, its whole millionths when
// they decided it (its value then needs no reading), and whether the number-text rules wrote it
// (a kept channel's text then has at most six decimals and is what writing its double anew gives).

// A value text of the walk: the number text of 1 - p/100 for the percentage p that a word holds.
struct WalkValueText {
    static constexpr bool writtenByTheRules = true;
    NumberText characters;
    std::optional<std::int64_t> millionths;
    QStringView text() const { return characters.view(); }
};

template <typename Real>
Real percentageOf(QStringView word, QChar separator)
{
    return numberFromTextAs<Real>(word, separator);
}

template <typename Real>
Real percentageOf(QLatin1StringView word, QChar separator)
{
    return numberFromTextAs<Real>(QString(word), separator);
}

// Most words of a curve file are decided in whole numbers; the others take the reference path.
template <typename Real, typename View>
WalkValueText valueText(View word, QChar separator)
{
    if (const std::optional<std::int64_t> millionths = complementInMillionths(word, separator))
        return {millionthsText(*millionths, separator), millionths};
    const Real percentage = percentageOf<Real>(word, separator);
    return {writeNumberTextOf<Real>(Real(1) - percentage / Real(100), separator), std::nullopt};
}

// The value a value text reads as: known without reading when its millionths are.
template <typename Real, typename ValueText>
Real readBack(const ValueText& value, QChar separator)
{
    return value.millionths ? millionthsValue<Real>(*value.millionths) : numberFromTextAs<Real>(value.text(), separator);
}

// The five doubles of one patch in the mode, each value read (readValue(0) the reference,
// readValue(1) to readValue(4) the channels) and stored before the next is read.
template <typename Real, typename ReadValue>
PatchValues storedValues(CurveType curveType, ReadValue readValue)
{
    PatchValues values;
    values.reference = storeAsDouble(readValue(0));
    for (int channel = 0; channel < channelCount; ++channel) {
        const Real read = readValue(channel + 1);
        // Reflect mirrors in extended precision; the value read is not rounded to double first.
        values.channels[channel] = storeAsDouble(curveType == CurveType::Reflect
                                                     ? Real(2) * Real(values.reference) - read
                                                     : read);
    }
    return values;
}

// 0 and 1 themselves pass; the reference is not tested.
bool inRange(const PatchValues& values)
{
    for (double value : values.channels)
        if (value < 0)
            return false;
    for (double value : values.channels)
        if (value > 1)
            return false;
    return true;
}

template <typename ValueText>
bool allInMillionths(const PatchTexts<ValueText>& valueTexts)
{
    return std::all_of(std::begin(valueTexts), std::end(valueTexts),
                       [](const ValueText& value) { return value.millionths.has_value(); });
}

// inRange for values known in millionths: rounding to extended and then to double keeps 0 and 1
// and the order, so a channel's double lies in 0 to 1 exactly when its millionths do.
template <typename ValueText>
bool inRangeByMillionths(const PatchTexts<ValueText>& valueTexts)
{
    return std::all_of(std::begin(valueTexts) + 1, std::end(valueTexts), [](const ValueText& value) {
        return *value.millionths >= 0 && *value.millionths <= millionthsInOne;
    });
}

// One pair text per channel: (reference, channel), or (channel, reference) in Invert.
void appendPairs(CurveType curveType, QStringView decNameString, const QStringView (&channelTexts)[channelCount],
                 const std::array<ChannelList*, channelCount>& lists)
{
    for (int channel = 0; channel < channelCount; ++channel) {
        if (curveType == CurveType::Invert)
            lists[channel]->appendPair(channelTexts[channel], decNameString);
        else
            lists[channel]->appendPair(decNameString, channelTexts[channel]);
    }
}

// The reference keeps the caller's text; each channel's double is written anew.
template <typename Real>
void appendWrittenPairs(CurveType curveType, const PatchValues& values, QStringView decNameString,
                        const std::array<ChannelList*, channelCount>& lists, QChar separator)
{
    NumberText written[channelCount];
    QStringView texts[channelCount];
    for (int channel = 0; channel < channelCount; ++channel) {
        const double value = values.channels[channel];
        // A kept value lies in 0 to 1, where its text is mostly decided on its exact value.
        const std::optional<NumberText> decided = unitIntervalText(value, separator);
        written[channel] = decided ? *decided : writeNumberTextOf<Real>(Real(value), separator);
        texts[channel] = written[channel].view();
    }
    appendPairs(curveType, decNameString, texts, lists);
}

// The walk's observer, told of the patch at a line with its stored values.
struct LineObserver {
    static constexpr bool needsValues = true;
    LineObserver(PatchObserver* observer, int lineIndex) : observer(*observer), lineIndex(lineIndex) {}
    void operator()(const PatchValues& values, bool kept) const { observer.patchVisited(lineIndex, values, kept); }
    PatchObserver& observer;
    int lineIndex;
};

}

// A value known in whole millionths needs no reading, and in Standard and Invert with nobody to
// hear of the values no double at all. In Standard and Invert a kept channel's text that the
// rules wrote goes into its list as it is; any other is written anew from its double.
template <typename Real, typename Observe, typename ValueText>
int buildWasatchPressCurvesTStrings(CurveType curveType, int number_of_sets, const PatchTexts<ValueText>& valueTexts,
                                    const std::array<ChannelList*, channelCount>& lists, QChar separator, Observe observe)
{
    const bool valuesNeeded = Observe::needsValues || curveType == CurveType::Reflect || !allInMillionths(valueTexts);
    PatchValues values;
    if (valuesNeeded)
        values = storedValues<Real>(curveType, [&](int k) { return readBack<Real>(valueTexts[k], separator); });
    const bool kept = valuesNeeded ? inRange(values) : inRangeByMillionths(valueTexts);
    const QStringView decNameString = valueTexts[0].text();
    if (kept && curveType != CurveType::Reflect && ValueText::writtenByTheRules) {
        const QStringView texts[channelCount] = {valueTexts[1].text(), valueTexts[2].text(), valueTexts[3].text(),
                                      valueTexts[4].text()};
        appendPairs(curveType, decNameString, texts, lists);
    } else if (kept) {
        appendWrittenPairs<Real>(curveType, values, decNameString, lists, separator);
    }
    observe(values, kept);
    return kept ? number_of_sets : number_of_sets - 1;
}

template int buildWasatchPressCurvesTStrings<Extended>(CurveType, int, const PatchTexts<CallersValueText>&,
                                                       const std::array<ChannelList*, channelCount>&, QChar, NoObserver);

namespace {

template <typename View>
View lineAs(const LineList& lines, int index);
template <>
QStringView lineAs<QStringView>(const LineList& lines, int index) { return lines.utf16At(index); }
template <>
QLatin1StringView lineAs<QLatin1StringView>(const LineList& lines, int index) { return lines.latin1At(index); }

// Visits `count` lines upward from the line just above `below`, held as View; returns `count`
// less the patches dropped. Observe says who hears of each patch.
template <typename Real, typename View, typename Observe>
int walkPartOf(const LineList& lines, int below, int count, CurveType curveType, QChar separator,
               ChannelLists& channels, PatchObserver* observer, bool releaseWalkedLines)
{
    const std::array<ChannelList*, channelCount> lists = {&channels[0], &channels[1], &channels[2], &channels[3]};
    int actual_number_of_sets = count;
    BasicWordList<View> lineWords;
    // The lines of a part lie one after the other in memory, and the walk goes from the last
    // to the first: those walked lie after the end of the line about to be walked. Memory is
    // handed back a megabyte at a time, only whole pages between the end of that line and the
    // start of the line after the part (the next part's, or the end marker).
    const char* released = releaseWalkedLines ? reinterpret_cast<const char*>(lineAs<View>(lines, below).data()) : nullptr;
    constexpr qsizetype releaseStep = 1024 * 1024;
    int i = below;
    for (int visited = 0; visited < count; ++visited) {
        --i;
        const View line = lineAs<View>(lines, i);
        const char* const lineEnd = reinterpret_cast<const char*>(line.data() + line.size());
        if (released && released - lineEnd >= releaseStep)
            released = releaseMemory(lineEnd, released);
        splitWords(line, lineWords);
        // Each word is taken and converted before the next one is looked at.
        PatchTexts<WalkValueText> valueTexts;
        for (int k = 0; k < 5; ++k)
            valueTexts[k] = valueText<Real>(lineWords.at(k + 1), separator);
        // Words 1 to 5 read as numbers, so their refusals come first; a line that still cannot be
        // a patch is refused here.
        if (lineWords.count() > dataLineColumns || valueFollowsMinusSign(line, lineWords))
            refuseDataLine(i, line.toString());
        actual_number_of_sets = buildWasatchPressCurvesTStrings<Real>(curveType, actual_number_of_sets, valueTexts,
                                                                      lists, separator, Observe(observer, i));
    }
    return actual_number_of_sets;
}

template <typename Real, typename View>
int walkPartAs(const LineList& lines, int below, int count, CurveType curveType, QChar separator,
               ChannelLists& channels, PatchObserver* observer, bool releaseWalkedLines)
{
    if (observer)
        return walkPartOf<Real, View, LineObserver>(lines, below, count, curveType, separator, channels, observer,
                                                    releaseWalkedLines);
    return walkPartOf<Real, View, NoObserver>(lines, below, count, curveType, separator, channels, nullptr,
                                              releaseWalkedLines);
}

template <typename Real>
int walkPart(const LineList& lines, int below, int count, CurveType curveType, QChar separator,
             ChannelLists& channels, PatchObserver* observer, bool releaseWalkedLines)
{
    for (ChannelList& list : channels)
        list.expectPairs(count);
    if (lines.isLatin1())
        return walkPartAs<Real, QLatin1StringView>(lines, below, count, curveType, separator, channels, observer,
                                                   releaseWalkedLines);
    return walkPartAs<Real, QStringView>(lines, below, count, curveType, separator, channels, observer,
                                         releaseWalkedLines);
}

class RecordingObserver : public PatchObserver {
public:
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override
    {
        visits.push_back({lineIndex, values, kept});
    }
    void replayTo(PatchObserver& observer) const
    {
        for (const Visit& visit : visits)
            observer.patchVisited(visit.lineIndex, visit.values, visit.kept);
    }

private:
    struct Visit {
        int lineIndex;
        PatchValues values;
        bool kept;
    };
    std::vector<Visit> visits;
};

// Below this many patches per thread, starting a thread costs more than it saves.
constexpr int fewestPatchesPerThread = 16384;
constexpr unsigned mostThreads = 8;

unsigned threadsFor(int number_of_sets, unsigned cores)
{
    const unsigned useful = static_cast<unsigned>(std::max(number_of_sets / fewestPatchesPerThread, 1));
    return std::min({useful, std::max(cores, 1u), mostThreads});
}

}

template <typename Real>
int walkPatchesWith(const LineList& lines, int number_of_sets, CurveType curveType, QChar separator,
                    ChannelLists& channels, unsigned threads, PatchObserver* observer, bool releaseWalkedLines)
{
    const int end = lines.IndexOf(endMarker);
    if (threads == 0)
        threads = threadsFor(number_of_sets, std::thread::hardware_concurrency());
    if (threads <= 1 || number_of_sets < static_cast<int>(threads))
        return walkPart<Real>(lines, end, number_of_sets, curveType, separator, channels, observer,
                              releaseWalkedLines);

    // Each thread walks one part of the visiting order into lists of its own; the parts
    // are joined in visiting order. A part stops at its first failure, and the first part
    // that failed holds the first failure in visiting order: that one is reported. What an
    // observer is to hear is recorded per part and told in visiting order after the join.
    struct Part {
        int below = 0;
        int count = 0;
        ChannelLists lists;
        int kept = 0;
        std::exception_ptr failure;
        RecordingObserver record;
    };
    std::vector<Part> parts(threads);
    int below = end;
    for (unsigned k = 0; k < threads; ++k) {
        parts[k].below = below;
        parts[k].count = number_of_sets / static_cast<int>(threads)
            + (k < static_cast<unsigned>(number_of_sets) % threads ? 1 : 0);
        below -= parts[k].count;
    }
    auto walk = [&](Part& part, ChannelLists& into) {
        try {
            part.kept = walkPart<Real>(lines, part.below, part.count, curveType, separator, into,
                                       observer ? &part.record : nullptr, releaseWalkedLines);
        } catch (...) {
            part.failure = std::current_exception();
        }
    };
    // The caller's lists take in every part in the end: space for all of them now.
    for (ChannelList& list : channels)
        list.expectPairs(number_of_sets);
    // The first part goes straight into the caller's lists.
    std::vector<std::function<void()>> walks;
    for (unsigned k = 0; k < threads; ++k)
        walks.push_back([&, k] { walk(parts[k], k == 0 ? channels : parts[k].lists); });
    runSideBySide(walks, threads);

    int actual_number_of_sets = 0;
    for (unsigned k = 0; k < threads; ++k) {
        if (observer)
            parts[k].record.replayTo(*observer);
        if (parts[k].failure)
            std::rethrow_exception(parts[k].failure);
        if (k > 0) {
            for (int channel = 0; channel < channelCount; ++channel)
                channels[channel].appendPairsOf(parts[k].lists[channel]);
        }
        actual_number_of_sets += parts[k].kept;
    }
    return actual_number_of_sets;
}

int walkPatches(const LineList& lines, int number_of_sets, CurveType curveType, QChar separator,
                ChannelLists& channels, unsigned threads, PatchObserver* observer, bool releaseWalkedLines)
{
    return walkPatchesWith<Extended>(lines, number_of_sets, curveType, separator, channels, threads, observer,
                                     releaseWalkedLines);
}

#define ORVANEL_INSTANTIATE(Real)                                                                       \
    template int walkPatchesWith<Real>(const LineList&, int, CurveType, QChar, ChannelLists&, unsigned, \
                                       PatchObserver*, bool);
ORVANEL_FOR_EACH_ARITHMETIC(ORVANEL_INSTANTIATE)
#undef ORVANEL_INSTANTIATE

}
