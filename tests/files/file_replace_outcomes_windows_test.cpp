// Every outcome the system's replace can have, provoked through the table of calls: afterwards
// the target's name holds the older file exactly or the new text, and nothing else is left in
// the folder. Where creating or replacing is refused but the file may be written, it is written
// in place; a hard-linked target stays linked; Ctrl+Break or a closing console mid-save leaves
// the older file and nothing else.

#include "console_events_windows.h"
#include "file_error.h"
#include "file_access.h"
#include "file_system_calls_windows.h"
#include "file_test_support.h"
#include "windows_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::nativePath;
using testing::systemText;

const QByteArray olderFile = "CYAN 1E+030 1E+030 0\r\nthe file of an earlier build, longer than the new text\r\n";
const QByteArray newText = "CYAN 1E+030 1E+030 1 0.5 0.55\r\n";

bool endsWith(LPCWSTR path, const wchar_t* ending)
{
    return QString::fromWCharArray(path).endsWith(QString::fromWCharArray(ending));
}

// What the provoking calls do. ReplaceFileW's outcomes are played as its documentation
// describes them with a backup name given.
enum class ReplaceOutcome {
    system,           // the system's own call
    unchanged,        // fails leaving both files under their names (1175, 1176, a sharing violation, ...)
    olderToBackup,    // 1177: the older file went to the backup name, the new text stayed
    olderRemoved,     // 1176 as without a backup name: the older file is gone
};
struct ReplaceStep {
    ReplaceOutcome outcome;
    DWORD error = 0;
};

struct Provoked {
    std::vector<ReplaceStep> replaceSteps; // one per call, the last one repeating
    std::size_t replaceCalls = 0;
    bool flushFails = false;
    bool backupDeleteFails = false;
    bool backupMoveFails = false;
    bool temporaryRefused = false;
    bool secondWriteFails = false; // the first writes half of what it is given
    int writeCalls = 0;
    std::vector<DWORD> pauses;
};
Provoked provoked;

BOOL WINAPI provokedReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
                            LPVOID reserved)
{
    const ReplaceStep step = provoked.replaceSteps[std::min(provoked.replaceCalls++, provoked.replaceSteps.size() - 1)];
    switch (step.outcome) {
    case ReplaceOutcome::system:
        return ::ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
    case ReplaceOutcome::olderToBackup:
        ::MoveFileExW(replaced, backup, 0);
        break;
    case ReplaceOutcome::olderRemoved:
        ::DeleteFileW(replaced);
        break;
    case ReplaceOutcome::unchanged:
        break;
    }
    ::SetLastError(step.error);
    return FALSE;
}

