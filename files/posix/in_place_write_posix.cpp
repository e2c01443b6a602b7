#include "in_place_write_posix.h"

#include "file_descriptor_posix.h"
#include "file_replace_errors_posix.h"
#include "temporary_file_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

qsizetype totalSize(std::span<const QByteArrayView> pieces)
{
    qsizetype size = 0;
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    return size;
}

// Whether the old bytes are whole in the file again, on the disk.
bool putBack(int fd, const QByteArray& oldBytes)
{
    return writeAt(fd, 0, oldBytes) && ::ftruncate(fd, static_cast<off_t>(oldBytes.size())) == 0 && ::fsync(fd) == 0;
}

}

void writeInPlace(const QString& fileName, const QByteArray& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile& newText)
{
    // Not O_TRUNC: the old bytes stay whole until the new ones are all written.
    FileDescriptor file(::open(target.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        throwCannotCreate(fileName, errno);
    QByteArray oldBytes;
    if (!readToEnd(file.get(), static_cast<qsizetype>(status.st_size), oldBytes))
        throwCannotCreate(fileName, errno);
    try {
        writePieces(file.get(), pieces);
        if (::ftruncate(file.get(), static_cast<off_t>(totalSize(pieces))) != 0 || ::fsync(file.get()) != 0)
            throwWriteError();
    } catch (...) {
        if (putBack(file.get(), oldBytes))
            throw;
        throwWriteError(newText.keep());
    }
}

}
