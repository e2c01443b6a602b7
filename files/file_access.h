// Where the conversion meets the file system: reading the curve file and replacing the press-curves
// file. One body per system (file_read_*.cpp, file_identity_*.cpp, file_replace_*.cpp), chosen by
// the build.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

// The whole file. Throws "Cannot open file "%s". %s" when it cannot be opened and
// "Stream read error" when a read fails after the open.
QByteArray readWholeFile(const QString& fileName);

// Whether the name still names an existing regular file.
bool namesExistingFile(const QString& fileName);

// Whether both names lead to one existing file, however each is spelled and through any link,
// symbolic or hard: the system's identity of the file decides, not the names. False where either
// names nothing or the system gives no identity.
bool sameFile(const QString& first, const QString& second);

// Whether the name leads to the file this process reads as its standard input, where that input
// is a file on a disk (not a terminal, a console or a pipe). False where the system gives no
// identity.
bool isStandardInput(const QString& fileName);

// Makes the file hold exactly the given pieces, one after another, and shows that it does by
// reading it back through the given name. Throws "Cannot create file "%s". %s" when the file
// cannot be created or replaced and "Stream write error" when a write fails or the file does not
// read back as written; either way an existing file is left as it was, or the error names where
// its bytes are kept. Every file of the save's own that stays (kept on purpose, or one it could
// not remove) is named with what it holds: after the error's text, or, after a success, in the
// sentences returned, which are empty when nothing stays.
[[nodiscard]] QString replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces);

}
