// A copy of a target's old bytes, made before a write in place touches the target: removed once
// the write is settled, or kept and named where the target could not be put back. The same on
// both systems; each body makes the file and gives its name (QByteArray on POSIX, QString on
// Windows), and its removeOwnFile and keepOwnFile are found by the path's own overloads.
#pragma once

#include "files/left_files.h"

#include <QByteArray>
#include <QByteArrayView>

namespace orvanel {

template <typename Path>
class OldBytesCopy {
public:
    OldBytesCopy(const QByteArray& oldBytes, LeftFiles& left) : bytes(oldBytes), left(left) {}
    // Unsettled only where something escaped between the copy and the write's end.
    ~OldBytesCopy()
    {
        if (!settled && !path.isEmpty()) {
            try {
                settle();
            } catch (...) {
            }
        }
    }
    OldBytesCopy(const OldBytesCopy&) = delete;
    OldBytesCopy& operator=(const OldBytesCopy&) = delete;

    // The file that holds, or is about to hold, the old bytes.
    void heldAt(const Path& file) { path = file; }

    void keep() { kept = true; }

    // Removes the copy unless it is kept; one that stays is named.
    void settle()
    {
        settled = true;
        if (path.isEmpty())
            return;
        const QByteArrayView pieces[] = {bytes};
        if (kept)
            keepOwnFile(path, Contents::olderFile, left);
        else
            removeOwnFile(path, pieces, Contents::olderFile, Contents::partOfOlderFile, left);
    }

private:
    Path path;
    const QByteArray& bytes;
    LeftFiles& left;
    bool kept = false;
    bool settled = false;
};

}
