#include "files/file_access.h"

#include "console_events_windows.h"
#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "files/file_error.h"
#include "in_place_write_windows.h"
#include "windows_text.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvanel {

FileSystemCalls& fileSystemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

namespace {

// The folder or the file system takes no replace (no right to create or delete there, a share
// without the call), though the file itself may still be written.
bool refusesReplace(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

// A free name beside the target for a file of this program's own. It is no longer than the
// target's own name where that has 8 characters or more, so it fits wherever the target fits.
QString besideName(const QString& target, const QString& ending)
{
    const qsizetype folderEnd = target.lastIndexOf(u'\\') + 1;
    const int digits = static_cast<int>(std::clamp<qsizetype>(target.size() - folderEnd - 5, 3, 8));
    const QString random = QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
    return target.left(folderEnd) + u'~' + random.right(digits) + ending;
}

// A name for the older file while the replace runs; "Stream write error" where the folder
// shows no free one.
QString freeBackupName(const QString& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString backup = besideName(target, QStringLiteral(".bak"));
        if (nameState(backup).kind == NameState::absent)
            return backup;
    }
    throwWriteError();
}

// The name a link leads to, as the system resolves it; the name itself when it is no link.
QString finalName(const QString& path, const FileHandle& opened)
{
    const DWORD attributes = ::GetFileAttributesW(wideText(path));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(opened.get(), buffer.data(),
                                                         static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length));
        buffer.resize(length);
    }
}

// Where the text goes (its extended-length name), and whether a file is there already. The
// target is opened as the plain write would open it (read and write, shared with nobody), so
// that a read-only file, a folder or a file another program holds open is refused with the
// system's own reason before anything is written.
struct Target {
    QString path;
    bool exists = false;
    bool hardLinked = false;
    FileIdentity identity; // of the older file
};

