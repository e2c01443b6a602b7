// orvanel.exe --help with neither a console nor redirected output, started where no desktop is
// visible (as a scheduled task or a service is): it answers with its exit status alone, where a
// message box would wait for ever. The program is started by a child of this test that has no
// console of its own, so that it finds none to answer in either.

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace orvanel {
namespace {

constexpr wchar_t hiddenStation[] = L"OrvanelNoDesktop";

// Starts a program and gives its exit status; STILL_ACTIVE (killed) where it ran longer than given.
DWORD exitStatusOf(std::wstring commandLine, DWORD creationFlags, STARTUPINFOW startup, DWORD milliseconds)
{
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr,
                          &startup, &started))
        return ::GetLastError();
    DWORD status = STILL_ACTIVE;
    if (::WaitForSingleObject(started.hProcess, milliseconds) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(started.hProcess, &status);
    else
        ::TerminateProcess(started.hProcess, STILL_ACTIVE);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return status;
}

bool isVisible(HWINSTA station)
{
    USEROBJECTFLAGS flags {};
    return ::GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) && (flags.dwFlags & WSF_VISIBLE);
}

// Run as the console-less child: starts the program on the hidden station's desktop.
TEST(ProgramAnswerWindows, DISABLED_HelpOnTheHiddenDesktop)
{
    STARTUPINFOW startup {};
    std::wstring desktop = std::wstring(hiddenStation) + L"\\Default";
    startup.lpDesktop = desktop.data();
    const std::wstring program = QStringLiteral(ORVANEL_PATH).toStdWString();
    const DWORD status = exitStatusOf(L"\"" + program + L"\" --help", 0, startup, 20000);
    std::exit(static_cast<int>(status));
}

TEST(ProgramAnswerWindows, WithoutAVisibleDesktopHelpEndsWithItsExitStatusAlone)
{
    const HWINSTA own = ::GetProcessWindowStation();
    const HWINSTA hidden = ::CreateWindowStationW(hiddenStation, 0, WINSTA_ALL_ACCESS, nullptr);
    if (!hidden)
        GTEST_SKIP() << "no window station can be made here";
    if (isVisible(hidden)) {
        ::CloseWindowStation(hidden);
        GTEST_SKIP() << "the system shows every window station here";
    }
    ASSERT_TRUE(::SetProcessWindowStation(hidden));
    const HDESK desktop = ::CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ::SetProcessWindowStation(own);
    ASSERT_NE(desktop, nullptr);
    wchar_t self[32768] = {};
    ::GetModuleFileNameW(nullptr, self, 32768);
    const std::wstring child = L"\"" + std::wstring(self)
        + L"\" --gtest_also_run_disabled_tests --gtest_filter=ProgramAnswerWindows.DISABLED_HelpOnTheHiddenDesktop";
    // Longer than the child waits for the program, so that the child ends a program that hangs.
    EXPECT_EQ(exitStatusOf(child, DETACHED_PROCESS, STARTUPINFOW {}, 40000), 0u);
    ::CloseDesktop(desktop);
    ::CloseWindowStation(hidden);
}

}
}
