/*
 * Writes new text to a hidden file in the given folder, then renames that file over the target.
 * replace() closes the descriptor, so the writing, permissions, owner and sync have to come before
 * it. Three flags decide how the file ends: replace() marks its name as gone, keep() makes
 * settle() name it instead of removing it, and the destructor unlinks it only when none is set.
 */
#include "temporary_file_posix.h"

#include "file_replace_errors_posix.h"
#include "own_files_posix.h"
#include "termination_signals_posix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace orvanel {

namespace {

// Short, so that it fits beside a target whose own name takes all the folder allows.
constexpr char temporaryName[] = "/.orvanel-XXXXXX";

// A slice small enough that Ctrl-C stops a large write at once.
constexpr qsizetype sliceBytes = 1 << 20;

}

void writePieces(int fd, std::span<const QByteArrayView> pieces)
{
    off_t offset = 0;
    for (const QByteArrayView piece : pieces) {
        // A piece of 2.5 MiB goes out as slices of 1, 1 and 0.5 MiB. An empty piece writes
        // nothing, and the offset runs on from one piece to the next.
        for (qsizetype start = 0; start < piece.size(); start += sliceBytes) {
            const QByteArrayView slice = piece.sliced(start, std::min(sliceBytes, piece.size() - start));
            if (HeldTerminationSignals::arrived() || !writeAt(fd, offset, slice))
                throwWriteError();
            offset += slice.size();
        }
    }
}

// For the folder "/" the slash is chopped, which gives "/.orvanel-XXXXXX" and not a double slash.
// mkostemp() puts the real name into path itself, so path must stay declared before descriptor.
TemporaryFile::TemporaryFile(const QString& fileName, const QByteArray& folder)
    : path((folder.endsWith('/') ? folder.chopped(1) : folder) + temporaryName)
    , descriptor(::mkostemp(path.data(), O_CLOEXEC))
{
    if (descriptor.get() < 0)
        throwCannotCreate(fileName, errno);
}

TemporaryFile::~TemporaryFile()
{
    if (!replaced && !kept && !settled)
        ::unlink(path.constData());
}

void TemporaryFile::write(std::span<const QByteArrayView> pieces)
{
    writePieces(descriptor.get(), pieces);
}

void TemporaryFile::setPermissions(mode_t permissions)
{
    if (::fchmod(descriptor.get(), permissions) != 0)
        throwWriteError();
}

void TemporaryFile::sync()
{
    if (::fsync(descriptor.get()) != 0)
        throwWriteError();
}

bool TemporaryFile::takeOwner(const struct stat& target)
{
    struct stat own {};
    if (::fstat(descriptor.get(), &own) != 0)
        throwWriteError();
    if (own.st_uid == target.st_uid && own.st_gid == target.st_gid)
        return true;
    if (::fchown(descriptor.get(), target.st_uid, target.st_gid) == 0)
        return true;
    // EINVAL: the owner has no identity inside this user namespace.
    if (errno == EPERM || errno == EINVAL)
        return false;
    throwWriteError();
}

bool TemporaryFile::replace(const QByteArray& target)
{
    if (!descriptor.close()) // delayed write errors surface here
        throwWriteError();
    if (::rename(path.constData(), target.constData()) == 0) {
        replaced = true;
        return true;
    }
    if (errno == EBUSY || errno == EXDEV || errno == EPERM || errno == EACCES)
        return false;
    throwWriteError();
}

void TemporaryFile::settle(std::span<const QByteArrayView> pieces, LeftFiles& left)
{
    if (replaced || settled)
        return;
    // Set before the removal, so that the destructor does not try again should a call below throw.
    settled = true;
    if (kept)
        keepOwnFile(path, Contents::newText, left);
    else
        removeOwnFile(path, pieces, Contents::newText, Contents::partOfNewText, left);
}

}
