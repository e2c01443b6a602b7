#include "press_curves_file.h"

#include "conversion_error.h"
#include "system_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

[[noreturn]] void throwCannotCreate(const QString& fileName, int errorNumber)
{
    throw ConversionError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(errorNumber)));
}

[[noreturn]] void throwWriteError()
{
    throw ConversionError(QStringLiteral("Stream write error"));
}

// A link is written through, as opening the name would: the file it points to is replaced.
QString resolvedTarget(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions the file will carry: an existing file's own, else those of a new file.
// A target without any write permission is read-only, for root too.
mode_t permissionsFor(const QString& fileName, const QByteArray& target)
{
    struct stat status {};
    if (::stat(target.constData(), &status) != 0) {
        if (errno != ENOENT)
            throwCannotCreate(fileName, errno);
        return 0666 & ~currentUmask();
    }
    if (S_ISDIR(status.st_mode))
        throwCannotCreate(fileName, EISDIR);
    if (!S_ISREG(status.st_mode))
        throwCannotCreate(fileName, EINVAL);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0)
        throwCannotCreate(fileName, EACCES);
    return status.st_mode & 07777;
}

class TemporaryFile {
public:
    TemporaryFile(const QString& fileName, const QByteArray& target)
        : path(target + ".XXXXXX")
    {
        descriptor = ::mkstemp(path.data());
        if (descriptor < 0)
            throwCannotCreate(fileName, errno);
    }
    ~TemporaryFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        if (!committed)
            ::unlink(path.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(const QByteArray& bytes)
    {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throwWriteError();
            data += written;
            left -= written;
        }
    }

    void commit(const QByteArray& target, mode_t permissions)
    {
        if (::fchmod(descriptor, permissions) != 0)
            throwWriteError();
        const int fd = descriptor;
        descriptor = -1;
        if (::close(fd) != 0) // delayed write errors surface here
            throwWriteError();
        if (::rename(path.constData(), target.constData()) != 0)
            throwWriteError();
        committed = true;
    }

private:
    QByteArray path;
    int descriptor = -1;
    bool committed = false;
};

}

void writePressCurvesFile(const QString& fileName, const PressCurvesText& text)
{
    const QByteArray target = QFile::encodeName(resolvedTarget(fileName));
    const mode_t permissions = permissionsFor(fileName, target);
    TemporaryFile temporary(fileName, target);
    for (const QByteArray& line : text.lines) {
        temporary.write(line);
        temporary.write(QByteArray::fromRawData(lineBreak, 2));
    }
    temporary.commit(target, permissions);
}

}
