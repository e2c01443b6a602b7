/*
 * Reads files back by name and settles what is reported of the save's own files. fileBytes opens
 * and reads, fileHolds compares the result with the pieces, and removeOwnFile uses that answer to
 * say what a file that stays holds. Reports go into the caller's LeftFiles; nothing here throws a
 * FileError itself.
 */
#include "own_files_windows.h"

#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "files/file_pieces.h"
#include "files/system_error_text.h"
#include "windows_text.h"

namespace orvanel {

bool markForDeletion(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition {};
    disposition.DeleteFile = deleted;
    return fileSystemCalls().setFileInformation(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool readToEnd(HANDLE file, QByteArray& bytes)
{
    // Bytes are appended, so what the caller's array already holds stays in front, and a failed
    // read leaves the part read so far.
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!fileSystemCalls().readFile(file, buffer, sizeof buffer, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, got);
    }
}

std::optional<QByteArray> fileBytes(const QString& path)
{
    for (std::size_t attempt = 0;; ++attempt) {
        const FileHandle file(fileSystemCalls().createFile(wideText(path), GENERIC_READ,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.isOpen()) {
            // Only the opening is tried again; a lasting error ends the loop without a pause.
            if (passes(::GetLastError()) && pauseBeforeTry(attempt))
                continue;
            return std::nullopt;
        }
        QByteArray bytes;
        // The type is checked before the read, which could wait without end on a pipe.
        if (::GetFileType(file.get()) != FILE_TYPE_DISK || !readToEnd(file.get(), bytes))
            return std::nullopt;
        return bytes;
    }
}

bool fileHolds(const QString& path, std::span<const QByteArrayView> pieces)
{
    const std::optional<QByteArray> bytes = fileBytes(path);
    // An unreadable file counts as not holding the pieces, so removeOwnFile names it as `part`.
    return bytes && sameBytes(*bytes, pieces);
}

void removeOwnFile(const QString& path, std::span<const QByteArrayView> pieces, Contents whole, Contents part,
                   LeftFiles& left)
{
    // Often gone already, through the handle that created it.
    if (nameState(path).kind == NameState::absent)
        return;
    const DWORD reason = removeFile(path);
    // Under Wine a folder that keeps what is made in it (chattr +a) has the removal reported done
    // while the file stays: the name is looked at whatever the call said.
    if (nameState(path).kind == NameState::file)
        left.notRemoved(shownName(path), fileHolds(path, pieces) ? whole : part,
                        reason == ERROR_SUCCESS ? QString() : systemReason(static_cast<int>(reason)));
}

void keepOwnFile(const QString& path, Contents contents, LeftFiles& left)
{
    // An unknown state is named too, unlike in removeOwnFile, which names only what is known to be
    // a file.
    if (nameState(path).kind != NameState::absent)
        left.kept(shownName(path), contents);
}

}
