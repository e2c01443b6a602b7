// The pieces of the Windows replace of the press-curves file that write: the texts a failed
// replace throws, the write of the new text, and the rewrite in place for the targets a replace
// cannot or must not take the place of.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>
#include <windows.h>

namespace orvanel {

// "Cannot create file "%s". %s": the given name made absolute, and the system's reason.
[[noreturn]] void throwCannotCreate(const QString& fileName, DWORD errorCode);

// "Stream write error".
[[noreturn]] void throwWriteError();

// Writes the pieces one after another from the file's position, in slices, and stops with
// "Stream write error" when a write fails or a console event is being held.
void writePieces(HANDLE file, std::span<const QByteArrayView> pieces);

// Makes the file under the extended-length name `target` hold the pieces. Its old bytes are read
// first, and a failure part-way writes them back before "Stream write error" is thrown; a file
// that cannot be opened for reading and writing throws "Cannot create file" (for fileName)
// untouched. Its links, attributes and permissions stay as they are.
void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces);

}