Target targetOf(const QString& fileName)
{
    Target target;
    target.path = extendedLengthPath(fileName);
    // Read-only is refused as the plain write would refuse it, also where opening would succeed
    // (an administrator's rights on some file systems, Wine run as root).
    const DWORD attributes = ::GetFileAttributesW(wideText(target.path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throwCannotCreate(fileName, ERROR_ACCESS_DENIED);
    const FileSystemCalls& calls = fileSystemCalls();
    const FileHandle existing(calls.createFile(wideText(target.path), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.isOpen()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            throwCannotCreate(fileName, error);
        return target;
    }
    target.exists = true;
    // Its identity tells after a failed replace which file holds its name. Its other names
    // would keep the old text after a replace: such a file is written in place.
    BY_HANDLE_FILE_INFORMATION information {};
    if (!calls.getFileInformation(existing.get(), &information))
        throwCannotCreate(fileName, ::GetLastError());
    target.identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    target.hardLinked = information.nNumberOfLinks > 1;
    // A link is written through: the file it leads to is replaced, the link stays.
    target.path = finalName(target.path, existing);
    return target;
}

// The whole text is written beside the target first, shared with nobody, and takes the
// target's place only when all of it is on the disk. While it is written the system holds it
// marked for deletion, so that a crash or Ctrl+C leaves nothing behind; before the target is
// written in place the mark is lifted, so that a kill leaves the whole new text. On any failure
// it is removed, or named where it stays.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
    {
        const FileSystemCalls& calls = fileSystemCalls();
        for (int attempt = 0; attempt < 100; ++attempt) {
            copy.path = besideName(target, QStringLiteral(".tmp"));
            file.reset(calls.createFile(wideText(copy.path), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
            if (file.isOpen()) {
                refusal = ERROR_SUCCESS;
                // Where the file system cannot mark it, the paths below still remove it.
                marked = markForDeletion(true);
                return;
            }
            refusal = ::GetLastError();
            if (refusal != ERROR_FILE_EXISTS && refusal != ERROR_ALREADY_EXISTS)
                return;
        }
    }
    ~TemporaryFile() { discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file.isOpen(); }
    // Why it could not be created; ERROR_SUCCESS once it was.
    DWORD creationRefusal() const { return refusal; }

    void write(std::span<const QByteArrayView> pieces) { writePieces(file.get(), pieces); }

    // Removes the file unless it took the target's place or must stay; the sentence naming it
    // where another program holds it and it stays.
    QString discard()
    {
        file.close();
        if (refusal != ERROR_SUCCESS || kept || copy.kept)
            return {};
        kept = true;
        if (removeFile(copy.path))
            return {};
        return QStringLiteral(". \"%1\" is left behind: another program holds it.").arg(shownName(copy.path));
    }

    // The new text on the disk and no longer marked for deletion, for the in-place write (after a
    // refused replace it is both already).
    NewTextCopy& durableCopy()
    {
        if (file.isOpen() && (!fileSystemCalls().flushFileBuffers(file.get()) || (marked && !markForDeletion(false))))
            throwWriteError();
        marked = false;
        return copy;
    }

    // Puts the new text in the target's place. False where the folder or the file system takes
    // no replace, or where the older file cannot be removed; on any other failure it throws, the
    // older file under its own name.
    bool replace(const QString& fileName, const Target& target)
    {
        if (HeldConsoleEvents::arrived())
            throwWriteError();
        const QString backup = target.exists ? freeBackupName(target.path) : QString();
        // The mark is lifted last before the commit: a file marked for deletion cannot be opened
        // again, and ReplaceFileW opens it. A log-off, which ends the program without an event,
        // leaves the file only if it comes in these few calls.
        if (!fileSystemCalls().flushFileBuffers(file.get()) || !identityOf(file.get(), identity)
            || (marked && !markForDeletion(false)) || !file.close())
            throwWriteError();
        marked = false;
        if (!target.exists) {
            kept = moveRetrying(copy.path, target.path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!kept)
                throwWriteError();
            return true;
        }
        return replaceExisting(fileName, target, backup);
    }

private:
    bool markForDeletion(bool deleted)
    {
        FILE_DISPOSITION_INFO disposition {};
        disposition.DeleteFile = deleted;
        return fileSystemCalls().setFileInformation(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
    }

    // With a backup name the older file is never lost: every documented failure leaves it under
    // the target's name or under the backup name, from where it is moved back.
    bool replaceExisting(const QString& fileName, const Target& target, const QString& backup)
    {
        for (std::size_t attempt = 0;; ++attempt) {
            if (fileSystemCalls().replaceFile(wideText(target.path), wideText(copy.path), wideText(backup),
                                              REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                              nullptr, nullptr)) {
                kept = true;
                // Where another program holds it, the copy of the older file stays (docs/windows.md).
                removeFile(backup);
                return true;
            }
            const DWORD error = ::GetLastError();
            settle(target, backup);
            if (kept)
                return true;
            if (refusesReplace(error))
                return false;
            // 1175: the older file cannot be opened for deletion, by another program or for want
            // of the right; it may still be written.
            const bool olderHeld = error == ERROR_UNABLE_TO_REMOVE_REPLACED;
            if ((passes(error) || olderHeld) && pauseBeforeTry(attempt))
                continue;
            if (olderHeld)
                return false;
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                throwCannotCreate(fileName, error);
            throwWriteError();
        }
    }

    // After a failed replace the target's name holds the older file again, or (where the older
    // file cannot be moved back) the new text. A backup is removed only once the name is known
    // to hold one of the two; where what it holds is unknown (a share that dropped) both files
    // stay and the error names them.
    void settle(const Target& target, const QString& backup)
    {
        const NameState atTarget = nameState(target.path);
        if (atTarget.holds(target.identity) || atTarget.holds(identity)) {
            kept = atTarget.holds(identity);
            // A copy of the older file some systems make before the replace fails.
            removeFile(backup);
            return;
        }
        if (atTarget.kind != NameState::absent)
            keepBoth(backup);
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the older file went to the backup name.
        const NameState atBackup = nameState(backup);
        if (atBackup.holds(target.identity) && moveRetrying(backup, target.path, MOVEFILE_WRITE_THROUGH))
            return;
        if (atBackup.kind != NameState::absent && !atBackup.holds(target.identity))
            keepBoth(backup);
        // The older file cannot move back, or is gone: the new text takes the name.
        if (!moveRetrying(copy.path, target.path, MOVEFILE_WRITE_THROUGH))
            keepBoth(backup);
        kept = true;
        removeFile(backup);
    }

    [[noreturn]] void keepBoth(const QString& backup)
    {
        kept = true;
        QString sentences;
        if (nameState(backup).kind != NameState::absent)
            sentences = keptSentence(QStringLiteral("older file"), backup) + u' ';
        throwWriteError(sentences + keptSentence(QStringLiteral("new text"), copy.path));
    }

    NewTextCopy copy; // its name, and whether it must stay after a failed in-place write
    FileHandle file;
    FileIdentity identity;
    DWORD refusal = ERROR_FILE_EXISTS;
    bool marked = false; // for deletion, by the system
    bool kept = false; // the file took the target's place, or must stay
};

}

void replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces)
{
    const Target target = targetOf(fileName);
    const HeldConsoleEvents held;
    TemporaryFile temporary(target.path);
    if (!temporary.isOpen()) {
        // A folder that takes no new file, where the file itself may still be written.
        if (target.exists && temporary.creationRefusal() == ERROR_ACCESS_DENIED) {
            writeInPlace(fileName, target.path, pieces, nullptr);
            return;
        }
        throwCannotCreate(fileName, temporary.creationRefusal());
    }
    try {
        temporary.write(pieces);
        if (!target.hardLinked && temporary.replace(fileName, target))
            return;
        // The target itself is touched only now, with the whole new text on the disk beside it.
        writeInPlace(fileName, target.path, pieces, &temporary.durableCopy());
    } catch (const FileError& error) {
        throw FileError(error.message() + temporary.discard());
    }
}

}
