#include "replace_existing_windows.h"

#include "console_events_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "own_files_windows.h"
#include "temporary_file_windows.h"
#include "windows_text.h"

namespace orvanel {

namespace {

// The folder or the file system takes no replace (no right to create or delete there, a share
// without the call), though the file itself may still be written.
bool refusesReplace(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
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

enum class Holding { nothing, olderFile, newText, unknown };

// The three names of a replace, and what each holds after one that failed.
class ReplaceNames {
public:
    ReplaceNames(const QString& target, const FileIdentity& older, TemporaryFile& temporary,
                 std::span<const QByteArrayView> pieces)
        : target(target), backup(freeBackupName(target)), older(older), newer(temporary.closeForReplace()),
          temporary(temporary), pieces(pieces)
    {
    }

    // What the name holds, told by the system's file identities. Where they cannot tell the two
    // files apart (0, or not unique, on some volumes) the bytes do: a file that is not the new text
    // can only be the older one.
    Holding holding(const QString& path) const
    {
        const NameState state = nameState(path);
        if (state.kind != NameState::file)
            return state.kind == NameState::absent ? Holding::nothing : Holding::unknown;
        if (!identitiesTell())
            return fileHolds(path, pieces) ? Holding::newText : Holding::olderFile;
        return state.holds(newer) ? Holding::newText : state.holds(older) ? Holding::olderFile : Holding::unknown;
    }

    // A file at the backup name while the target's name holds the older file is a copy some systems
    // make before the replace fails. Where the identities cannot say so, the bytes must.
    bool backupIsACopy() const
    {
        if (identitiesTell() || nameState(backup).kind == NameState::absent)
            return true;
        const std::optional<QByteArray> copy = fileBytes(backup);
        const std::optional<QByteArray> original = fileBytes(target);
        return copy && original && *copy == *original;
    }

    const QString target;
    const QString backup;
    const FileIdentity older;
    const FileIdentity newer;
    TemporaryFile& temporary;
    const std::span<const QByteArrayView> pieces;

private:
    bool identitiesTell() const
    {
        const FileIdentity none;
        const auto indexOf = [](const FileIdentity& file) { return FileIdentity {0, file.indexHigh, file.indexLow}; };
        return older != newer && indexOf(older) != none && indexOf(newer) != none;
    }
};

// Both files stay, each named where the name is known to hold one; the error says where they are.
// After 1177 the backup name holds the older file, as the system documents, even where a share
// that went away cannot show it.
[[noreturn]] void keepBoth(const ReplaceNames& names, DWORD error, LeftFiles& left)
{
    const NameState atBackup = nameState(names.backup);
    if (atBackup.kind == NameState::file
        || (atBackup.kind == NameState::unknown && error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2))
        left.kept(shownName(names.backup), Contents::olderFile);
    names.temporary.keep();
    throwWriteError();
}

bool moveOnce(const QString& from, const QString& to)
{
    return fileSystemCalls().moveFile(wideText(from), wideText(to), MOVEFILE_WRITE_THROUGH);
}

// While nothing is at the target's name, one of the two files goes there at once, with no pause:
// the older file back, or else the new text. Only where neither can move now are they tried again
// after the pauses. True where the new text took the name.
bool fillTheName(const ReplaceNames& names, bool olderAtBackup, DWORD error, LeftFiles& left)
{
    for (std::size_t attempt = 0;; ++attempt) {
        if (olderAtBackup && moveOnce(names.backup, names.target))
            return false;
        if (moveOnce(names.temporary.path(), names.target)) {
            names.temporary.committed();
            removeOwnFile(names.backup, names.pieces, Contents::newText, Contents::olderFile, left);
            return true;
        }
        if (!passes(::GetLastError()) || !pauseBeforeTry(attempt))
            keepBoth(names, error, left);
    }
}

// After a failed replace the target's name holds the older file again, or the new text; where it
// holds nothing (1177: the older file went to the backup name; or the older file is gone) it is
// filled at once. Where what it holds is unknown (a share that dropped, something else there) both
// files stay and the error names them. True where the name holds the new text.
bool settle(const ReplaceNames& names, DWORD error, LeftFiles& left)
{
    switch (names.holding(names.target)) {
    case Holding::newText:
        names.temporary.committed();
        removeOwnFile(names.backup, names.pieces, Contents::newText, Contents::olderFile, left);
        return true;
    case Holding::olderFile:
        if (!names.backupIsACopy())
            keepBoth(names, error, left);
        removeOwnFile(names.backup, names.pieces, Contents::newText, Contents::olderFile, left);
        return false;
    case Holding::unknown:
        keepBoth(names, error, left);
    case Holding::nothing:
        break;
    }
    const Holding atBackup = names.holding(names.backup);
    if (atBackup != Holding::olderFile && atBackup != Holding::nothing)
        keepBoth(names, error, left);
    return fillTheName(names, atBackup == Holding::olderFile, error, left);
}

}

bool replaceExisting(const QString& fileName, const QString& target, const FileIdentity& older,
                     TemporaryFile& temporary, std::span<const QByteArrayView> pieces, LeftFiles& left)
{
    if (HeldConsoleEvents::arrived())
        throwWriteError();
    const ReplaceNames names(target, older, temporary, pieces);
    for (std::size_t attempt = 0;; ++attempt) {
        if (fileSystemCalls().replaceFile(wideText(target), wideText(temporary.path()), wideText(names.backup),
                                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                                          nullptr)) {
            temporary.committed();
            // Where another program holds it, the copy of the older file stays, and is named.
            removeOwnFile(names.backup, pieces, Contents::newText, Contents::olderFile, left);
            return true;
        }
        const DWORD error = ::GetLastError();
        if (settle(names, error, left))
            return true;
        if (refusesReplace(error))
            return false;
        // 1175: the older file cannot be opened for deletion, by another program or for want of
        // the right; it may still be written.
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

}
