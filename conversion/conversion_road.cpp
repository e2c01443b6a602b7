/*
 * Opens a curve file, accepting it only with a patch count above 0, and builds the press-curves
 * text from its lines. The build counts the patches again, sets the channel headers, walks the
 * patches into the channel lists and assembles the text from them.
 */
#include "conversion_road.h"

#include "curve_file.h"
#include "patch_walk.h"

namespace orvanel {

std::optional<LineList> openCurveFile(const QString& fileName, MessagePresenter& presenter)
{
    std::optional<LineList> list = loadCGATSFile(fileName, presenter);
    if (!list || findNumberOfPatches(*list, presenter) <= 0)
        return std::nullopt;
    return list;
}

std::optional<PressCurvesText> buildPressCurvesText(const LineList& shownLines, int curveType,
                                                    QChar separator, MessagePresenter& presenter,
                                                    PatchObserver* observer)
{
    const int number_of_sets = findNumberOfPatches(shownLines, presenter);
    if (number_of_sets <= 0) {
        presenter.showMessage(UserMessage::InputError);
        return std::nullopt;
    }
    ChannelLists channels;
    // The headers are set before the walk, with the count found between the markers; the number
    // the walk returns goes to the assembly.
    for (ChannelList* list : channels.all())
        list->setHeader(number_of_sets);
    const int actual_number_of_sets = walkPatches(shownLines, number_of_sets, curveType, separator, channels, 0, observer);
    return assemblePressCurvesText(channels, actual_number_of_sets, separator);
}

}
