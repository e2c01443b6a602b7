#include "link_resolution_posix.h"

#include "file_replace_errors_posix.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

// The kernel's own limit of links followed while opening one name.
constexpr int maximumLinks = 40;

QByteArray realFolder(const QString& fileName, const QByteArray& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.constData(), nullptr), &std::free);
    if (!real)
        throwCannotCreate(fileName, errno);
    return QByteArray(real.get());
}

QByteArray linkText(const QString& fileName, const QByteArray& link)
{
    // A link's size may be reported as 0 (in /proc, say): grow until the text fits.
    for (qsizetype size = PATH_MAX;; size *= 2) {
        QByteArray text(size, Qt::Uninitialized);
        const ssize_t length = ::readlink(link.constData(), text.data(), static_cast<size_t>(size));
        if (length < 0)
            throwCannotCreate(fileName, errno);
        if (length < size)
            return text.left(length);
    }
}

}

QByteArray ResolvedFile::path() const
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

ResolvedFile resolveLinks(const QString& fileName)
{
    QByteArray path = QFile::encodeName(fileName);
    if (path.isEmpty())
        throwCannotCreate(fileName, ENOENT);
    // The folders are resolved whole by realpath(), which follows their links one component at a
    // time, so ".." after a linked folder leaves the folder the link points to. The last
    // component is followed here, as open() with O_CREAT does, up to where no link remains.
    for (int links = 0;; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        ResolvedFile resolved{realFolder(fileName, folder), path.mid(slash + 1)};
        if (resolved.name.isEmpty()) // a name ending in "/" can only be a folder
            throwCannotCreate(fileName, EISDIR);
        const QByteArray candidate = resolved.path();
        struct stat status {};
        if (::lstat(candidate.constData(), &status) != 0) {
            if (errno == ENOENT)
                return resolved;
            throwCannotCreate(fileName, errno);
        }
        if (!S_ISLNK(status.st_mode))
            return resolved;
        if (links == maximumLinks)
            throwCannotCreate(fileName, ELOOP);
        const QByteArray text = linkText(fileName, candidate);
        path = text.startsWith('/') ? text : resolved.folder + '/' + text;
    }
}

}
