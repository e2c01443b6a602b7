/*
 * Opens curve files and turns their lines into the press-curves text. Both ways of opening end in
 * the same recognition, which gives no list unless the patch count is above 0. Both builds take
 * the same steps: count the patches again, walk them into the channel lists, assemble the text
 * from those lists. They differ in whether the walk may release the lines it has passed.
 */
#include "conversion/conversion.h"

#include "curve_file.h"
#include "patch_walk.h"
#include "press_curves_assembly.h"
#include "text_decoding.h"

namespace orvanel {

namespace {

std::optional<LineList> recognised(std::optional<LineList> list, MessagePresenter& presenter)
{
    // The list is tested before it is dereferenced. Nothing is shown here, because the step that
    // refused has already told the presenter.
    if (!list || findNumberOfPatches(*list, presenter) <= 0)
        return std::nullopt;
    return list;
}

std::optional<PressCurvesText> walkAndAssemble(const LineList& shownLines, CurveType curveType, QChar separator,
                                               MessagePresenter& presenter, PatchObserver* observer,
                                               bool releaseWalkedLines)
{
    const int number_of_sets = findNumberOfPatches(shownLines, presenter);
    if (number_of_sets <= 0) {
        presenter.showMessage(UserMessage::InputError);
        return std::nullopt;
    }
    ChannelLists channels;
    const int actual_number_of_sets = walkPatches(shownLines, number_of_sets, curveType, separator, channels, 0,
                                                  observer, releaseWalkedLines);
    PressCurvesText text = assemblePressCurvesText(channels, actual_number_of_sets, separator);
    // Keeps the number of lines between the markers, while the assembly above works with the
    // number the walk returned.
    text.patchesWalked = number_of_sets;
    return text;
}

}

std::optional<LineList> openCurveFile(const QString& fileName, MessagePresenter& presenter)
{
    return recognised(loadCGATSFile(fileName, presenter), presenter);
}

std::optional<LineList> openCurveBytes(QByteArray bytes, MessagePresenter& presenter)
{
    return recognised(curveFileLines(std::move(bytes)), presenter);
}

std::optional<PressCurvesText> buildPressCurvesText(const LineList& shownLines, CurveType curveType,
                                                    QChar separator, MessagePresenter& presenter,
                                                    PatchObserver* observer)
{
    return walkAndAssemble(shownLines, curveType, separator, presenter, observer, false);
}

std::optional<PressCurvesText> buildPressCurvesText(LineList&& lines, CurveType curveType, QChar separator,
                                                    MessagePresenter& presenter, PatchObserver* observer)
{
    // Taken over before the walk starts, so the caller's list is left empty even when the lines
    // are refused or the walk throws.
    LineList walked = std::move(lines);
    lines = LineList();
    // Lines shared with another list are that list's too: they are walked as they are.
    return walkAndAssemble(walked, curveType, separator, presenter, observer, walked.ownsText());
}

}
