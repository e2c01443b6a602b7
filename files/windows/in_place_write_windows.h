// Writing the target itself rather than replacing it: an existing file through its own handle,
// for the targets a replace cannot or must not take the place of (other hard links, a folder that
// takes no new file, a refused replace); a new file where the folder lets no name be moved into
// place.
#pragma once

#include "files/left_files.h"

#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

class TemporaryFile;

// Makes the file under the extended-length name `target` hold the pieces. Before its first byte
// is touched, its old bytes are flushed to a file of the user's temporary folder, and the new
// text, where there is a `newText` beside it, is durable there. A failure part-way writes the old
// bytes back before "Stream write error" is thrown; where that fails too, both copies stay and are
// named in `left`. A file that cannot be opened for reading and writing, or whose old bytes cannot
// be copied, throws "Cannot create file" (for fileName) untouched. Its links, attributes and
// permissions stay as they are.
void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile* newText, LeftFiles& left);

// Creates the target, where no file is yet, and writes the pieces into it, marked for deletion
// until they are all flushed. On a failure it is removed again, or named in `left` where it stays.
void writeNewFile(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  LeftFiles& left);

}
