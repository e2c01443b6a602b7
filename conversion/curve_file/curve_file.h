// Reading a curve file into lines, and recognising it as a G7 curve file.
#pragma once

#include "conversion/line_list.h"
#include "conversion/user_messages.h"

#include <QString>
#include <optional>

namespace orvanel {

// Reads the whole file and splits it into lines. Throws "Cannot open file ..." for a file that
// cannot be opened (a folder or any other file that is not a regular one included) and the
// no-mapping error for undecodable text. Gives no list, after showing the input-error message,
// when the name no longer names a file once the read is done.
std::optional<LineList> loadCGATSFile(const QString& fileName, MessagePresenter& presenter);

// The patch count: the lines between the first BEGIN_DATA and the first END_DATA. Returns 0 after
// showing the input-error message when line 0 lacks "Curve", the column header line is not at
// index 1 or later, or the count is not above 0. Throws when the list is empty.
int findNumberOfPatches(const LineList& list, MessagePresenter& presenter);

inline constexpr char16_t columnHeaderLine[] = u"SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
inline constexpr char16_t startMarker[] = u"BEGIN_DATA";
inline constexpr char16_t endMarker[] = u"END_DATA";

}
