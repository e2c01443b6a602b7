#include "in_place_write_windows.h"

#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "old_bytes_copy.h"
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
void copyOldBytes(const QString& fileName, OldBytesCopy<QString>& copy, const QByteArray& oldBytes)
{
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (!::GetTempPathW(MAX_PATH + 1, folder) || !::GetTempFileNameW(folder, L"orv", 0, name))
        throwCannotCreate(fileName, ::GetLastError());
    copy.heldAt(QString::fromWCharArray(name));
    const FileHandle file(fileSystemCalls().createFile(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen() || !writeWhole(file.get(), oldBytes) || !fileSystemCalls().flushFileBuffers(file.get())) {
        const DWORD error = ::GetLastError();
        copy.settle();
        throwCannotCreate(fileName, error);
    }
}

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
    OldBytesCopy<QString> oldCopy(oldBytes, left);
    copyOldBytes(fileName, oldCopy, oldBytes);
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
