/*
 * Settles what becomes of a file the save made: it is unlinked, or it stays and is named in `left`
 * with what it holds. removeOwnFile() turns to fileHolds() only once the unlink has failed, to
 * choose between the two descriptions it was given.
 */
#include "own_files_posix.h"

#include "file_descriptor_posix.h"
#include "files/file_pieces.h"
#include "files/system_error_text.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

bool fileHolds(const QByteArray& path, std::span<const QByteArrayView> pieces)
{
    // Non-blocking: whatever took the name meanwhile, a FIFO cannot hold the program here.
    const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The size is compared first, so a file of another length is refused without being read.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size != totalSize(pieces))
        return false;
    QByteArray bytes;
    return readToEnd(file.get(), static_cast<qsizetype>(status.st_size), bytes) && sameBytes(bytes, pieces);
}

void removeOwnFile(const QByteArray& path, std::span<const QByteArrayView> pieces, Contents whole, Contents part,
                   LeftFiles& left)
{
    if (::unlink(path.constData()) == 0 || errno == ENOENT)
        return;
    // Saved at once, because lstat() and the reading in fileHolds() can overwrite errno before the
    // reason becomes text.
    const int reason = errno;
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0)
        left.notRemoved(QFile::decodeName(path), fileHolds(path, pieces) ? whole : part, systemReason(reason));
}

void keepOwnFile(const QByteArray& path, Contents contents, LeftFiles& left)
{
    left.kept(QFile::decodeName(path), contents);
}

void syncFolder(const QByteArray& folder)
{
    const FileDescriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0)
        ::fsync(descriptor.get());
}

}
