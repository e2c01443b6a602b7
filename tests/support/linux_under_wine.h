// Linux itself, reached from a Windows test that runs under Wine: for the faults only the Linux
// kernel's own flags cause, which Wine follows (a folder that keeps what is made in it), and for
// what Wine's calls cannot make (a link that leads nowhere).
#pragma once

#include "file_test_support.h"
#include "windows_test_support.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <windows.h>

namespace orvanel::testing {

// The Linux name of a file as Wine maps it; empty where the test does not run under Wine.
inline QString linuxName(const QString& path)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return {};
    char* name = unixName(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    if (!name)
        return {};
    const QString mapped = QString::fromUtf8(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return mapped;
}

// Runs a shell script in Linux and gives back what it printed once it ended (within 10 s); none
// where the test does not run under Wine or the script did not end. Wine starts a Linux program
// without a process to wait for: the script marks its end in a file, which is waited for.
inline std::optional<QByteArray> runLinuxShell(const QByteArray& script)
{
    QTemporaryDir marks;
    const QString scriptFile = marks.filePath(QStringLiteral("script"));
    const QString output = marks.filePath(QStringLiteral("output"));
    const QString ended = marks.filePath(QStringLiteral("ended"));
    const QString linuxScript = linuxName(scriptFile);
    if (linuxScript.isEmpty())
        return std::nullopt;
    QFile file(scriptFile);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write("exec >'" + linuxName(output).toUtf8() + "' 2>&1\n" + script + "\ntouch '" + linuxName(ended).toUtf8()
               + "'\n");
    file.close();
    std::wstring commandLine = L"Z:\\bin\\sh \"" + linuxScript.toStdWString() + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return std::nullopt;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    for (int pause = 0; pause < 200; ++pause) {
        if (QFile::exists(ended))
            return readFile(output);
        ::Sleep(50);
    }
    return std::nullopt;
}

// The Linux flag append-only (chattr +a) on a folder for the object's life: files may be added to
// it, none removed or renamed, by root too. Not set where the test does not run under Wine or the
// file system has no such flag (tmpfs, overlay).
class AppendOnlyFolder {
public:
    explicit AppendOnlyFolder(const QString& folder)
        : command("chattr %1a '" + linuxName(folder).toUtf8() + "'")
    {
        const std::optional<QByteArray> said = runLinuxShell(QByteArray(command).replace("%1", "+") + " && echo set");
        set = said && said->trimmed() == "set";
    }
    ~AppendOnlyFolder()
    {
        if (set)
            runLinuxShell(QByteArray(command).replace("%1", "-"));
    }
    AppendOnlyFolder(const AppendOnlyFolder&) = delete;
    AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
    bool isSet() const { return set; }

private:
    QByteArray command;
    bool set = false;
};

}
