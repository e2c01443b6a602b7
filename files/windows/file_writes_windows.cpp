/*
 * Words the errors of a failed save and writes the new text through a handle the caller has
 * opened. writePieces cuts the pieces into slices for writeWhole, whose false result it turns into
 * the thrown write error. Neither sets the file position or flushes, so both are left to the
 * caller.
 */
#include "file_writes_windows.h"

#include "console_events_windows.h"
#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "files/file_error.h"
#include "files/system_error_text.h"
#include "windows_text.h"

#include <algorithm>

namespace orvanel {

void throwCannotCreate(const QString& fileName, DWORD errorCode)
{
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(static_cast<int>(errorCode))));
}

void throwWriteError(const QString& kept)
{
    throw FileError(kept.isEmpty() ? QStringLiteral("Stream write error") : QStringLiteral("Stream write error. ") + kept);
}

QString keptSentence(const QString& what, const QString& path)
{
    return QStringLiteral("The %1 is kept in \"%2\".").arg(what, shownName(path));
}

namespace {

// A slice small enough that Ctrl+C stops a large write at once.
constexpr qsizetype sliceBytes = 1 << 20;

}

bool writeWhole(HANDLE file, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        // The cap also keeps the cast to DWORD lossless for any length.
        const auto wanted = static_cast<DWORD>(std::min(left, sliceBytes));
        // A success that wrote nothing counts as a failure, or the loop would never end.
        if (!fileSystemCalls().writeFile(file, data, wanted, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

void writePieces(HANDLE file, std::span<const QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces) {
        // A piece of 2.5 MiB goes out as 1, 1 and 0.5 MiB; an empty piece writes nothing.
        for (qsizetype start = 0; start < piece.size(); start += sliceBytes) {
            const QByteArrayView slice = piece.sliced(start, std::min(sliceBytes, piece.size() - start));
            if (HeldConsoleEvents::arrived() || !writeWhole(file, slice))
                throwWriteError();
        }
    }
}

}
