// A save killed at any step of a write in place leaves a whole text under a name the docs give:
// the target holds the older file or the new text, or the new text is whole in the ~XXXXXXXX.tmp
// beside it, or (where the folder takes no new file) the older file is whole in the orvXXXX.tmp
// of the user's temporary folder. The kill is TerminateProcess on a child process, between two
// of the save's calls.

#include "file_system_calls_windows.h"
#include "file_test_support.h"
#include "files/file_access.h"
#include "windows_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::nativePath;

constexpr UINT killedStatus = 77;
// Three slices of the write, so that the target is killed half-written too.
const QByteArray olderText(5 << 18, 'o');
const QByteArray newText((2 << 20) + 5, 'n');

int stepsTaken = 0;
int killAtStep = 0; // 0: none
bool temporaryRefused = false;

void step()
{
    if (++stepsTaken == killAtStep)
        ::TerminateProcess(::GetCurrentProcess(), killedStatus);
}

// The save with a step before every call that writes or marks, killed at the given one.
void saveKilledAt(const QString& target, int killAt, bool refuseTemporary)
{
    stepsTaken = 0;
    killAtStep = killAt;
    temporaryRefused = refuseTemporary;
    FileSystemCalls& calls = fileSystemCalls();
    calls.writeFile = [](HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
        step();
        return ::WriteFile(file, data, size, written, overlapped);
    };
    calls.setEndOfFile = [](HANDLE file) {
        step();
        return ::SetEndOfFile(file);
    };
    calls.flushFileBuffers = [](HANDLE file) {
        step();
        return ::FlushFileBuffers(file);
    };
    calls.setFileInformation = [](HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information, DWORD size) {
        step();
        return ::SetFileInformationByHandle(file, kind, information, size);
    };
    calls.createFile = [](LPCWSTR path, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                          DWORD flags, HANDLE model) {
        if (temporaryRefused && disposition == CREATE_NEW) {
            ::SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return ::CreateFileW(path, access, sharing, security, disposition, flags, model);
    };
    const QByteArrayView pieces[] = {newText};
    replaceFileContents(target, pieces);
    fileSystemCalls() = FileSystemCalls {};
}

QString environment(const wchar_t* name)
{
    wchar_t value[32768] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 32768);
    return length < 32768 ? QString::fromWCharArray(value, length) : QString();
}

void setEnvironment(const wchar_t* name, const QString& value)
{
    ::SetEnvironmentVariableW(name, reinterpret_cast<const wchar_t*>(value.utf16()));
}

// This program again, running only the child's part below, with the environment as set now.
DWORD exitOfChild()
{
    wchar_t program[32768] = {};
    ::GetModuleFileNameW(nullptr, program, 32768);
    std::wstring commandLine = L"\"" + std::wstring(program)
        + L"\" --gtest_also_run_disabled_tests --gtest_filter=FileReplaceKills.DISABLED_SaveAsTheChild";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child {};
    if (!::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
        return ::GetLastError();
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(child.hProcess, &status);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    return status;
}

TEST(FileReplaceKills, DISABLED_SaveAsTheChild)
{
    saveKilledAt(environment(L"ORVANEL_KILL_TARGET"), environment(L"ORVANEL_KILL_AT").toInt(),
                 environment(L"ORVANEL_KILL_REFUSED") == u"1"_s);
}

// Every file of the folder holding exactly one of the two texts.
QStringList filesHolding(const QString& folder, const QByteArray& text)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (testing::readFile(folder + u'/' + name) == text)
            found << name;
    return found;
}

void emptyFolder(const QString& folder, const QStringList& keep)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!keep.contains(name))
            QFile::remove(folder + u'/' + name);
}

TEST(FileReplaceKills, AKillAtAnyStepOfAWriteInPlaceLeavesAWholeText)
{
    struct Row {
        const char* name;
        bool hardLinked;
        bool temporaryRefused;
    };
    const Row rows[] = {
        {"a hard-linked target", true, false},
        {"a folder that takes no new file", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        QTemporaryDir userTemporary;
        const testing::UserTemporaryFolder userTemporaryInUse(userTemporary.path());
        const QString target = testing::writeFile(folder, u"pressCurves"_s, olderText);
        if (row.hardLinked) {
            ASSERT_TRUE(::CreateHardLinkW(
                reinterpret_cast<const wchar_t*>(nativePath(folder.filePath(u"other name"_s)).utf16()),
                reinterpret_cast<const wchar_t*>(nativePath(target).utf16()), nullptr));
        }
        saveKilledAt(target, 0, row.temporaryRefused);
        ASSERT_EQ(testing::readFile(target), newText);
        const int steps = stepsTaken;
        setEnvironment(L"ORVANEL_KILL_TARGET", target);
        setEnvironment(L"ORVANEL_KILL_REFUSED", row.temporaryRefused ? u"1"_s : u"0"_s);
        for (int killAt = 1; killAt <= steps; ++killAt) {
            SCOPED_TRACE(killAt);
            // Written through the same file, so that its other name stays linked.
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write(olderText) == olderText.size());
            older.close();
            setEnvironment(L"ORVANEL_KILL_AT", QString::number(killAt));
            ASSERT_EQ(exitOfChild(), killedStatus);
            const QByteArray atTarget = testing::readFile(target);
            const bool whole = atTarget == olderText || atTarget == newText
                || !filesHolding(folder.path(), newText).isEmpty()
                || !filesHolding(userTemporary.path(), olderText).isEmpty();
            EXPECT_TRUE(whole) << "neither text is whole anywhere";
            emptyFolder(folder.path(), {u"pressCurves"_s, u"other name"_s});
            emptyFolder(userTemporary.path(), {});
        }
    }
    for (const wchar_t* name : {L"ORVANEL_KILL_TARGET", L"ORVANEL_KILL_REFUSED", L"ORVANEL_KILL_AT"})
        ::SetEnvironmentVariableW(name, nullptr);
}

}
}
