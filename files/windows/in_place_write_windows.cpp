#include "in_place_write_windows.h"

#include "file_names_windows.h"
#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "windows_text.h"

#include <QByteArray>
#include <optional>

namespace orvanel {

namespace {

bool toStart(HANDLE file)
{
    return fileSystemCalls().setFilePointer(file, LARGE_INTEGER {}, nullptr, FILE_BEGIN) != 0;
}

bool readToEnd(HANDLE file, QByteArray& bytes)
{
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

// Whether the old bytes are whole in the file again, on the disk.
bool putBack(HANDLE file, const QByteArray& oldBytes)
{
    const FileSystemCalls& calls = fileSystemCalls();
    return toStart(file) && writeWhole(file, oldBytes) && calls.setEndOfFile(file) && calls.flushFileBuffers(file);
}

// The old bytes in a file of the user's temporary folder (orvXXXX.tmp, the system's own naming),
// for a target whose folder takes no file beside it.
class OldBytesCopy {
public:
    OldBytesCopy(const QString& fileName, const QByteArray& oldBytes)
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
            removeFile(path);
            throwCannotCreate(fileName, error);
        }
    }
    ~OldBytesCopy()
    {
        if (!kept)
            removeFile(path);
    }
    OldBytesCopy(const OldBytesCopy&) = delete;
    OldBytesCopy& operator=(const OldBytesCopy&) = delete;

    QString keep()
    {
        kept = true;
        return keptSentence(QStringLiteral("older file"), path);
    }

private:
    QString path;
    bool kept = false;
};

}

void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces,
                  NewTextCopy* newText)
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
    std::optional<OldBytesCopy> oldCopy;
    if (!newText)
        oldCopy.emplace(fileName, oldBytes);
    try {
        writePieces(file.get(), pieces);
        if (!calls.setEndOfFile(file.get()) || !calls.flushFileBuffers(file.get()))
            throwWriteError();
    } catch (...) {
        if (putBack(file.get(), oldBytes))
            throw;
        if (oldCopy)
            throwWriteError(oldCopy->keep());
        newText->kept = true;
        throwWriteError(keptSentence(QStringLiteral("new text"), newText->path));
    }
}

}
