#include "file_access.h"

#include "console_events_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "windows_text.h"

#include <QRandomGenerator>
#include <algorithm>
#include <iterator>

namespace orvanel {

FileSystemCalls& fileSystemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

namespace {

// The pauses between tries of a call another program blocks for a moment: a virus scanner,
// an indexer or a sync client opening a file just written lets go of it within a second.
constexpr DWORD backOffMilliseconds[] = {50, 100, 200, 400, 800};

// The replace changed nothing and may succeed a moment later.
bool passes(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
        || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// The folder or the file system takes no replace (no right to create or delete there, a share
// without the call), though the file itself may still be written.
bool refusesReplace(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

bool nameIsFree(const QString& path)
{
    if (::GetFileAttributesW(wideText(path)) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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
        if (nameIsFree(backup))
            return backup;
    }
    throwWriteError();
}

// Tries a move again while another program holds one of the files.
bool moveRetrying(const QString& from, const QString& to, DWORD flags)
{
    const FileSystemCalls& calls = fileSystemCalls();
    for (DWORD pause : backOffMilliseconds) {
        if (calls.moveFile(wideText(from), wideText(to), flags))
            return true;
        if (!passes(::GetLastError()))
            return false;
        calls.sleep(pause);
    }
    return calls.moveFile(wideText(from), wideText(to), flags) != 0;
}

// Removes a file of this program's own. One that another program holds open is marked for
// deletion with every sharing allowed: the system removes it when that program lets go.
void removeFile(const QString& path)
{
    const FileSystemCalls& calls = fileSystemCalls();
    for (DWORD pause : backOffMilliseconds) {
        if (calls.deleteFile(wideText(path)) || nameIsFree(path))
            return;
        const DWORD error = ::GetLastError();
        if (!passes(error) && error != ERROR_ACCESS_DENIED)
            break;
        calls.sleep(pause);
    }
    const FileHandle marked(calls.createFile(wideText(path), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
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
};

Target targetOf(const QString& fileName)
{
    Target target {extendedLengthPath(fileName)};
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
    // Its other names would keep the old text after a replace: such a file is written in place.
    BY_HANDLE_FILE_INFORMATION information {};
    target.hardLinked = calls.getFileInformation(existing.get(), &information) && information.nNumberOfLinks > 1;
    // A link is written through: the file it leads to is replaced, the link stays.
    target.path = finalName(target.path, existing);
    return target;
}

// The whole text is written beside the target first, shared with nobody, and takes the
// target's place only when all of it is on the disk. Until then the system holds it marked for
// deletion, so that a crash, Ctrl+C or a log-off leaves nothing behind; on any failure it is
// removed.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
    {
        const FileSystemCalls& calls = fileSystemCalls();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = besideName(target, QStringLiteral(".tmp"));
            file.reset(calls.createFile(wideText(path), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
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
    ~TemporaryFile()
    {
        file.close();
        if (refusal == ERROR_SUCCESS && !kept)
            removeFile(path);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file.isOpen(); }
    // Why it could not be created; ERROR_SUCCESS once it was.
    DWORD creationRefusal() const { return refusal; }

    void write(std::span<const QByteArrayView> pieces) { writePieces(file.get(), pieces); }

    // Puts the new text in the target's place. False where the folder or the file system takes
    // no replace; "Stream write error" on any other failure, the older file under its own name.
    bool replace(const Target& target)
    {
        if (HeldConsoleEvents::arrived())
            throwWriteError();
        // The mark is lifted before the close: a file marked for deletion cannot be opened again,
        // and ReplaceFileW opens it.
        if (!fileSystemCalls().flushFileBuffers(file.get()) || (marked && !markForDeletion(false)) || !file.close())
            throwWriteError();
        if (!target.exists) {
            kept = moveRetrying(path, target.path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!kept)
                throwWriteError();
            return true;
        }
        return replaceExisting(target.path);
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
    bool replaceExisting(const QString& target)
    {
        const FileSystemCalls& calls = fileSystemCalls();
        const QString backup = freeBackupName(target);
        for (std::size_t attempt = 0;; ++attempt) {
            if (calls.replaceFile(wideText(target), wideText(path), wideText(backup),
                                  REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
                kept = true;
                removeFile(backup);
                return true;
            }
            const DWORD error = ::GetLastError();
            settle(target, backup);
            if (kept)
                return true;
            if (refusesReplace(error))
                return false;
            if (!passes(error) || attempt == std::size(backOffMilliseconds) || HeldConsoleEvents::arrived())
                throwWriteError();
            calls.sleep(backOffMilliseconds[attempt]);
        }
    }

    // After a failed replace, the target's name holds the older file again, or (where the older
    // file cannot be moved back) the new text; only where neither can be done do both stay.
    void settle(const QString& target, const QString& backup)
    {
        if (!nameIsFree(target)) {
            // A copy of the older file some systems make before the replace fails.
            removeFile(backup);
            return;
        }
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the older file went to the backup name.
        if (!nameIsFree(backup) && moveRetrying(backup, target, MOVEFILE_WRITE_THROUGH))
            return;
        // Nothing is removed where this fails too: the older file under the backup name, the new
        // text here.
        kept = true;
        if (!moveRetrying(path, target, MOVEFILE_WRITE_THROUGH))
            throwWriteError();
        removeFile(backup);
    }

    QString path;
    FileHandle file;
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
            writeInPlace(fileName, target.path, pieces);
            return;
        }
        throwCannotCreate(fileName, temporary.creationRefusal());
    }
    temporary.write(pieces);
    if (!target.hardLinked && temporary.replace(target))
        return;
    // The target itself is touched only now, with the whole new text safe beside it.
    writeInPlace(fileName, target.path, pieces);
}

}
