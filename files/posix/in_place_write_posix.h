// Rewriting a file through its own inode, for the targets a rename would change: hard links,
// a file its owner cannot give away, a bind-mounted file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

// Makes the file hold the pieces. Its old bytes are read first, and a failure part-way writes
// them back before "Stream write error" is thrown; a file that cannot be opened for reading and
// writing throws "Cannot create file" (for fileName) untouched.
void writeInPlace(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces);

}
