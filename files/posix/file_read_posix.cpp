#include "files/file_access.h"

#include "file_descriptor_posix.h"
#include "files/file_error.h"
#include "files/system_error_text.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

[[noreturn]] void throwCannotOpen(const QString& fileName, int errorNumber)
{
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(errorNumber)));
}

}

QByteArray readWholeFile(const QString& fileName)
{
    const QByteArray encodedName = QFile::encodeName(fileName);
    // Non-blocking, so that a FIFO cannot hold the program at the open; it is refused just below.
    FileDescriptor file(::open(encodedName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throwCannotOpen(fileName, errno);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throwCannotOpen(fileName, errno);
    if (!S_ISREG(status.st_mode))
        throwCannotOpen(fileName, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    // A file that grows meanwhile is read to its end.
    QByteArray bytes;
    if (!readToEnd(file.get(), static_cast<qsizetype>(status.st_size), bytes))
        throw FileError(QStringLiteral("Stream read error"));
    return bytes;
}

bool namesExistingFile(const QString& fileName)
{
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

}
