/*
 * Turns a file name into its absolute form and a system error number into a readable reason; where
 * the system gives no answer, the name comes back as it was given and the reason comes back empty.
 */
#include "files/system_error_text.h"

#include "windows_text.h"

#include <memory>

namespace orvanel {

QString absolutePath(const QString& fileName)
{
    const DWORD needed = ::GetFullPathNameW(wideText(fileName), 0, nullptr, nullptr);
    if (needed == 0)
        return fileName;
    std::wstring path(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wideText(fileName), needed, path.data(), nullptr);
    // On success the length leaves out the closing null; a buffer too small returns a size that
    // counts it. "C:\a" needs 5 and then gives 4, so 5 or more means the path grew between the
    // calls.
    if (length == 0 || length >= needed)
        return fileName;
    return QString::fromWCharArray(path.data(), static_cast<qsizetype>(length));
}

namespace {

QString formattedMessage(DWORD errorCode, DWORD language)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
        errorCode, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // The system allocated this buffer, so LocalFree must release it; after a failure it is null,
    // which LocalFree accepts.
    const std::unique_ptr<wchar_t, decltype(&::LocalFree)> owned(buffer, &::LocalFree);
    return length == 0 ? QString() : QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
}

}

QString systemReason(int errorNumber)
{
    const auto errorCode = static_cast<DWORD>(errorNumber);
    // The user's own language; where the system holds no text in it, its own search order.
    QString reason = formattedMessage(errorCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
    if (reason.isEmpty())
        reason = formattedMessage(errorCode, 0);
    return withoutTrailingBlanksAndPeriods(std::move(reason));
}

}
