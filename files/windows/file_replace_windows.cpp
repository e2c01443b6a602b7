#include "files/file_access.h"

#include "console_events_windows.h"
#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "files/file_error.h"
#include "files/left_files.h"
#include "in_place_write_windows.h"
#include "own_files_windows.h"
#include "replace_existing_windows.h"
#include "temporary_file_windows.h"
#include "windows_text.h"

namespace orvanel {

FileSystemCalls& fileSystemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

namespace {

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
        // A link that leads nowhere is refused, nothing changed: a file put in its place would
        // no longer lead where the link did.
        if (error != ERROR_FILE_NOT_FOUND || attributes != INVALID_FILE_ATTRIBUTES)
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

// ReplaceFileW renames the older file, for which the system asks the right to delete it. Where
// that right is denied (a folder where the user may create files but not delete them) the replace
// is not tried, and the temporary file keeps the creating handle, through which alone it can
// still be removed.
bool mayBeRenamed(const QString& path)
{
    const FileHandle probe(fileSystemCalls().createFile(wideText(path), DELETE,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.isOpen() || ::GetLastError() != ERROR_ACCESS_DENIED;
}

// The whole text is written beside the target first and takes the target's place only when all
// of it is on the disk; where the folder or the file system takes no replace, the target is
// written itself, with the new text durable beside it.
void writeThroughTemporary(const QString& fileName, const Target& target, std::span<const QByteArrayView> pieces,
                           TemporaryFile& temporary, LeftFiles& left)
{
    temporary.write(pieces);
    if (!target.exists) {
        // A second name for the whole new text, whose own name is removed as the save settles.
        // Unlike a rename it fails where anything is at the name, also a link that leads nowhere,
        // which Wine shows as no file at all and a rename would replace by a plain file.
        DWORD committed = temporary.linkAs(target.path);
        const auto somethingThere = [&] { return committed == ERROR_ALREADY_EXISTS || committed == ERROR_FILE_EXISTS; };
        // A file system without hard links (FAT, ReFS, some shares): a rename through the handle.
        if (committed != ERROR_SUCCESS && !somethingThere())
            committed = temporary.renameTo(target.path);
        if (somethingThere())
            throwCannotCreate(fileName, committed);
        // Where neither is allowed, the folder may still take a new file, written itself.
        if (committed != ERROR_SUCCESS)
            writeNewFile(fileName, target.path, pieces, left);
        return;
    }
    if (!target.hardLinked && mayBeRenamed(target.path)
        && replaceExisting(fileName, target.path, target.identity, temporary, pieces, left))
        return;
    temporary.makeDurable();
    writeInPlace(fileName, target.path, pieces, &temporary, left);
}

void writeTheText(const QString& fileName, const Target& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile& temporary, LeftFiles& left)
{
    if (temporary.isOpen()) {
        writeThroughTemporary(fileName, target, pieces, temporary, left);
        return;
    }
    // A folder that takes no new file, where the file itself may still be written.
    if (!target.exists || temporary.creationRefusal() != ERROR_ACCESS_DENIED)
        throwCannotCreate(fileName, temporary.creationRefusal());
    writeInPlace(fileName, target.path, pieces, nullptr, left);
}

}

QString replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces)
{
    const Target target = targetOf(fileName);
    const HeldConsoleEvents held;
    TemporaryFile temporary(target.path);
    LeftFiles left;
    try {
        writeTheText(fileName, target, pieces, temporary, left);
    } catch (const FileError& error) {
        temporary.settle(pieces, left);
        throw FileError(withLeftFiles(error.message(), left));
    }
    temporary.settle(pieces, left);
    // The outcome is what the user's own name now gives, whatever path the save took.
    if (!fileHolds(extendedLengthPath(fileName), pieces))
        throwWriteError(left.sentences());
    return left.sentences();
}

}
