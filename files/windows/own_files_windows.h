// The save's own files on Windows: what a file holds, read through its name, and what becomes of
// each of the save's files once it is done, named with what it holds where it stays.
#pragma once

#include "files/left_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>
#include <windows.h>

namespace orvanel {

// Marks the open file to be deleted once its last handle closes, or lifts the mark; false where
// the file system takes no mark.
bool markForDeletion(HANDLE file, bool deleted);

// Reads from the file's position to its end; false when a read fails.
bool readToEnd(HANDLE file, QByteArray& bytes);

// The bytes of the file under the name, read shared with everyone (another program's handle
// does not stop the read; a moment's sharing violation is tried again); none where it cannot be
// read or is no file on a disk.
std::optional<QByteArray> fileBytes(const QString& path);

// Whether the name leads to a file that holds exactly the pieces.
bool fileHolds(const QString& path, std::span<const QByteArrayView> pieces);

// Removes the file by its name. Where it stays, it is named in `left` with the system's reason,
// as holding `whole` when it holds exactly the pieces and `part` otherwise.
void removeOwnFile(const QString& path, std::span<const QByteArrayView> pieces, Contents whole, Contents part,
                   LeftFiles& left);

// Leaves the file, which holds `contents` whole, where it is: named in `left` unless the name is
// known to hold nothing.
void keepOwnFile(const QString& path, Contents contents, LeftFiles& left);

}
