/*
 * Finds out what a name leads to, and removes files while waiting out refusals that may pass.
 * removeFile() runs the loop: passes() sorts the error, pauseBeforeTry() sleeps or ends the tries,
 * and nameState() then decides whether the name is gone after all. Failures are read through
 * GetLastError(), so no other system call may come between a failed call and that read.
 */
#include "file_names_windows.h"

#include "console_events_windows.h"
#include "file_system_calls_windows.h"
#include "windows_text.h"

#include <iterator>

namespace orvanel {

namespace {

constexpr DWORD backOffMilliseconds[] = {50, 100, 200, 400, 800};

}

bool identityOf(HANDLE file, FileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION information {};
    if (!fileSystemCalls().getFileInformation(file, &information))
        return false;
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

NameState nameState(const QString& path)
{
    // Attributes only: no sharing mode of another program's handle refuses that access.
    const FileHandle opened(fileSystemCalls().createFile(wideText(path), FILE_READ_ATTRIBUTES,
                                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened.isOpen()) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? NameState::absent : NameState::unknown, {}};
    }
    NameState state {NameState::file, {}};
    BY_HANDLE_FILE_INFORMATION information {};
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well. It counts as unknown rather than
    // absent, since the name is taken.
    if (!fileSystemCalls().getFileInformation(opened.get(), &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {NameState::unknown, {}};
    state.identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return state;
}

bool pauseBeforeTry(std::size_t attempt)
{
    // Attempts 0 to 4 sleep 50, 100, 200, 400 and 800 ms, 1550 ms in all. Attempt 5 is refused, so
    // removeFile() tries the delete at most six times.
    if (attempt >= std::size(backOffMilliseconds) || HeldConsoleEvents::arrived())
        return false;
    fileSystemCalls().sleep(backOffMilliseconds[attempt]);
    return true;
}

bool passes(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
        || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

DWORD removeFile(const QString& path)
{
    for (std::size_t attempt = 0;; ++attempt) {
        if (fileSystemCalls().deleteFile(wideText(path)))
            return ERROR_SUCCESS;
        // Read before anything else asks the system.
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return ERROR_SUCCESS;
        // Access is denied to a file already being deleted, as to one that is read-only.
        if ((!passes(error) && error != ERROR_ACCESS_DENIED) || !pauseBeforeTry(attempt))
            return nameState(path).kind == NameState::absent ? ERROR_SUCCESS : error;
    }
}

QString shownName(const QString& path)
{
    // Tested before the shorter prefix it begins with: "\\?\UNC\server\share" becomes
    // "\\server\share", where the next branch would leave "UNC\server\share".
    if (path.startsWith(u"\\\\?\\UNC\\"))
        return QStringLiteral("\\\\") + path.mid(8);
    if (path.startsWith(u"\\\\?\\"))
        return path.mid(4);
    return path;
}

}
