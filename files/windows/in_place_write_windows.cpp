#include "in_place_write_windows.h"

#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "own_files_windows.h"
#include "temporary_file_windows.h"
#include "windows_text.h"

#include <QByteArray>

namespace orvanel {

namespace {

bool toStart(HANDLE file)
{
    return fileSystemCalls().setFilePointer(file, LARGE_INTEGER {}, nullptr, FILE_BEGIN) != 0;
}

// Whether the old bytes are whole in the file again, on the disk.
bool putBack(HANDLE file, const QByteArray& oldBytes)
{
    const FileSystemCalls& calls = fileSystemCalls();
    return toStart(file) && writeWhole(file, oldBytes) && calls.setEndOfFile(file) && calls.flushFileBuffers(file);
}

// The old bytes in a file of the user's temporary folder (orvXXXX.tmp, the system's own naming),
// which its disk clean-up reaches where a kill leaves it.
class OldBytesCopy {
public:
    OldBytesCopy(const QString& fileName, const QByteArray& oldBytes, LeftFiles& left)
        : bytes(oldBytes), left(left)
    {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH + 1] = {};
        if (!::GetTempPathW(MAX_PATH + 1, folder) || !::GetTempFileNameW(folder, L"orv", 0, name))
            throwCannotCreate(fileName, ::GetLastError());
        path = QString::fromWCharArray(name);
        const FileHandle copy(fileSystemCalls().createFile(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!copy.isOpen() || !writeWhole(copy.get(), oldBytes) || !fileSystemCalls().flushFileBuffers(copy.get())) {
            const DWORD error = ::GetLastError();
            settle();
            throwCannotCreate(fileName, error);
        }
    }
    ~OldBytesCopy()
    {
        if (!settled)
            removeFile(path);
    }
    OldBytesCopy(const OldBytesCopy&) = delete;
    OldBytesCopy& operator=(const OldBytesCopy&) = delete;

    void keep() { kept = true; }

    // Removes the copy unless it is kept; one that stays is named.
    void settle()
    {
        settled = true;
        const QByteArrayView pieces[] = {bytes};
        if (kept)
            keepOwnFile(path, Contents::olderFile, left);
        else
            removeOwnFile(path, pieces, Contents::olderFile, Contents::partOfOlderFile, left);
    }

private:
    QString path;
    const QByteArray& bytes;
    LeftFiles& left;
    bool kept = false;
    bool settled = false;
};

}

void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  TemporaryFile* newText, LeftFiles& left)
{
    const FileSystemCalls& calls = fileSystemCalls();
    // Not truncated on opening: the old bytes stay whole until the new ones are all written.
    FileHandle file(calls.createFile(wideText(target), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        throwCannotCreate(fileName, ::GetLastError());
    QByteArray oldBytes;
    if (!readToEnd(file.get(), oldBytes) || !toStart(file.get()))
        throwCannotCreate(fileName, ::GetLastError());
    OldBytesCopy oldCopy(fileName, oldBytes, left);
    try {
        writePieces(file.get(), pieces);
        if (!calls.setEndOfFile(file.get()) || !calls.flushFileBuffers(file.get()))
            throwWriteError();
    } catch (...) {
        if (!putBack(file.get(), oldBytes)) {
            oldCopy.keep();
            if (newText)
                newText->keep();
        }
        oldCopy.settle();
        throw;
    }
    oldCopy.settle();
}

void writeNewFile(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  LeftFiles& left)
{
    const FileSystemCalls& calls = fileSystemCalls();
    FileHandle file(calls.createFile(wideText(target), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        throwCannotCreate(fileName, ::GetLastError());
    // Marked while it is written, so that a kill leaves no part of a text under the name.
    const bool marked = markForDeletion(file.get(), true);
    try {
        writePieces(file.get(), pieces);
        if (!calls.flushFileBuffers(file.get()) || (marked && !markForDeletion(file.get(), false)) || !file.close())
            throwWriteError();
    } catch (...) {
        if (file.isOpen())
            markForDeletion(file.get(), true);
        file.close();
        removeOwnFile(target, pieces, Contents::newText, Contents::partOfNewText, left);
        throw;
    }
}

}
