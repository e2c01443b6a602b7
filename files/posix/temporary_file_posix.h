// The new text of the press-curves file, written beside the old one under a short hidden name.
#pragma once

#include "file_descriptor_posix.h"
#include "files/left_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>
#include <sys/stat.h>

namespace orvanel {

// Removed when it ends unless it replaced the target, is kept or was settled.
class TemporaryFile {
public:
    // Throws "Cannot create file" (for fileName) when the folder takes no new file.
    TemporaryFile(const QString& fileName, const QByteArray& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Each throws "Stream write error" on failure.
    void write(std::span<const QByteArrayView> pieces);
    void setPermissions(mode_t permissions);
    void sync();

    // Gives the file to the target's owner and group. False where that is not permitted.
    bool takeOwner(const struct stat& target);

    // Leaves the file where it is once the save is done: it holds the only whole new text.
    void keep() { kept = true; }

    // False where the target is a mount point or on another file system, or where the folder
    // lets no name be replaced (an append-only folder; a sticky one, the target another user's);
    // throws "Stream write error" on any other failure.
    bool replace(const QByteArray& target);

    // Once the save is done: removes the file unless it took the target's place. One that stays
    // is named in `left` with what it holds.
    void settle(std::span<const QByteArrayView> pieces, LeftFiles& left);

private:
    QByteArray path;
    FileDescriptor descriptor;
    bool replaced = false;
    bool kept = false;
    bool settled = false;
};

// Writes the pieces one after another from offset 0, in slices, and stops with
// "Stream write error" when a write fails or a termination signal is being held.
void writePieces(int fd, std::span<const QByteArrayView> pieces);

}
