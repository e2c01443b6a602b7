#include "files/file_access.h"

#include "file_descriptor_posix.h"
#include "file_replace_errors_posix.h"
#include "files/file_error.h"
#include "files/left_files.h"
#include "files/system_error_text.h"
#include "in_place_write_posix.h"
#include "link_resolution_posix.h"
#include "own_files_posix.h"
#include "temporary_file_posix.h"
#include "termination_signals_posix.h"

#include <QFile>
#include <cerrno>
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

// Read, not set and set back: the umask is the whole process's, and a file another thread
// created between the two calls would take the wrong permissions. Linux shows it from 4.7 on;
// an older kernel, one without /proc mounted, or another system leaves only setting it back.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool read = false;
            const uint mask = line.sliced(6).trimmed().toUInt(&read, 8);
            if (read)
                return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The target as it is now, or nothing when there is none yet. A target without any write
// permission is read-only, for root too; one that cannot be read is refused as the plain write,
// which opens it for reading and writing, would refuse it.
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
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), R_OK | W_OK) != 0)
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

// The whole new text is written and synced beside the target first, and then takes its place by a
// rename, or is written into the target itself.
void writeThroughTemporary(const QString& fileName, const ResolvedFile& resolved,
                           const std::optional<struct stat>& existing, std::span<const QByteArrayView> pieces,
                           TemporaryFile& temporary, LeftFiles& left)
{
    temporary.write(pieces);
    const bool byRename = takesThePlaceOf(temporary, existing);
    // On disk before the old file goes: a power cut leaves the old text or the new one.
    temporary.sync();
    const QByteArray target = resolved.path();
    if (byRename && temporary.replace(target)) {
        syncFolder(resolved.folder);
        return;
    }
    // The target itself is touched only now, with the whole new text safe on disk beside it,
    // under a name that is on the disk too.
    syncFolder(resolved.folder);
    if (existing)
        writeInPlace(fileName, target, pieces, temporary, left);
    else
        writeNewFile(fileName, target, pieces, left);
}

}

QString replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces)
{
    const ResolvedFile resolved = resolveLinks(fileName);
    const std::optional<struct stat> existing = existingTarget(fileName, resolved.path());

    const HeldTerminationSignals held;
    TemporaryFile temporary(fileName, resolved.folder);
    LeftFiles left;
    try {
        writeThroughTemporary(fileName, resolved, existing, pieces, temporary, left);
    } catch (const FileError& error) {
        temporary.settle(pieces, left);
        throw FileError(withLeftFiles(error.message(), left));
    }
    temporary.settle(pieces, left);
    // The outcome is what the user's own name now gives, whatever path the save took.
    if (!fileHolds(QFile::encodeName(fileName), pieces))
        throwWriteError(left.sentences());
    return left.sentences();
}

}