BOOL WINAPI provokedFlush(HANDLE file)
{
    if (provoked.flushFails) {
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return ::FlushFileBuffers(file);
}

BOOL WINAPI provokedDelete(LPCWSTR path)
{
    if (provoked.backupDeleteFails && endsWith(path, L".bak")) {
        ::SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    return ::DeleteFileW(path);
}

BOOL WINAPI provokedMove(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (provoked.backupMoveFails && endsWith(from, L".bak")) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ::MoveFileExW(from, to, flags);
}

HANDLE WINAPI provokedCreate(LPCWSTR path, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE model)
{
    if (provoked.temporaryRefused && disposition == CREATE_NEW) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(path, access, sharing, security, disposition, flags, model);
}

BOOL WINAPI provokedWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    const int call = ++provoked.writeCalls;
    if (provoked.secondWriteFails && call == 1)
        size = std::max<DWORD>(size / 2, 1);
    if (provoked.secondWriteFails && call == 2) {
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return ::WriteFile(file, data, size, written, overlapped);
}

void WINAPI recordedPause(DWORD milliseconds)
{
    provoked.pauses.push_back(milliseconds);
}

// Every call provoked as `provoked` says, for the life of the object; the system's own again
// afterwards.
class ProvokedCalls {
public:
    ProvokedCalls()
    {
        provoked = {};
        provoked.replaceSteps = {{ReplaceOutcome::system}};
        FileSystemCalls& calls = fileSystemCalls();
        calls.replaceFile = provokedReplace;
        calls.flushFileBuffers = provokedFlush;
        calls.deleteFile = provokedDelete;
        calls.moveFile = provokedMove;
        calls.createFile = provokedCreate;
        calls.writeFile = provokedWrite;
        calls.sleep = recordedPause;
    }
    ~ProvokedCalls() { fileSystemCalls() = FileSystemCalls {}; }
    ProvokedCalls(const ProvokedCalls&) = delete;
    ProvokedCalls& operator=(const ProvokedCalls&) = delete;
};

class FileReplaceOutcomes : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString target = folder.filePath(u"pressCurves"_s);

    QString replaceError(std::span<const QByteArrayView> pieces) const
    {
        try {
            replaceFileContents(target, pieces);
        } catch (const FileError& error) {
            return error.message();
        }
        return u"no error"_s;
    }
    QString replaceError() const
    {
        const QByteArrayView pieces[] = {newText};
        return replaceError(pieces);
    }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

const QString writeError = u"Stream write error"_s;
const std::vector<DWORD> everyPause = {50, 100, 200, 400, 800};

TEST_F(FileReplaceOutcomes, EveryOutcomeOfTheReplaceLeavesOneOfTheTwoFilesAndNothingElse)
{
    struct Row {
        const char* name;
        std::vector<ReplaceStep> steps;
        void (*more)(Provoked&);
        QByteArray expectedTarget;
        QString expectedError;
        std::vector<DWORD> expectedPauses;
    };
    const auto nothingMore = [](Provoked&) {};
    const ReplaceStep sharingViolation {ReplaceOutcome::unchanged, ERROR_SHARING_VIOLATION};
    const ReplaceStep system {ReplaceOutcome::system};
    const Row rows[] = {
        {"1175, the older file cannot be removed", {{ReplaceOutcome::unchanged, ERROR_UNABLE_TO_REMOVE_REPLACED}},
         nothingMore, olderFile, writeError, {}},
        {"1176 that never clears", {{ReplaceOutcome::unchanged, ERROR_UNABLE_TO_MOVE_REPLACEMENT}}, nothingMore,
         olderFile, writeError, everyPause},
        {"1176 that clears", {{ReplaceOutcome::unchanged, ERROR_UNABLE_TO_MOVE_REPLACEMENT}, system}, nothingMore,
         newText, u"no error"_s, {50}},
        {"1176 with the older file gone", {{ReplaceOutcome::olderRemoved, ERROR_UNABLE_TO_MOVE_REPLACEMENT}},
         nothingMore, newText, u"no error"_s, {}},
        {"1177, the older file under the backup name", {{ReplaceOutcome::olderToBackup, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2}},
         nothingMore, olderFile, writeError, {}},
        {"1177, and the older file cannot move back",
         {{ReplaceOutcome::olderToBackup, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2}},
         [](Provoked& p) { p.backupMoveFails = true; }, newText, u"no error"_s, {}},
        {"a sharing violation that clears after two tries", {sharingViolation, sharingViolation, system},
         nothingMore, newText, u"no error"_s, {50, 100}},
        {"a sharing violation that never clears", {sharingViolation}, nothingMore, olderFile, writeError, everyPause},
        {"FlushFileBuffers fails", {system}, [](Provoked& p) { p.flushFails = true; }, olderFile, writeError, {}},
        {"DeleteFileW of the backup fails", {system}, [](Provoked& p) { p.backupDeleteFails = true; }, newText,
         u"no error"_s, everyPause},
        {"an error the replace leaves everything after", {{ReplaceOutcome::unchanged, ERROR_INVALID_PARAMETER}},
         nothingMore, olderFile, writeError, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::writeFile(folder, u"pressCurves"_s, olderFile);
        const ProvokedCalls calls;
        provoked.replaceSteps = row.steps;
        row.more(provoked);
        EXPECT_EQ(replaceError(), row.expectedError);
        EXPECT_EQ(testing::readFile(target), row.expectedTarget);
        EXPECT_EQ(entries(), QStringList {u"pressCurves"_s});
        EXPECT_EQ(provoked.pauses, row.expectedPauses);
    }
}

TEST_F(FileReplaceOutcomes, WhereOnlyWritingTheFileIsAllowedItIsWrittenInPlace)
{
    struct Row {
        const char* name;
        void (*provoke)(Provoked&);
        std::optional<QByteArray> older; // none: no file yet
        QByteArray expectedTarget;
        QString expectedError;
    };
    const QString accessDenied = u"Cannot create file \"%1\". %2"_s.arg(nativePath(target), systemText(ERROR_ACCESS_DENIED));
    const Row rows[] = {
        {"the temporary file refused", [](Provoked& p) { p.temporaryRefused = true; }, olderFile, newText,
         u"no error"_s},
        {"the replace unsupported",
         [](Provoked& p) { p.replaceSteps = {{ReplaceOutcome::unchanged, ERROR_NOT_SUPPORTED}}; }, olderFile, newText,
         u"no error"_s},
        {"the replace denied",
         [](Provoked& p) { p.replaceSteps = {{ReplaceOutcome::unchanged, ERROR_ACCESS_DENIED}}; }, olderFile, newText,
         u"no error"_s},
        {"a write in place fails part-way",
         [](Provoked& p) { p.temporaryRefused = p.secondWriteFails = true; }, olderFile, olderFile, writeError},
        {"no file to write in place", [](Provoked& p) { p.temporaryRefused = true; }, std::nullopt, {},
         accessDenied},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(target);
        if (row.older)
            testing::writeFile(folder, u"pressCurves"_s, *row.older);
        const ProvokedCalls calls;
        row.provoke(provoked);
        EXPECT_EQ(replaceError(), row.expectedError);
        EXPECT_EQ(entries(), row.older ? QStringList {u"pressCurves"_s} : QStringList {});
        if (row.older) {
            EXPECT_EQ(testing::readFile(target), row.expectedTarget);
        }
    }
}

TEST_F(FileReplaceOutcomes, AHardLinkedTargetStaysLinked)
{
    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    const QString other = folder.filePath(u"other name"_s);
    ASSERT_TRUE(::CreateHardLinkW(reinterpret_cast<const wchar_t*>(nativePath(other).utf16()),
                                  reinterpret_cast<const wchar_t*>(nativePath(target).utf16()), nullptr));
    EXPECT_EQ(replaceError(), u"no error"_s);
    EXPECT_EQ(testing::readFile(target), newText);
    EXPECT_EQ(testing::readFile(other), newText);
    EXPECT_EQ(entries(), (QStringList {u"other name"_s, u"pressCurves"_s}));
}

// The system delivers a console event by starting its own routine on a new thread of the
// process; the test starts that same routine while the new text is being written.
void consoleEventDuringTheFirstWrite(DWORD event)
{
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    static DWORD pending;
    static LPTHREAD_START_ROUTINE start;
    pending = event;
    start = routine;
    fileSystemCalls().writeFile = [](HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
        if (start) {
            ::CloseHandle(::CreateThread(nullptr, 0, start, reinterpret_cast<void*>(static_cast<ULONG_PTR>(pending)), 0, nullptr));
            start = nullptr;
            // On once the event is held: the routine's thread waits in the program's handler then.
            for (int pause = 0; pause < 1000 && !HeldConsoleEvents::arrived(); ++pause)
                ::Sleep(10);
        }
        return ::WriteFile(file, data, size, written, overlapped);
    };
}

TEST_F(FileReplaceOutcomes, AConsoleEventMidSaveEndsTheProgramWithTheOlderFileAndNothingElse)
{
    if (!::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine"))
        GTEST_SKIP() << "the system's console routine is not at hand";
    // Two slices, so that the in-place road stops after writing the first.
    const QByteArray largeText(3 << 19, 'x');
    struct Row {
        const char* name;
        DWORD event;
        bool inPlace;
    };
    const Row rows[] = {
        {"Ctrl+Break", CTRL_BREAK_EVENT, false},
        {"the console closed", CTRL_CLOSE_EVENT, false},
        {"Ctrl+Break, written in place", CTRL_BREAK_EVENT, true},
    };
    // The child process that runs the save makes a folder of its own: it is told this one.
    ::SetEnvironmentVariableW(L"ORVANEL_SAVE_TARGET", reinterpret_cast<const wchar_t*>(target.utf16()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::writeFile(folder, u"pressCurves"_s, olderFile);
        const QByteArrayView pieces[] = {largeText};
        EXPECT_EXIT(
            {
                const ProvokedCalls calls;
                provoked.temporaryRefused = row.inPlace;
                consoleEventDuringTheFirstWrite(row.event);
                try {
                    replaceFileContents(qEnvironmentVariable("ORVANEL_SAVE_TARGET"), pieces);
                } catch (const FileError&) {
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
        EXPECT_EQ(testing::readFile(target), olderFile);
        EXPECT_EQ(entries(), QStringList {u"pressCurves"_s});
    }
}

}
}
