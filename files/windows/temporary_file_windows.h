// The new text of the press-curves file, written beside the target as ~XXXXXXXX.tmp through a
// handle of its own, shared with nobody. While it is written the system holds it marked for
// deletion, so that a crash or Ctrl+C removes it; the mark is lifted once a kill must leave it.
// The creating handle may rename and delete the file where the folder's rights let nothing else
// do so (created with delete access, which another handle would not get): it is kept until the
// file is committed or removed, but for ReplaceFileW, which opens the file itself.
#pragma once

#include "file_names_windows.h"
#include "files/left_files.h"
#include "windows_text.h"

#include <QByteArrayView>
#include <QString>
#include <span>

namespace orvanel {

class TemporaryFile {
public:
    // A free name beside the extended-length name of the target.
    explicit TemporaryFile(const QString& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file.isOpen(); }
    // Why it could not be created; ERROR_SUCCESS once it was.
    DWORD creationRefusal() const { return refusal; }
    const QString& path() const { return name; }

    // Each throws "Stream write error" on failure.
    void write(std::span<const QByteArrayView> pieces);
    // Flushed and no longer marked for deletion: from now on a kill leaves it.
    void makeDurable();

    // Gives the file the target's name too, where no file is yet: ERROR_SUCCESS, or the system's
    // reason why not. Whatever is at the name already stays, a link that leads nowhere too.
    DWORD linkAs(const QString& target);
    // Takes the name of the target, where no file is yet, through the creating handle: ERROR_SUCCESS,
    // or the system's reason why not. Whatever is at the name already stays.
    DWORD renameTo(const QString& target);
    // Durable and closed, for ReplaceFileW; its identity, to tell after a failed replace which
    // file holds a name.
    FileIdentity closeForReplace();

    // It took the target's name.
    void committed() { done = true; }
    // It holds the only whole new text: it stays, and is named.
    void keep() { kept = true; }

    // Once the save is done: removes it unless it took the target's place, through the creating
    // handle where that is still open. One that stays is named in `left` with what it holds.
    void settle(std::span<const QByteArrayView> pieces, LeftFiles& left);

private:
    QString name;
    FileHandle file;
    DWORD refusal = ERROR_FILE_EXISTS;
    bool marked = false; // for deletion, by the system
    bool kept = false;
    bool done = false; // committed, or settled
};

// A free name beside the target for a file of this program's own, ending in `ending`. It is no
// longer than the target's own name where that has 8 characters or more, so it fits wherever the
// target fits.
QString besideName(const QString& target, const QString& ending);

}
