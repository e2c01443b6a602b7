// The save's own files on a POSIX system: whether a file holds given bytes, and what becomes of
// each of its files once it is done, named with what it holds where it stays.
#pragma once

#include "files/left_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <span>

namespace orvanel {

// Whether the name leads to a regular file that holds exactly the pieces, read through it now.
bool fileHolds(const QByteArray& path, std::span<const QByteArrayView> pieces);

// Removes the file. Where it stays, it is named in `left` with the system's reason, as holding
// `whole` when it holds exactly the pieces and `part` otherwise.
void removeOwnFile(const QByteArray& path, std::span<const QByteArrayView> pieces, Contents whole, Contents part,
                   LeftFiles& left);

// Leaves the file, which holds `contents` whole, where it is, named in `left`.
void keepOwnFile(const QByteArray& path, Contents contents, LeftFiles& left);

// A new or renamed name is on the disk only once its folder is. Nothing is undone where this
// fails, so a failure is not reported.
void syncFolder(const QByteArray& folder);

}
