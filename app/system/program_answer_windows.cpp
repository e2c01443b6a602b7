#include "program_answer.h"

#include <QByteArray>
#include <windows.h>

namespace orvanel {

QString systemHelpLines()
{
    return QStringLiteral(
        "\n"
        "A FILE given, as Explorer gives it to \"Open with\" or for a file dropped on the\n"
        "program's icon, is opened at once.\n"
        "To convert without the window, use orvanel-convert.exe in Command Prompt or PowerShell.\n");
}

namespace {

bool writeAll(HANDLE handle, const QByteArray& bytes)
{
    DWORD written = 0;
    return ::WriteFile(handle, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        && written == static_cast<DWORD>(bytes.size());
}

bool writeToConsole(HANDLE console, const QString& text)
{
    DWORD written = 0;
    return ::WriteConsoleW(console, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr)
        && written == static_cast<DWORD>(text.size());
}

// The console of the program that started this one (Command Prompt, PowerShell), if any. The
// shell does not wait for a window program, so the answer starts on a line of its own.
bool writeToParentConsole(const QString& text)
{
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    const bool written = console != INVALID_HANDLE_VALUE && writeToConsole(console, u'\n' + text);
    if (console != INVALID_HANDLE_VALUE)
        ::CloseHandle(console);
    ::FreeConsole();
    return written;
}

// Whether a message box can be seen and answered: a scheduled task or a service runs in a window
// station without a visible desktop, where the box would wait for ever. Unknown counts as not.
bool desktopIsVisible()
{
    USEROBJECTFLAGS flags {};
    const HWINSTA station = ::GetProcessWindowStation();
    return station && ::GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)
        && (flags.dwFlags & WSF_VISIBLE);
}

// Declared before the box, as Qt declares it before the window: the box is drawn at the screen's
// density, not magnified and blurred. Windows 10 1703 and later have the call.
void declareScreenDensity()
{
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set)
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

}

void showAnswer(const QString& text)
{
    // Standard output given to the program, redirected to a file or a pipe or a console.
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && output != INVALID_HANDLE_VALUE && ::GetFileType(output) != FILE_TYPE_UNKNOWN) {
        DWORD mode = 0;
        QString windowsText = text;
        windowsText.replace(u'\n', QStringLiteral("\r\n"));
        if (::GetConsoleMode(output, &mode) ? writeToConsole(output, text) : writeAll(output, windowsText.toUtf8()))
            return;
    }
    if (writeToParentConsole(text) || !desktopIsVisible())
        return;
    declareScreenDensity();
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Orvanel", MB_OK | MB_ICONINFORMATION);
}

}
