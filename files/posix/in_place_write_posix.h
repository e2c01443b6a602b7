// Writing the target itself rather than renaming over it: an existing file through its own inode,
// for the targets a rename would change or cannot reach (hard links, a file its owner cannot give
// away, a bind-mounted file, a folder that lets no name be replaced); a new file where the folder
// lets none be renamed into place.
#pragma once

#include "files/left_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

class TemporaryFile;

// Makes the file hold the pieces, with the whole new text synced in `newText` beside it. Its old
// bytes are read and synced to a copy in the user's temporary folder before its first byte is
// touched; a failure part-way writes them back before "Stream write error" is thrown. Where that
// fails too, the copy and `newText` are both kept and named in `left`. A file that cannot be
// opened for reading and writing, or whose copy cannot be made, throws "Cannot create file" (for
// fileName) untouched.
void writeInPlace(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile& newText, LeftFiles& left);

// Creates the target, which must not exist yet, and writes the pieces into it. On a failure it is
// removed again, or named in `left` where it stays.
void writeNewFile(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  LeftFiles& left);

}
