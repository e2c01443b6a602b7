#include "in_place_write_posix.h"

#include "file_descriptor_posix.h"
#include "file_replace_errors_posix.h"
#include "files/file_pieces.h"
#include "old_bytes_copy.h"
#include "own_files_posix.h"
#include "temporary_file_posix.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

// Whether the old bytes are whole in the file again, on the disk.
bool putBack(int fd, const QByteArray& oldBytes)
{
    return writeAt(fd, 0, oldBytes) && ::ftruncate(fd, static_cast<off_t>(oldBytes.size())) == 0 && ::fsync(fd) == 0;
}

// The old bytes, synced with their name to a file of the user's temporary folder, which the
// system's own clean-up reaches where a kill leaves it.
void copyOldBytes(const QString& fileName, OldBytesCopy<QByteArray>& copy, const QByteArray& oldBytes)
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    QByteArray path = folder + "/orvanel-XXXXXX";
    FileDescriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (file.get() < 0)
        throwCannotCreate(fileName, errno);
    copy.heldAt(path);
    if (!writeAt(file.get(), 0, oldBytes) || ::fsync(file.get()) != 0 || !file.close()) {
        const int error = errno;
        copy.settle();
        throwCannotCreate(fileName, error);
    }
    syncFolder(folder);
}

}

void writeInPlace(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile& newText, LeftFiles& left)
{
    // Not O_TRUNC: the old bytes stay whole until the new ones are all written.
    FileDescriptor file(::open(target.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        throwCannotCreate(fileName, errno);
    QByteArray oldBytes;
    if (!readToEnd(file.get(), static_cast<qsizetype>(status.st_size), oldBytes))
        throwCannotCreate(fileName, errno);
    OldBytesCopy<QByteArray> copy(oldBytes, left);
    copyOldBytes(fileName, copy, oldBytes);
    try {
        writePieces(file.get(), pieces);
        if (::ftruncate(file.get(), static_cast<off_t>(totalSize(pieces))) != 0 || ::fsync(file.get()) != 0)
            throwWriteError();
    } catch (...) {
        if (!putBack(file.get(), oldBytes)) {
            copy.keep();
            newText.keep();
        }
        copy.settle();
        throw;
    }
    copy.settle();
}

void writeNewFile(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  LeftFiles& left)
{
    // The mode a rename would have given it: what the umask leaves of 0666.
    FileDescriptor file(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0)
        throwCannotCreate(fileName, errno);
    try {
        writePieces(file.get(), pieces);
        if (::fsync(file.get()) != 0 || !file.close())
            throwWriteError();
    } catch (...) {
        removeOwnFile(target, pieces, Contents::newText, Contents::partOfNewText, left);
        throw;
    }
}

}
