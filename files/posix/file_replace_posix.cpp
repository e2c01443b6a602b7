#include "files/file_access.h"

#include "file_descriptor_posix.h"
#include "file_replace_errors_posix.h"
#include "files/file_error.h"
#include "files/system_error_text.h"
#include "in_place_write_posix.h"
#include "link_resolution_posix.h"
#include "temporary_file_posix.h"
#include "termination_signals_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

void throwCannotCreate(const QString& fileName, int errorNumber)
{
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(errorNumber)));
}

void throwWriteError(const QString& kept)
{
    throw FileError(kept.isEmpty() ? QStringLiteral("Stream write error") : QStringLiteral("Stream write error. ") + kept);
}

namespace {

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The target as it is now, or nothing when there is none yet. A target without any write
// permission is read-only, for root too.
std::optional<struct stat> existingTarget(const QString& fileName, const QByteArray& target)
{
    struct stat status {};
    if (::stat(target.constData(), &status) != 0) {
        if (errno != ENOENT)
            throwCannotCreate(fileName, errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode))
        throwCannotCreate(fileName, EISDIR);
    if (!S_ISREG(status.st_mode))
        throwCannotCreate(fileName, EINVAL);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0)
        throwCannotCreate(fileName, EACCES);
    return status;
}

// Makes the new file what the old one was, where a rename can: false for a file with other
// hard links (they would keep the old bytes) or whose owner this process cannot give it to.
bool takesThePlaceOf(TemporaryFile& temporary, const std::optional<struct stat>& target)
{
    if (!target) {
        temporary.setPermissions(0666 & ~currentUmask());
        return true;
    }
    if (target->st_nlink > 1 || !temporary.takeOwner(*target))
        return false;
    // After the change of owner, which clears the set-user and set-group bits.
    temporary.setPermissions(target->st_mode & 07777);
    return true;
}

// The rename is on disk only once its folder is. It already happened, so a failure here cannot
// be undone and is not reported.
void syncFolder(const QByteArray& folder)
{
    const FileDescriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0)
        ::fsync(descriptor.get());
}

}

void replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces)
{
    const ResolvedFile resolved = resolveLinks(fileName);
    const QByteArray target = resolved.path();
    const std::optional<struct stat> existing = existingTarget(fileName, target);

    const HeldTerminationSignals held;
    TemporaryFile temporary(fileName, resolved.folder);
    temporary.write(pieces);
    const bool byRename = takesThePlaceOf(temporary, existing);
    // On disk before the old file goes: a power cut leaves the old text or the new one.
    temporary.sync();
    if (byRename && temporary.replace(target)) {
        syncFolder(resolved.folder);
        return;
    }
    // The target itself is touched only now, with the whole new text safe on disk beside it.
    writeInPlace(fileName, target, pieces, temporary);
}

}
