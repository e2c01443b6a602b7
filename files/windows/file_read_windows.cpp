#include "files/file_access.h"

#include "files/file_error.h"
#include "files/system_error_text.h"
#include "windows_text.h"

#include <algorithm>

namespace orvanel {

namespace {

[[noreturn]] void throwCannotOpen(const QString& fileName, DWORD errorCode)
{
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(static_cast<int>(errorCode))));
}

// One call moves at most this much; larger files take several.
constexpr DWORD largestRead = 1u << 30;

}

QByteArray readWholeFile(const QString& fileName)
{
    // Others may read while this program reads, but nobody may write: a file another program
    // holds open for writing is refused.
    FileHandle file(::CreateFileW(wideText(extendedLengthPath(fileName)), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        throwCannotOpen(fileName, ::GetLastError());
    // A pipe or a device could hold the program at the first read; only files on a disk are read.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        throwCannotOpen(fileName, ERROR_INVALID_PARAMETER);

    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(file.get(), &size))
        throw FileError(QStringLiteral("Stream read error"));
    // A buffer of the file's size; a file that grows meanwhile is read to its end.
    QByteArray bytes(static_cast<qsizetype>(size.QuadPart) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const auto wanted = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - filled, largestRead));
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr))
            throw FileError(QStringLiteral("Stream read error"));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

bool namesExistingFile(const QString& fileName)
{
    const QString path = extendedLengthPath(fileName);
    const DWORD attributes = ::GetFileAttributesW(wideText(path));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    // A link counts by what it leads to: opening it follows the link.
    FileHandle target(::CreateFileW(wideText(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information {};
    return target.isOpen() && ::GetFileInformationByHandle(target.get(), &information)
        && !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}
