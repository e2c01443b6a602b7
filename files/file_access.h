// Where the road meets the file system: reading the curve file and replacing the press-curves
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

// Makes the file hold exactly the given pieces, one after another. Throws
// "Cannot create file "%s". %s" when the file cannot be created or replaced and
// "Stream write error" when a write fails; either way an existing file is left as it was
// and nothing else is left behind.
void replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces);

}
