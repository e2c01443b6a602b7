// The patch walk: every data line, from the bottom up, becomes one point per channel,
// or is dropped when a channel value leaves 0 to 1.
#pragma once

#include "channel_list.h"
#include "conversion/curve_type.h"
#include "conversion/line_list.h"
#include "conversion/patch_observer.h"
#include "conversion/press_curves_format.h"

#include <QChar>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvanel {

// cyanContents, magentaContents, yellowContents and blackContents, indexed by channel.
class ChannelLists {
public:
    ChannelList& operator[](int channel) { return lists[static_cast<std::size_t>(channel)]; }
    ChannelList* begin() { return lists.data(); }
    ChannelList* end() { return lists.data() + lists.size(); }

private:
    std::array<ChannelList, channelCount> lists{ChannelList(Channel::Cyan), ChannelList(Channel::Magenta),
                                     ChannelList(Channel::Yellow), ChannelList(Channel::Black)};
};

// The value texts of one patch: the reference's (decNameString), then the channels' in channel
// order (cyanString to blackString).
template <typename ValueText>
using PatchTexts = ValueText[5];

// A caller's value text, of which nothing is known: read in full, and written anew when kept.
struct CallersValueText {
    static constexpr bool writtenByTheRules = false;
    static constexpr std::optional<std::int64_t> millionths = std::nullopt;
    QStringView characters;
    QStringView text() const { return characters; }
};

// Who hears of a patch when nobody does: the step then stores no double where the millionths
// decide.
struct NoObserver {
    static constexpr bool needsValues = false;
    NoObserver() = default;
    NoObserver(PatchObserver*, int) {}
    void operator()(const PatchValues&, bool) const {}
};

// One patch, into the lists cyanContents to blackContents, in the arithmetic Real, told to
// `observe`. Returns number_of_sets when it is kept (one pair text appended to each list),
// number_of_sets - 1 when a channel value lies outside 0 to 1 (no list changed).
// Throws "Floating point overflow" when a value does not fit a double. Instantiated for the
// walk's own texts and, in extended, for a caller's texts heard by nobody.
template <typename Real, typename Observe, typename ValueText>
int buildWasatchPressCurvesTStrings(CurveType curveType, int number_of_sets, const PatchTexts<ValueText>& valueTexts,
                                    const std::array<ChannelList*, channelCount>& lists, QChar separator, Observe observe);

// Walks the number_of_sets lines directly above the first END_DATA line, from the bottom up,
// and returns actual_number_of_sets, the count of patches kept. Throws for a line with too few
// words, a word that is no number text, or a value too large for a double; the first failure
// in visiting order is the one reported.
// A long walk is shared among threads (0: as many as the cores, for long enough files; 1: this
// thread only); the lists and the result are the same whatever the number. The observer hears
// of the patches in visiting order, on this thread, whatever the number.
// With releaseWalkedLines, the memory of the lines walked is handed back to the system as the
// walk goes: for lines that are thrown away after the walk, since they read as zeros then.
int walkPatches(const LineList& lines, int number_of_sets, CurveType curveType, QChar separator,
                ChannelLists& channels, unsigned threads = 0, PatchObserver* observer = nullptr,
                bool releaseWalkedLines = false);

// The same in a given arithmetic: long double where it is the extended format, or SoftExtended.
template <typename Real>
int walkPatchesWith(const LineList& lines, int number_of_sets, CurveType curveType, QChar separator,
                    ChannelLists& channels, unsigned threads = 0, PatchObserver* observer = nullptr,
                    bool releaseWalkedLines = false);

}
