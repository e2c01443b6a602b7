// Every outcome the system's replace can have, provoked through the table of calls: afterwards
// the target's name holds the older file exactly or the new text, a success only where it holds
// the new text, and every other file that stays is named with what it holds. Where creating or
// replacing is refused but the file may be written, it is written in place; a hard-linked target
// stays linked; Ctrl+Break or a closing console mid-save leaves the older file and nothing else.

#include "console_events_windows.h"
#include "file_system_calls_windows.h"
#include "file_test_support.h"
#include "files/file_access.h"
#include "files/file_error.h"
#include "windows_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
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
    shareDrops,       // 1177, and from then on the share answers nothing
    shareDropsBefore, // the share answers nothing from this call on, which moved nothing
    folderAtTheName,  // 1177, and something else takes the target's name at once
};
struct ReplaceStep {
    ReplaceOutcome outcome;
    DWORD error = 0;
};

// Which of the replace's files another program opens, with read access and read and write
// sharing, as a virus scanner or sync client does: at the replace, just after it, or (the copy of
// the old bytes in the user's temporary folder) as the target is first written in place.
enum class HeldBy { none, temporaryFile, target, backupAfterTheReplace, oldBytesCopy };

struct Provoked {
    std::vector<ReplaceStep> replaceSteps; // one per call, the last one repeating
    std::size_t replaceCalls = 0;
    bool flushFails = false;
    DWORD backupMoveError = ERROR_SUCCESS;
    DWORD consoleEventAtReplace = 0; // delivered as the first replace begins
    bool temporaryRefused = false;
    bool secondWriteFails = false; // of the target: the first writes half of what it is given
    bool laterWritesFail = false;  // every write of the target after the first, the put-back's too
    int targetWrites = 0;
    std::vector<DWORD> pauses;
    bool shareDropped = false;     // every call on a name fails as on a share whose server went away
    bool shareDropsAtWrite = false;
    HeldBy holder = HeldBy::none;  // another program's handle on one of the replace's files
    std::size_t holderLetsGoAtPause = SIZE_MAX;
    bool identityZero = false;     // the volume gives every file the identity 0
    // The test's folder with rights that allow creating files but not deleting or renaming them:
    // every call that names a file there to delete, move or open for deletion is denied; what a
    // handle that created a file does through itself is not.
    bool namesLocked = false;
    bool noHardLinks = false;      // a file system without them (FAT)
    int pausesWithTheNameEmpty = 0;
};

Provoked provoked;
HANDLE heldHandle = INVALID_HANDLE_VALUE;
QString targetPath;        // of the test, for the pauses to look at
QString folderPath;        // of the test
QString userTemporaryPath; // where the in-place write keeps its copy of the old bytes

// A real handle of another program's kind: read access, sharing read and write but not deletion.
void holdFile(LPCWSTR path)
{
    heldHandle = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
}

void letGo()
{
    if (heldHandle != INVALID_HANDLE_VALUE)
        ::CloseHandle(heldHandle);
    heldHandle = INVALID_HANDLE_VALUE;
}

bool shareDropped()
{
    if (provoked.shareDropped)
        ::SetLastError(ERROR_NETNAME_DELETED);
    return provoked.shareDropped;
}

LPTHREAD_START_ROUTINE systemConsoleRoutine()
{
    return reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
}

// The system delivers a console event by starting its own routine on a new thread of the
// process; the test starts that same routine and goes on once the event is held (the routine's
// thread waits in the program's handler then).
void deliverConsoleEvent(DWORD event)
{
    ::CloseHandle(::CreateThread(nullptr, 0, systemConsoleRoutine(), reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)),
                                 0, nullptr));
    for (int pause = 0; pause < 1000 && !HeldConsoleEvents::arrived(); ++pause)
        ::Sleep(10);
}

