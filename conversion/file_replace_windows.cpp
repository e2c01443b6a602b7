#include "file_access.h"

#include "conversion_error.h"
#include "system_error_text.h"
#include "windows_text.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvanel {

namespace {

[[noreturn]] void throwCannotCreate(const QString& fileName, DWORD errorCode)
{
    throw ConversionError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(static_cast<int>(errorCode))));
}

[[noreturn]] void throwWriteError()
{
    throw ConversionError(QStringLiteral("Stream write error"));
}

constexpr DWORD largestWrite = 1u << 30;

// The name a link leads to, as the system resolves it; the name itself when it is no link.
QString finalName(const QString& path, const FileHandle& opened)
{
    const DWORD attributes = ::GetFileAttributesW(wideText(path));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(opened.get(), buffer.data(),
                                                         static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length));
        buffer.resize(length);
    }
}

// Where the text goes, and whether a file is there already. The target is opened as the
// plain write would open it (read and write, shared with nobody), so that a read-only file, a
// folder or a file another program holds open is refused with the system's own reason before
// anything is written.
struct Target {
    QString path;
    bool exists = false;
};

Target targetOf(const QString& fileName)
{
    Target target {absolutePath(fileName)};
    // Read-only is refused as the plain write would refuse it, also where opening would succeed
    // (an administrator's rights on some file systems, Wine run as root).
    const DWORD attributes = ::GetFileAttributesW(wideText(target.path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throwCannotCreate(fileName, ERROR_ACCESS_DENIED);
    FileHandle existing(::CreateFileW(wideText(target.path), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.isOpen()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            throwCannotCreate(fileName, error);
        return target;
    }
    target.exists = true;
    // A link is written through: the file it leads to is replaced, the link stays.
    target.path = finalName(target.path, existing);
    return target;
}

// The whole text is written beside the target first, shared with nobody, and takes the
// target's place only when all of it is on the disk. On any failure it is removed.
class TemporaryFile {
public:
    TemporaryFile(const QString& fileName, const QString& target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
            file.reset(::CreateFileW(wideText(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
            if (file.isOpen())
                return;
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                throwCannotCreate(fileName, error);
        }
        throwCannotCreate(fileName, ERROR_FILE_EXISTS);
    }
    ~TemporaryFile()
    {
        file.close();
        if (!committed)
            ::DeleteFileW(wideText(path));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(QByteArrayView bytes)
    {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            DWORD written = 0;
            const auto wanted = static_cast<DWORD>(std::min<qsizetype>(left, largestWrite));
            if (!::WriteFile(file.get(), data, wanted, &written, nullptr) || written == 0)
                throwWriteError();
            data += written;
            left -= written;
        }
    }

    void commit(const Target& target)
    {
        if (!::FlushFileBuffers(file.get()) || !file.close())
            throwWriteError();
        // Replacing keeps the older file's attributes and permissions; a new file gets the folder's.
        const bool replaced = target.exists
            ? ::ReplaceFileW(wideText(target.path), wideText(path), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
            : ::MoveFileExW(wideText(path), wideText(target.path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (replaced) {
            committed = true;
            return;
        }
        if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
            // The older file is gone already and the new text is only here: it must not be lost.
            committed = true;
            if (!::MoveFileExW(wideText(path), wideText(target.path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                throwWriteError();
            return;
        }
        throwWriteError();
    }

private:
    QString path;
    FileHandle file;
    bool committed = false;
};

}

void replaceFileContents(const QString& fileName, std::span<const QByteArrayView> pieces)
{
    const Target target = targetOf(fileName);
    TemporaryFile temporary(fileName, target.path);
    for (const QByteArrayView piece : pieces)
        temporary.write(piece);
    temporary.commit(target);
}

}
