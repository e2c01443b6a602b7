// A save killed at any step of a write in place, or of the settling after a replace that left the
// target's name empty, leaves a whole text under a name the docs give: the target holds the older
// file or the new text, or one of them is whole in the ~XXXXXXXX.tmp or ~XXXXXXXX.bak beside it or
// in the orvXXXX.tmp of the user's temporary folder. A kill at a pause finds a whole text at the
// target's name itself. The kill is TerminateProcess on a child process, between two of the save's
// calls.

#include "file_system_calls_windows.h"
#include "file_test_support.h"
#include "files/file_access.h"
#include "windows_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::nativePath;

constexpr UINT killedStatus = 77;
// Three slices of the write, so that the target is killed half-written too.
const QByteArray olderText(5 << 18, 'o');
const QByteArray newText((2 << 20) + 5, 'n');

// The save's path: in place for a hard-linked target or in a folder that takes no new file; or a
// replace that ends in 1177 (the older file moved to the backup name) with the older file held
// there by another program, so that it cannot move back.
enum class SavePath { hardLinked, temporaryRefused, olderHeldAtTheBackupName };

int stepsTaken = 0;
int killAtStep = 0; // 0: none
SavePath savePath = SavePath::hardLinked;
std::vector<bool> stepIsAPause;

void step(bool pause = false)
{
    stepIsAPause.push_back(pause);
    if (++stepsTaken == killAtStep)
        ::TerminateProcess(::GetCurrentProcess(), killedStatus);
}

bool endsWith(LPCWSTR path, const wchar_t* ending)
{
    return QString::fromWCharArray(path).endsWith(QString::fromWCharArray(ending));
}

// The save with a step before every call that writes, marks, moves, removes or pauses, killed at
// the given one.
void saveKilledAt(const QString& target, int killAt, SavePath taken)
{
    stepsTaken = 0;
    killAtStep = killAt;
    savePath = taken;
    stepIsAPause.clear();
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
        if (savePath == SavePath::temporaryRefused && disposition == CREATE_NEW) {
            ::SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return ::CreateFileW(path, access, sharing, security, disposition, flags, model);
    };
    calls.replaceFile = [](LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
                           LPVOID reserved) {
        if (savePath != SavePath::olderHeldAtTheBackupName)
            return ::ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
        ::MoveFileExW(replaced, backup, 0);
        ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
        return FALSE;
    };
    calls.moveFile = [](LPCWSTR from, LPCWSTR to, DWORD flags) {
        step();
        if (savePath == SavePath::olderHeldAtTheBackupName && endsWith(from, L".bak")) {
            ::SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
        return ::MoveFileExW(from, to, flags);
    };
    calls.deleteFile = [](LPCWSTR path) {
        step();
        return ::DeleteFileW(path);
    };
    calls.sleep = [](DWORD milliseconds) {
        step(true);
        ::Sleep(milliseconds);
    };
    const QByteArrayView pieces[] = {newText};
    [[maybe_unused]] const QString leftFiles = replaceFileContents(target, pieces);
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
                 static_cast<SavePath>(environment(L"ORVANEL_KILL_SAVE_PATH").toInt()));
}

// Whether a file of the folder holds exactly one of the two texts.
bool holdsAWholeText(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray bytes = testing::readFile(folder + u'/' + name);
        if (bytes == olderText || bytes == newText)
            return true;
    }
    return false;
}

void emptyFolder(const QString& folder, const QStringList& keep)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!keep.contains(name))
            QFile::remove(folder + u'/' + name);
}

TEST(FileReplaceKills, AKillAtAnyStepLeavesAWholeText)
{
    struct Row {
        const char* name;
        SavePath savePath;
    };
    const Row rows[] = {
        {"a hard-linked target, written in place", SavePath::hardLinked},
        {"a folder that takes no new file, written in place", SavePath::temporaryRefused},
        {"1177, the older file held under the backup name", SavePath::olderHeldAtTheBackupName},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        QTemporaryDir userTemporary;
        const testing::UserTemporaryFolder userTemporaryInUse(userTemporary.path());
        const QString target = testing::writeFile(folder, u"pressCurves"_s, olderText);
        if (row.savePath == SavePath::hardLinked) {
            ASSERT_TRUE(::CreateHardLinkW(
                reinterpret_cast<const wchar_t*>(nativePath(folder.filePath(u"other name"_s)).utf16()),
                reinterpret_cast<const wchar_t*>(nativePath(target).utf16()), nullptr));
        }
        saveKilledAt(target, 0, row.savePath);
        ASSERT_EQ(testing::readFile(target), newText);
        const std::vector<bool> pauses = stepIsAPause;
        setEnvironment(L"ORVANEL_KILL_TARGET", target);
        setEnvironment(L"ORVANEL_KILL_SAVE_PATH", QString::number(static_cast<int>(row.savePath)));
        for (int killAt = 1; killAt <= static_cast<int>(pauses.size()); ++killAt) {
            SCOPED_TRACE(killAt);
            // Written through the same file, so that its other name stays linked.
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write(olderText) == olderText.size());
            older.close();
            setEnvironment(L"ORVANEL_KILL_AT", QString::number(killAt));
            ASSERT_EQ(exitOfChild(), killedStatus);
            const QByteArray atTarget = testing::readFile(target);
            const bool atTheName = atTarget == olderText || atTarget == newText;
            EXPECT_TRUE(atTheName || holdsAWholeText(folder.path()) || holdsAWholeText(userTemporary.path()))
                << "neither text is whole anywhere";
            if (pauses[static_cast<std::size_t>(killAt - 1)]) {
                EXPECT_TRUE(atTheName) << "killed in a pause with no whole text at the target's name";
            }
            emptyFolder(folder.path(), {u"pressCurves"_s, u"other name"_s});
            emptyFolder(userTemporary.path(), {});
        }
    }
    for (const wchar_t* name : {L"ORVANEL_KILL_TARGET", L"ORVANEL_KILL_SAVE_PATH", L"ORVANEL_KILL_AT"})
        ::SetEnvironmentVariableW(name, nullptr);
}

}
}
