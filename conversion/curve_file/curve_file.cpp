/*
 * Turns a named curve file into lines and counts the patches between its data markers. Reading and
 * decoding come first and throw on failure; the second look at the name and the count refuse
 * through the presenter instead.
 */
#include "curve_file.h"

#include "conversion/conversion_error.h"
#include "files/file_access.h"
#include "text_decoding.h"

namespace orvanel {

std::optional<LineList> loadCGATSFile(const QString& fileName, MessagePresenter& presenter)
{
    LineList lines = curveFileLines(readWholeFile(fileName));
    if (!namesExistingFile(fileName)) {
        presenter.showMessage(UserMessage::InputError);
        return std::nullopt;
    }
    return lines;
}

int findNumberOfPatches(const LineList& list, MessagePresenter& presenter)
{
    const bool recognised = (list.isLatin1() ? list.latin1At(0).contains(QLatin1StringView("Curve"), Qt::CaseSensitive)
                                             : list.utf16At(0).contains(u"Curve", Qt::CaseSensitive))
        && list.IndexOf(columnHeaderLine) > 0;
    if (recognised) {
        const int afterStart = list.IndexOf(startMarker) + 1;
        const int end = list.IndexOf(endMarker);
        const int patches = end - afterStart;
        if (patches > 0)
            return patches;
    }
    presenter.showMessage(UserMessage::InputError);
    return 0;
}

}
