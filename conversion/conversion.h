// The two entry points of the conversion that the window and the converter share:
// open a curve file, and build the press-curves text from the lines shown.
#pragma once

#include "conversion/curve_type.h"
#include "conversion/line_list.h"
#include "conversion/patch_observer.h"
#include "conversion/press_curves_text.h"
#include "conversion/user_messages.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace orvanel {

// Reads and recognises a curve file. Gives its lines when accepted; no lines after a refusal,
// which the presenter has already shown. Throws for a file that cannot be read or decoded.
std::optional<LineList> openCurveFile(const QString& fileName, MessagePresenter& presenter);

// The same for a curve file's bytes read elsewhere (the converter's standard input): decoded and
// recognised as a file's are. Throws for undecodable text.
std::optional<LineList> openCurveBytes(QByteArray bytes, MessagePresenter& presenter);

// Re-checks the shown lines, walks their patches in the given mode and assembles the text.
// When the re-check refuses the lines, the input-error message is shown a second time and no
// text comes back. Throws for a data line that cannot be converted. An observer hears of every
// patch the walk visits.
std::optional<PressCurvesText> buildPressCurvesText(const LineList& shownLines, CurveType curveType,
                                                    QChar separator, MessagePresenter& presenter,
                                                    PatchObserver* observer = nullptr);

// The same for lines that are not needed afterwards: their memory is handed back as the walk
// goes, so the lines and the whole text are never held at once, and the lines are left empty.
std::optional<PressCurvesText> buildPressCurvesText(LineList&& lines, CurveType curveType, QChar separator,
                                                    MessagePresenter& presenter, PatchObserver* observer = nullptr);

}
