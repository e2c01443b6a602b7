// The pieces of the Windows replace of the press-curves file that write: the texts a failed
// replace throws and the write of the new text.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>
#include <windows.h>

namespace orvanel {

// "Cannot create file "%s". %s": the given name made absolute, and the system's reason.
[[noreturn]] void throwCannotCreate(const QString& fileName, DWORD errorCode);

// "Stream write error", and the sentences (keptSentence) that name the files it leaves.
[[noreturn]] void throwWriteError(const QString& kept = {});

// "The <what> is kept in "<path>"."
QString keptSentence(const QString& what, const QString& path);

// Writes all the bytes from the file's position; false when a write fails.
bool writeWhole(HANDLE file, QByteArrayView bytes);

// Writes the pieces one after another from the file's position, in slices, and stops with
// "Stream write error" when a write fails or a console event is being held.
void writePieces(HANDLE file, std::span<const QByteArrayView> pieces);

}
