// Rewriting a file through its own inode, for the targets a rename would change: hard links,
// a file its owner cannot give away, a bind-mounted file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

class TemporaryFile;

// Makes the file hold the pieces, with the whole new text synced in `newText` beside it. Its old
// bytes are read first, and a failure part-way writes them back before "Stream write error" is
// thrown; where that fails too, `newText` stays and the error names it. A file that cannot be
// opened for reading and writing throws "Cannot create file" (for fileName) untouched.
void writeInPlace(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile& newText);

}
