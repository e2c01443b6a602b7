// The replace of an existing press-curves file by ReplaceFileW, which keeps the older file's
// attributes, permissions and streams, and what follows a replace that fails.
#pragma once

#include "file_names_windows.h"
#include "files/left_files.h"

#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

class TemporaryFile;

// Replaces the file under the extended-length name `target` (its identity `older`) by the
// temporary file, with a backup name beside it, trying again while another program holds one of
// the files for a moment. True once the target's name holds the new text. False where the system
// takes no replace here, with the older file under its own name (the caller writes in place). Any
// other failure throws: the older file under its own name, or both files kept and named in `left`.
bool replaceExisting(const QString& fileName, const QString& target, const FileIdentity& older,
                     TemporaryFile& temporary, std::span<const QByteArrayView> pieces, LeftFiles& left);

}
