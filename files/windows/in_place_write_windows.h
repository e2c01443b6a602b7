// Rewriting the press-curves file through its own handle, for the targets a replace cannot or
// must not take the place of: other hard links, a folder that takes no new file, a refused replace.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

// The whole new text, on the disk beside the target and marked for nobody's deletion, so that a
// kill or a power cut mid-write leaves it. Kept where the old bytes cannot be put back.
struct NewTextCopy {
    QString path;
    bool kept = false;
};

// Makes the file under the extended-length name `target` hold the pieces. Before its first byte
// is touched one whole text is safe on the disk: the new one in `newText`, or, where there is
// none, the old bytes in a file of the user's temporary folder (removed again once the write is
// flushed). A failure part-way writes the old bytes back before "Stream write error" is thrown;
// where that fails too the copy stays and the error names it. A file that cannot be opened for
// reading and writing, or whose old bytes cannot be copied, throws "Cannot create file" (for
// fileName) untouched. Its links, attributes and permissions stay as they are.
void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  NewTextCopy* newText);

}
