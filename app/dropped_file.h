// What a drop onto the window carries that it can open: exactly one local file.
#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace orvanel {

// The local path when the data holds one URL and it names a local file; none otherwise.
std::optional<QString> droppedFileName(const QMimeData* data);

}
