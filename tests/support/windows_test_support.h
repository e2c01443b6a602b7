// Helpers of the Windows-only tests: the system's own texts, and files held open as another
// program would hold them.
#pragma once

#include <QDir>
#include <QString>
#include <optional>
#include <string>
#include <windows.h>

namespace orvanel::testing {

// The system's message for an error code as the user reads it, without its final period and
// line break: what follows "Cannot open file "...". " and "Cannot create file "...". ".
inline QString systemText(DWORD errorCode)
{
    wchar_t text[512] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode,
                                          MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    QString message = QString::fromWCharArray(text, length).trimmed();
    if (message.endsWith(u'.'))
        message.chop(1);
    return message;
}

// The path as the system writes it: backslashes.
inline QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Under Wine the Unix locale of the process sets its code page and user locale; on Windows a
// test run cannot change either.
inline bool runsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// A file held open by another program, with the given access and sharing, for the object's life.
class HeldOpen {
public:
    HeldOpen(const QString& path, DWORD access, DWORD sharing)
        : handle(::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), access, sharing, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (isOpen())
            ::CloseHandle(handle);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

// The user's temporary folder (TMP, which the system's GetTempPathW reads first) set to the
// given one for the object's life.
class UserTemporaryFolder {
public:
    explicit UserTemporaryFolder(const QString& folder)
    {
        wchar_t value[32768] = {};
        const DWORD length = ::GetEnvironmentVariableW(L"TMP", value, 32768);
        if (length > 0 && length < 32768)
            before = std::wstring(value, length);
        ::SetEnvironmentVariableW(L"TMP", reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()));
    }
    ~UserTemporaryFolder() { ::SetEnvironmentVariableW(L"TMP", before ? before->c_str() : nullptr); }
    UserTemporaryFolder(const UserTemporaryFolder&) = delete;
    UserTemporaryFolder& operator=(const UserTemporaryFolder&) = delete;

private:
    std::optional<std::wstring> before;
};

}