BOOL WINAPI provokedReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
                            LPVOID reserved)
{
    const ReplaceStep step = provoked.replaceSteps[std::min(provoked.replaceCalls++, provoked.replaceSteps.size() - 1)];
    if (provoked.consoleEventAtReplace)
        deliverConsoleEvent(std::exchange(provoked.consoleEventAtReplace, 0));
    const HeldBy held = provoked.holder;
    if (held == HeldBy::temporaryFile || held == HeldBy::target) {
        holdFile(held == HeldBy::target ? replaced : replacement);
        provoked.holder = HeldBy::none; // held once, from the first call on
    }
    switch (step.outcome) {
    case ReplaceOutcome::system: {
        const BOOL replacedNow = ::ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
        const DWORD error = ::GetLastError();
        if (held == HeldBy::backupAfterTheReplace && replacedNow) {
            holdFile(backup);
            provoked.holder = HeldBy::none;
        }
        ::SetLastError(error);
        return replacedNow;
    }
    case ReplaceOutcome::shareDropsBefore:
        provoked.shareDropped = true;
        break;
    case ReplaceOutcome::shareDrops:
        ::MoveFileExW(replaced, backup, 0);
        provoked.shareDropped = true;
        break;
    case ReplaceOutcome::folderAtTheName:
        ::MoveFileExW(replaced, backup, 0);
        ::CreateDirectoryW(replaced, nullptr);
        break;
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

bool namesLocked(LPCWSTR path)
{
    const bool locked = provoked.namesLocked && QString::fromWCharArray(path).contains(folderPath);
    if (locked)
        ::SetLastError(ERROR_ACCESS_DENIED);
    return locked;
}

BOOL WINAPI provokedDelete(LPCWSTR path)
{
    return !shareDropped() && !namesLocked(path) && ::DeleteFileW(path);
}

BOOL WINAPI provokedMove(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (shareDropped() || namesLocked(from))
        return FALSE;
    if (provoked.backupMoveError != ERROR_SUCCESS && endsWith(from, L".bak")) {
        ::SetLastError(provoked.backupMoveError);
        return FALSE;
    }
    return ::MoveFileExW(from, to, flags);
}

HANDLE WINAPI provokedCreate(LPCWSTR path, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE model)
{
    if (shareDropped())
        return INVALID_HANDLE_VALUE;
    if (provoked.temporaryRefused && disposition == CREATE_NEW) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if ((access & DELETE) && disposition == OPEN_EXISTING && namesLocked(path))
        return INVALID_HANDLE_VALUE;
    return ::CreateFileW(path, access, sharing, security, disposition, flags, model);
}

BOOL WINAPI provokedHardLink(LPCWSTR link, LPCWSTR existing, LPSECURITY_ATTRIBUTES security)
{
    if (provoked.noHardLinks) {
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    return ::CreateHardLinkW(link, existing, security);
}

BOOL WINAPI provokedFileInformation(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information)
{
    if (!::GetFileInformationByHandle(file, information))
        return FALSE;
    if (provoked.identityZero)
        information->dwVolumeSerialNumber = information->nFileIndexHigh = information->nFileIndexLow = 0;
    return TRUE;
}

bool isTarget(HANDLE file)
{
    wchar_t name[4096] = {};
    const DWORD length = ::GetFinalPathNameByHandleW(file, name, 4096, VOLUME_NAME_DOS);
    return length > 0 && length < 4096 && endsWith(name, L"\\pressCurves");
}

// The one file in the user's temporary folder: the in-place write's copy of the old bytes.
QString oldBytesCopy()
{
    const QStringList names = QDir(userTemporaryPath).entryList(QDir::Files | QDir::Hidden);
    return names.size() == 1 ? nativePath(userTemporaryPath + u'/' + names.first()) : QString();
}

BOOL WINAPI provokedWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    if (provoked.shareDropsAtWrite) {
        provoked.shareDropped = true;
        ::SetLastError(ERROR_NETNAME_DELETED);
        return FALSE;
    }
    const int call = isTarget(file) ? ++provoked.targetWrites : 0;
    if (call == 1 && provoked.holder == HeldBy::oldBytesCopy) {
        holdFile(reinterpret_cast<const wchar_t*>(oldBytesCopy().utf16()));
        provoked.holder = HeldBy::none;
    }
    if ((provoked.secondWriteFails || provoked.laterWritesFail) && call == 1)
        size = std::max<DWORD>(size / 2, 1);
    if ((provoked.secondWriteFails && call == 2) || (provoked.laterWritesFail && call >= 2)) {
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return ::WriteFile(file, data, size, written, overlapped);
}

void WINAPI recordedPause(DWORD milliseconds)
{
    provoked.pauses.push_back(milliseconds);
    if (::GetFileAttributesW(reinterpret_cast<const wchar_t*>(targetPath.utf16())) == INVALID_FILE_ATTRIBUTES)
        ++provoked.pausesWithTheNameEmpty;
    if (provoked.pauses.size() == provoked.holderLetsGoAtPause)
        letGo();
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
        calls.getFileInformation = provokedFileInformation;
        calls.createHardLink = provokedHardLink;
        calls.sleep = recordedPause;
    }
    ~ProvokedCalls()
    {
        fileSystemCalls() = FileSystemCalls {};
        letGo();
    }
    ProvokedCalls(const ProvokedCalls&) = delete;
    ProvokedCalls& operator=(const ProvokedCalls&) = delete;
};

class FileReplaceOutcomes : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString target = folder.filePath(u"pressCurves"_s);
    // The user's temporary folder, where the in-place write keeps the old bytes while it runs.
    QTemporaryDir userTemporary;
    testing::UserTemporaryFolder userTemporaryInUse {userTemporary.path()};

    void SetUp() override
    {
        targetPath = nativePath(target);
        folderPath = nativePath(folder.path());
        userTemporaryPath = userTemporary.path();
    }
    void TearDown() override
    {
        EXPECT_EQ(QDir(userTemporary.path()).entryList(QDir::Files | QDir::Hidden), QStringList {});
    }

    QString replaceError(std::span<const QByteArrayView> pieces) const
    {
        try {
            if (const QString leftFiles = replaceFileContents(target, pieces); !leftFiles.isEmpty())
                return u"saved, leaving: "_s + leftFiles;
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
    QString cannotCreate(DWORD error) const
    {
        return u"Cannot create file \"%1\". %2"_s.arg(nativePath(target), systemText(error));
    }
    // The name a sentence of the error gives, as the test reads it.
    QString named(const QString& error, const QString& sentenceStart) const
    {
        const QRegularExpression sentence(QRegularExpression::escape(sentenceStart) + u" \"([^\"]+)\""_s);
        return QDir::fromNativeSeparators(sentence.match(error).captured(1));
    }
};

const QString writeError = u"Stream write error"_s;
const std::vector<DWORD> everyPause = {50, 100, 200, 400, 800};

// No pause is ever taken while nothing is at the target's name: a kill there would leave none.
// Rows marked so run a second time on a volume whose file identities are all 0.
TEST_F(FileReplaceOutcomes, EveryOutcomeOfTheReplaceLeavesOneOfTheTwoFilesAndNothingElse)
{
    struct Row {
        const char* name;
        std::vector<ReplaceStep> steps;
        void (*more)(Provoked&);
        QByteArray expectedTarget;
        QString expectedError;
        std::vector<DWORD> expectedPauses;
        bool alsoWithIdentityZero = false;
    };
    const auto nothingMore = [](Provoked&) {};
    const ReplaceStep sharingViolation {ReplaceOutcome::unchanged, ERROR_SHARING_VIOLATION};
    const ReplaceStep system {ReplaceOutcome::system};
    const Row rows[] = {
        {"1175 that never clears: written in place", {{ReplaceOutcome::unchanged, ERROR_UNABLE_TO_REMOVE_REPLACED}},
         nothingMore, newText, u"no error"_s, everyPause},
        {"1175 that clears", {{ReplaceOutcome::unchanged, ERROR_UNABLE_TO_REMOVE_REPLACED}, system}, nothingMore,
         newText, u"no error"_s, {50}},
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
         [](Provoked& p) { p.backupMoveError = ERROR_ACCESS_DENIED; }, newText, u"no error"_s, {}},
        {"1177, and the older file held a moment under the backup name: the new text moves in at once",
         {{ReplaceOutcome::olderToBackup, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2}},
         [](Provoked& p) { p.backupMoveError = ERROR_SHARING_VIOLATION; }, newText, u"no error"_s, {}},
        {"a sharing violation that clears after two tries", {sharingViolation, sharingViolation, system},
         nothingMore, newText, u"no error"_s, {50, 100}, true},
        {"a sharing violation that never clears", {sharingViolation}, nothingMore, olderFile,
         cannotCreate(ERROR_SHARING_VIOLATION), everyPause, true},
        {"a lock violation that never clears", {{ReplaceOutcome::unchanged, ERROR_LOCK_VIOLATION}}, nothingMore,
         olderFile, cannotCreate(ERROR_LOCK_VIOLATION), everyPause},
        {"FlushFileBuffers fails", {system}, [](Provoked& p) { p.flushFails = true; }, olderFile, writeError, {}},
        {"an error the replace leaves everything after", {{ReplaceOutcome::unchanged, ERROR_INVALID_PARAMETER}},
         nothingMore, olderFile, writeError, {}},
    };
    for (const Row& row : rows) {
        for (const bool identityZero : {false, true}) {
            if (identityZero && !row.alsoWithIdentityZero)
                continue;
            SCOPED_TRACE(identityZero ? "identities 0" : "identities unique");
            SCOPED_TRACE(row.name);
            testing::writeFile(folder, u"pressCurves"_s, olderFile);
            const ProvokedCalls calls;
            provoked.replaceSteps = row.steps;
            provoked.identityZero = identityZero;
            row.more(provoked);
            EXPECT_EQ(replaceError(), row.expectedError);
            EXPECT_EQ(testing::readFile(target), row.expectedTarget);
            EXPECT_EQ(entries(), QStringList {u"pressCurves"_s});
            EXPECT_EQ(provoked.pauses, row.expectedPauses);
            EXPECT_EQ(provoked.pausesWithTheNameEmpty, 0);
        }
    }
}

// Also where the folder's rights allow creating files but no deleting or renaming them by name:
// the temporary file is renamed into place, or removed, through the handle that created it.
TEST_F(FileReplaceOutcomes, WhereOnlyWritingTheFileIsAllowedItIsWrittenInPlace)
{
    struct Row {
        const char* name;
        void (*provoke)(Provoked&);
        std::optional<QByteArray> older; // none: no file yet
        QByteArray expectedTarget;       // none: no file afterwards either
        QString expectedError;
        bool alsoWithIdentityZero = false;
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
         u"no error"_s, true},
        {"a write in place fails part-way",
         [](Provoked& p) { p.temporaryRefused = p.secondWriteFails = true; }, olderFile, olderFile, writeError},
        {"no file to write in place", [](Provoked& p) { p.temporaryRefused = true; }, std::nullopt, {},
         accessDenied},
        {"names that cannot be deleted or renamed, an older file", [](Provoked& p) { p.namesLocked = true; },
         olderFile, newText, u"no error"_s},
        {"names that cannot be deleted or renamed, no file yet", [](Provoked& p) { p.namesLocked = true; },
         std::nullopt, newText, u"no error"_s},
        {"names that cannot be deleted or renamed, no file yet, no hard links",
         [](Provoked& p) { p.namesLocked = p.noHardLinks = true; }, std::nullopt, newText, u"no error"_s},
    };
    for (const Row& row : rows) {
        for (const bool identityZero : {false, true}) {
            if (identityZero && !row.alsoWithIdentityZero)
                continue;
            SCOPED_TRACE(identityZero ? "identities 0" : "identities unique");
            SCOPED_TRACE(row.name);
            QFile::remove(target);
            if (row.older)
                testing::writeFile(folder, u"pressCurves"_s, *row.older);
            const ProvokedCalls calls;
            provoked.identityZero = identityZero;
            row.provoke(provoked);
            EXPECT_EQ(replaceError(), row.expectedError);
            const bool targetStays = !row.expectedTarget.isEmpty();
            EXPECT_EQ(entries(), targetStays ? QStringList {u"pressCurves"_s} : QStringList {});
            if (targetStays) {
                EXPECT_EQ(testing::readFile(target), row.expectedTarget);
            }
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

// A death test's child runs the test again from its start, with a folder of its own: the name it
// saves under is the parent's, passed on in the environment while the parent's test runs.
class TargetSharedWithTheChild {
public:
    explicit TargetSharedWithTheChild(const QString& own)
    {
        wchar_t inherited[32768] = {};
        const DWORD length = ::GetEnvironmentVariableW(variable, inherited, 32768);
        if (length > 0 && length < 32768) {
            name = QString::fromWCharArray(inherited, length);
            return;
        }
        name = own;
        parent = ::SetEnvironmentVariableW(variable, reinterpret_cast<const wchar_t*>(own.utf16()));
    }
    ~TargetSharedWithTheChild()
    {
        if (parent)
            ::SetEnvironmentVariableW(variable, nullptr);
    }
    TargetSharedWithTheChild(const TargetSharedWithTheChild&) = delete;
    TargetSharedWithTheChild& operator=(const TargetSharedWithTheChild&) = delete;

    QString name;

private:
    static constexpr const wchar_t* variable = L"ORVANEL_SAVE_TARGET";
    bool parent = false;
};

// The first write starts the console event.
void consoleEventDuringTheFirstWrite(DWORD event)
{
    static DWORD pending;
    pending = event;
    fileSystemCalls().writeFile = [](HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
        if (pending)
            deliverConsoleEvent(std::exchange(pending, 0));
        return ::WriteFile(file, data, size, written, overlapped);
    };
}

TEST_F(FileReplaceOutcomes, AConsoleEventMidSaveEndsTheProgramWithTheOlderFileAndNothingElse)
{
    if (!systemConsoleRoutine())
        GTEST_SKIP() << "the system's console routine is not at hand";
    // Two slices, so that the in-place path stops after writing the first.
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
    const TargetSharedWithTheChild saved(target);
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
                    [[maybe_unused]] const QString leftFiles = replaceFileContents(saved.name, pieces);
                } catch (const FileError&) {
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
        EXPECT_EQ(testing::readFile(target), olderFile);
        EXPECT_EQ(entries(), QStringList {u"pressCurves"_s});
    }
}

TEST_F(FileReplaceOutcomes, AfterAConsoleEventTheCleanUpTakesNoPause)
{
    if (!systemConsoleRoutine())
        GTEST_SKIP() << "the system's console routine is not at hand";
    const TargetSharedWithTheChild saved(target);
    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    const QByteArrayView pieces[] = {newText};
    const ReplaceStep olderMovedAway {ReplaceOutcome::olderToBackup, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2};
    // The console closes as the replace begins, which then leaves the older file under the
    // backup name, held a moment by another program: moved back only after a pause.
    EXPECT_EXIT(
        {
            const ProvokedCalls calls;
            provoked.consoleEventAtReplace = CTRL_CLOSE_EVENT;
            provoked.replaceSteps = {olderMovedAway};
            provoked.backupMoveError = ERROR_SHARING_VIOLATION;
            fileSystemCalls().sleep = [](DWORD) { ::ExitProcess(99); };
            try {
                [[maybe_unused]] const QString leftFiles = replaceFileContents(saved.name, pieces);
            } catch (const FileError&) {
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
    // The older file could not move back at once: the new text took the name.
    EXPECT_EQ(testing::readFile(target), newText);
    EXPECT_EQ(entries(), QStringList {u"pressCurves"_s});
}

// Where the system cannot say what a name holds, nothing of the save's own is removed, and the
// error names each file the save knows to be there, and only those.
TEST_F(FileReplaceOutcomes, WhereTheNameHoldsSomethingUnknownTheFilesStayAndTheErrorNamesThem)
{
    struct Row {
        const char* name;
        void (*provoke)(Provoked&);
        bool backupNamed;
        bool newTextNamed;
    };
    const DWORD moveFailed = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    const Row rows[] = {
        {"the share drops after a 1177",
         [](Provoked& p) { p.replaceSteps = {{ReplaceOutcome::shareDrops, moveFailed}}; }, true, true},
        {"a folder takes the name after a 1177",
         [](Provoked& p) { p.replaceSteps = {{ReplaceOutcome::folderAtTheName, moveFailed}}; }, true, true},
        {"the share drops before the replace, which moved nothing",
         [](Provoked& p) { p.replaceSteps = {{ReplaceOutcome::shareDropsBefore, ERROR_NETNAME_DELETED}}; }, false,
         true},
        {"the share drops during the write", [](Provoked& p) { p.shareDropsAtWrite = true; }, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::writeFile(folder, u"pressCurves"_s, olderFile);
        QString error;
        {
            const ProvokedCalls calls;
            row.provoke(provoked);
            error = replaceError();
        }
        const QString backup = named(error, u"The older file is kept in"_s);
        const QString temporary = named(error, u"The new text is kept in"_s);
        QStringList sentences;
        QStringList expectedEntries;
        if (row.backupNamed) {
            sentences << u"The older file is kept in \"%1\"."_s.arg(nativePath(backup));
            expectedEntries << QFileInfo(backup).fileName();
            EXPECT_EQ(QFileInfo(backup).path(), folder.path());
            EXPECT_EQ(testing::readFile(backup), olderFile);
        }
        if (row.newTextNamed) {
            sentences << u"The new text is kept in \"%1\"."_s.arg(nativePath(temporary));
            expectedEntries << QFileInfo(temporary).fileName();
            EXPECT_EQ(QFileInfo(temporary).path(), folder.path());
            EXPECT_EQ(testing::readFile(temporary), newText);
        }
        EXPECT_EQ(error, sentences.isEmpty() ? writeError : writeError + u". "_s + sentences.join(u' '));
        if (QFileInfo(target).isFile()) {
            EXPECT_EQ(testing::readFile(target), olderFile);
        }
        if (QFileInfo::exists(target))
            expectedEntries << u"pressCurves"_s;
        expectedEntries.sort();
        EXPECT_EQ(entries(), expectedEntries);
        QFile::remove(backup);
        QFile::remove(temporary);
        QDir(folder.path()).rmdir(u"pressCurves"_s);
    }
}

// Another program's real handle, taken at the replace (or just after it, or as the target is
// written in place) and let go at a pause or never. A success that leaves a file says so.
TEST_F(FileReplaceOutcomes, FilesAnotherProgramHoldsAreWaitedForAndNamedWhereTheyStay)
{
    struct Row {
        const char* name;
        HeldBy held;
        std::size_t letsGoAtPause;
        QByteArray expectedTarget;
        QString expectedError; // %1: the file left behind
        QString leftEnding;    // of the file left behind, holding the text expectedLeft
        QByteArray expectedLeft;
        std::vector<DWORD> expectedPauses;
        std::vector<ReplaceStep> steps = {{ReplaceOutcome::system}};
    };
    const std::size_t never = SIZE_MAX;
    std::vector<DWORD> twiceEveryPause = everyPause;
    twiceEveryPause.insert(twiceEveryPause.end(), everyPause.begin(), everyPause.end());
    const QString held = systemText(ERROR_SHARING_VIOLATION);
    const QString newTextLeft = u"The new text is left behind in \"%1\": "_s + held + u'.';
    const QString olderFileLeft = u"The older file is left behind in \"%1\": "_s + held + u'.';
    const QString saved = u"saved, leaving: "_s;
    const std::vector<ReplaceStep> denied = {{ReplaceOutcome::unchanged, ERROR_ACCESS_DENIED}};
    const Row rows[] = {
        {"the temporary file, held through every try", HeldBy::temporaryFile, never, olderFile,
         cannotCreate(ERROR_SHARING_VIOLATION) + u". "_s + newTextLeft, u".tmp"_s, newText, twiceEveryPause},
        {"the temporary file, held a moment", HeldBy::temporaryFile, 2, newText, u"no error"_s, {}, {}, {50, 100}},
        {"the temporary file, held while the replace is denied", HeldBy::temporaryFile, never, newText,
         saved + newTextLeft, u".tmp"_s, newText, everyPause, denied},
        {"the target, held through every try", HeldBy::target, never, olderFile, cannotCreate(ERROR_SHARING_VIOLATION),
         {}, {}, everyPause},
        {"the target, held a moment", HeldBy::target, 1, newText, u"no error"_s, {}, {}, {50}},
        {"the backup, held after the replace", HeldBy::backupAfterTheReplace, never, newText, saved + olderFileLeft,
         u".bak"_s, olderFile, everyPause},
        {"the backup, held a moment", HeldBy::backupAfterTheReplace, 2, newText, u"no error"_s, {}, {}, {50, 100}},
        {"the copy in the temporary folder, held", HeldBy::oldBytesCopy, never, newText, saved + olderFileLeft,
         u".tmp"_s, olderFile, everyPause, denied},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::writeFile(folder, u"pressCurves"_s, olderFile);
        QString error;
        std::vector<DWORD> pauses;
        {
            const ProvokedCalls calls;
            provoked.replaceSteps = row.steps;
            provoked.holder = row.held;
            provoked.holderLetsGoAtPause = row.letsGoAtPause;
            error = replaceError();
            pauses = provoked.pauses;
        }
        QStringList left;
        for (const QString& name : entries())
            left << folder.filePath(name);
        left.removeOne(target);
        for (const QString& name : QDir(userTemporary.path()).entryList(QDir::Files | QDir::Hidden))
            left << userTemporary.filePath(name);
        EXPECT_EQ(left.size(), row.leftEnding.isEmpty() ? 0 : 1) << qPrintable(left.join(u' '));
        const QString leftPath = left.isEmpty() ? QString() : left.first();
        EXPECT_EQ(error, row.expectedError.contains(u"%1"_s) ? row.expectedError.arg(nativePath(leftPath)) : row.expectedError);
        EXPECT_EQ(testing::readFile(target), row.expectedTarget);
        EXPECT_EQ(pauses, row.expectedPauses);
        if (!left.isEmpty()) {
            EXPECT_TRUE(leftPath.endsWith(row.leftEnding));
            EXPECT_EQ(testing::readFile(leftPath), row.expectedLeft);
            QFile::remove(leftPath);
        }
    }
}

// Where the old bytes cannot be put back after a failed write in place, the copies made before
// the first byte was touched stay (the old bytes, and the new text where there is one), and the
// error names each.
TEST_F(FileReplaceOutcomes, AFailedPutBackKeepsTheWholeTextsAndTheErrorNamesThem)
{
    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    const QString other = folder.filePath(u"other name"_s);
    ASSERT_TRUE(::CreateHardLinkW(reinterpret_cast<const wchar_t*>(nativePath(other).utf16()),
                                  reinterpret_cast<const wchar_t*>(nativePath(target).utf16()), nullptr));
    QString error;
    {
        const ProvokedCalls calls;
        provoked.laterWritesFail = true;
        error = replaceError();
    }
    const QString kept = named(error, u"The new text is kept in"_s);
    QString copy = named(error, u"The older file is kept in"_s);
    EXPECT_EQ(error, writeError + u". The older file is kept in \"%1\". The new text is kept in \"%2\"."_s
                                      .arg(nativePath(copy), nativePath(kept)));
    EXPECT_EQ(QFileInfo(kept).path(), folder.path());
    EXPECT_EQ(testing::readFile(kept), newText);
    EXPECT_EQ(QFileInfo(copy).path(), userTemporary.path());
    EXPECT_EQ(testing::readFile(copy), olderFile);
    QStringList expectedEntries {QFileInfo(kept).fileName(), u"other name"_s, u"pressCurves"_s};
    expectedEntries.sort();
    EXPECT_EQ(entries(), expectedEntries);
    QFile::remove(kept);
    QFile::remove(copy);

    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    {
        const ProvokedCalls calls;
        provoked.laterWritesFail = provoked.temporaryRefused = true;
        error = replaceError();
    }
    copy = named(error, u"The older file is kept in"_s);
    EXPECT_EQ(error, writeError + u". The older file is kept in \"%1\"."_s.arg(nativePath(copy)));
    EXPECT_EQ(QFileInfo(copy).path(), userTemporary.path());
    EXPECT_EQ(testing::readFile(copy), olderFile);
    QFile::remove(copy);
}

}
}
