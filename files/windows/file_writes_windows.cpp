#include "file_writes_windows.h"

#include "console_events_windows.h"
#include "file_error.h"
#include "file_system_calls_windows.h"
#include "system_error_text.h"
#include "windows_text.h"

#include <algorithm>

namespace orvanel {

void throwCannotCreate(const QString& fileName, DWORD errorCode)
{
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(static_cast<int>(errorCode))));
}

void throwWriteError()
{
    throw FileError(QStringLiteral("Stream write error"));
}

namespace {

// A slice small enough that Ctrl+C stops a large write at once.
constexpr qsizetype sliceBytes = 1 << 20;

bool writeWhole(HANDLE file, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const auto wanted = static_cast<DWORD>(std::min(left, sliceBytes));
        if (!fileSystemCalls().writeFile(file, data, wanted, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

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

// Nothing more can be done if this fails too: the write error is reported either way.
void putBack(HANDLE file, const QByteArray& oldBytes)
{
    const FileSystemCalls& calls = fileSystemCalls();
    if (toStart(file) && writeWhole(file, oldBytes))
        calls.setEndOfFile(file);
    calls.flushFileBuffers(file);
}

}

void writePieces(HANDLE file, std::span<const QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces) {
        for (qsizetype start = 0; start < piece.size(); start += sliceBytes) {
            const QByteArrayView slice = piece.sliced(start, std::min(sliceBytes, piece.size() - start));
            if (HeldConsoleEvents::arrived() || !writeWhole(file, slice))
                throwWriteError();
        }
    }
}

void writeInPlace(const QString& fileName, const QString& target, std::span<const QByteArrayView> pieces)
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
    try {
        writePieces(file.get(), pieces);
        if (!calls.setEndOfFile(file.get()) || !calls.flushFileBuffers(file.get()))
            throwWriteError();
    } catch (...) {
        putBack(file.get(), oldBytes);
        throw;
    }
}

}
