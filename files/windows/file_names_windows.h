// What a name beside the press-curves file holds, and the removals of the replace's own files,
// tried again while another program holds one for a moment.
#pragma once

#include <QString>
#include <windows.h>

namespace orvanel {

// A file as the system knows it, whatever its name: two names with the same identity are one file.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What a name holds: nothing, a file known by its identity, or something the system would not
// say (a share that dropped, a file being deleted) or that is no file (a folder).
struct NameState {
    enum Kind { absent, file, unknown } kind = unknown;
    FileIdentity identity;

    bool holds(const FileIdentity& other) const { return kind == file && identity == other; }
};

NameState nameState(const QString& path);
// False where the system gives no identity for the open file.
bool identityOf(HANDLE file, FileIdentity& identity);

// The pauses between tries of a call another program blocks for a moment: a virus scanner, an
// indexer or a sync client opening a file just written lets go of it within a second. None once
// a console event arrived: the system ends the process a few seconds later whatever happens.
bool pauseBeforeTry(std::size_t attempt);

// Whether the failure changed nothing and the call may succeed a moment later.
bool passes(DWORD error);

// Removes a file of this program's own by its name: ERROR_SUCCESS once the name holds nothing,
// else the system's reason why it stays (another program holds it open without sharing deletion,
// the folder's rights allow no deletion).
DWORD removeFile(const QString& path);

// The name as the user knows it: the extended-length prefix taken off.
QString shownName(const QString& path);

}
