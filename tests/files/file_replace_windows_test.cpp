// Replacing the press-curves file through the system's own calls: every refusal names the full
// path and the system's reason, keeps an older file byte for byte and leaves no temporary file.

#include "append_only_cases.h"
#include "file_test_support.h"
#include "files/file_access.h"
#include "files/file_error.h"
#include "linux_under_wine.h"
#include "windows_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::HeldOpen;
using testing::nativePath;
using testing::systemText;

const QByteArray olderFile = "CYAN 1E+030 1E+030 0\r\nthe file of an earlier build\r\n";
const QByteArray newText = "CYAN 1E+030 1E+030 1 0.5 0.55\r\n";

class FileReplaceWindows : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString target = folder.filePath(u"pressCurves"_s);

    QString replaceError(const QString& fileName) const
    {
        const QByteArrayView pieces[] = {newText};
        try {
            if (const QString leftFiles = replaceFileContents(fileName, pieces); !leftFiles.isEmpty())
                return u"saved, leaving: "_s + leftFiles;
        } catch (const FileError& error) {
            return error.message();
        }
        return u"no error"_s;
    }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    static DWORD attributes(const QString& path)
    {
        return ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    }
    static bool setAttributes(const QString& path, DWORD attributes)
    {
        return ::SetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()), attributes);
    }
};

TEST_F(FileReplaceWindows, ReplacesAnOlderFileAndCreatesANewOneLeavingNothingElse)
{
    EXPECT_EQ(replaceError(target), u"no error"_s);
    EXPECT_EQ(testing::readFile(target), newText);
    testing::writeFile(folder, u"pressCurves"_s, olderFile + olderFile);
    EXPECT_EQ(replaceError(target), u"no error"_s);
    EXPECT_EQ(testing::readFile(target), newText);
    EXPECT_EQ(entries(), QStringList{u"pressCurves"_s});
}

TEST_F(FileReplaceWindows, RefusalsKeepTheOlderFileAndLeaveNoTemporaryFile)
{
    struct Row {
        const char* name;
        std::function<void()> prepare; // with the older file in place
        QString fileName;
        DWORD errorCode;
    };
    const Row rows[] = {
        {"read-only target", [this] { ASSERT_TRUE(setAttributes(target, FILE_ATTRIBUTE_READONLY)); },
         target, ERROR_ACCESS_DENIED},
        {"missing folder", [] {}, folder.filePath(u"missing/pressCurves"_s), ERROR_PATH_NOT_FOUND},
        {"target is a folder", [this] { ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder"_s)); },
         folder.filePath(u"folder"_s), ERROR_ACCESS_DENIED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::writeFile(folder, u"pressCurves"_s, olderFile);
        row.prepare();
        const QStringList before = entries();
        EXPECT_EQ(replaceError(row.fileName), QStringLiteral("Cannot create file \"%1\". %2")
                                                  .arg(nativePath(row.fileName), systemText(row.errorCode)));
        EXPECT_EQ(testing::readFile(target), olderFile);
        EXPECT_EQ(entries(), before);
        setAttributes(target, FILE_ATTRIBUTE_NORMAL);
    }
}

// A link that leads nowhere is neither replaced by a plain file nor followed: the save is refused
// with the system's reason and nothing changes. A Windows link shows as a name with attributes
// that cannot be opened; under Wine a Linux link that leads nowhere is not seen at all, but no new
// name may be put in its place.
TEST_F(FileReplaceWindows, ALinkThatLeadsNowhereIsRefusedWithNothingChanged)
{
    const QString link = folder.filePath(u"link"_s);
    DWORD expected = ERROR_FILE_NOT_FOUND;
    const auto isLink = [&] {
        return testing::runsUnderWine() ? testing::runLinuxShell("[ -L '" + testing::linuxName(link).toUtf8() + "' ] && echo link")
                                     == QByteArray("link\n")
                               : (attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    if (testing::runsUnderWine()) {
        testing::runLinuxShell("ln -s '" + testing::linuxName(folder.path()).toUtf8() + "/nowhere' '"
                      + testing::linuxName(link).toUtf8() + "'");
        expected = ERROR_ALREADY_EXISTS;
    } else {
        ::CreateSymbolicLinkW(reinterpret_cast<const wchar_t*>(nativePath(link).utf16()),
                              reinterpret_cast<const wchar_t*>(nativePath(folder.filePath(u"nowhere"_s)).utf16()),
                              SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
    if (!isLink())
        GTEST_SKIP() << "no link can be made here";
    const QStringList before = entries();
    EXPECT_EQ(replaceError(link), u"Cannot create file \"%1\". %2"_s.arg(nativePath(link), systemText(expected)));
    EXPECT_TRUE(isLink());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"nowhere"_s)));
    EXPECT_EQ(entries(), before);
}

// Under Wine, a folder that keeps whatever is made in it (chattr +a, which Wine follows): nothing
// in it can be removed or renamed. The target is written in place, or made anew, and the save
// succeeds, naming the temporary file that stays with what it holds; the copy of the old bytes in
// the user's temporary folder is removed.
TEST_F(FileReplaceWindows, AFolderThatKeepsWhatIsMadeInItGetsTheNewTextAndNamesWhatStays)
{
    QTemporaryDir userTemporary;
    const testing::UserTemporaryFolder userTemporaryInUse(userTemporary.path());
    for (const testing::AppendOnlyCase& row : testing::appendOnlyCases) {
        SCOPED_TRACE(row.name);
        const QString kept = folder.filePath(QString::fromLatin1(row.name));
        ASSERT_TRUE(QDir().mkpath(kept));
        const QString keptTarget = kept + u"/pressCurves"_s;
        QStringList expectedEntries {u"pressCurves"_s};
        if (row.existing)
            testing::writeFile(folder, QString::fromLatin1(row.name) + u"/pressCurves"_s, olderFile);
        if (row.hardLinked) {
            ASSERT_TRUE(::CreateHardLinkW(reinterpret_cast<const wchar_t*>(nativePath(kept + u"/rip-copy"_s).utf16()),
                                          reinterpret_cast<const wchar_t*>(nativePath(keptTarget).utf16()), nullptr));
            expectedEntries << u"rip-copy"_s;
        }
        QString outcome;
        {
            const testing::AppendOnlyFolder appendOnly(kept);
            if (!appendOnly.isSet())
                GTEST_SKIP() << "no folder here can be kept append-only";
            outcome = replaceError(keptTarget);
        }
        EXPECT_EQ(testing::readFile(keptTarget), newText);
        if (row.hardLinked) {
            EXPECT_EQ(testing::readFile(kept + u"/rip-copy"_s), newText);
        }
        QStringList left = QDir(kept).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : expectedEntries)
            left.removeOne(name);
        ASSERT_EQ(left.size(), 1) << qPrintable(outcome);
        const QString temporary = kept + u'/' + left.first();
        EXPECT_EQ(outcome, u"saved, leaving: The new text is left behind in \"%1\"."_s.arg(nativePath(temporary)));
        EXPECT_EQ(testing::readFile(temporary), newText);
        EXPECT_EQ(QDir(userTemporary.path()).entryList(QDir::Files | QDir::Hidden), QStringList {});
    }
}

TEST_F(FileReplaceWindows, ATargetAnotherProgramHoldsOpenIsKept)
{
    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    for (DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
        SCOPED_TRACE(sharing);
        {
            const HeldOpen other(target, GENERIC_READ, sharing);
            ASSERT_TRUE(other.isOpen());
            EXPECT_EQ(replaceError(target), QStringLiteral("Cannot create file \"%1\". %2")
                                                .arg(nativePath(target), systemText(ERROR_SHARING_VIOLATION)));
        }
        EXPECT_EQ(testing::readFile(target), olderFile);
        EXPECT_EQ(entries(), QStringList{u"pressCurves"_s});
    }
}

// A name of 255 characters in folders that take the whole well past MAX_PATH: written, replaced
// and read back, with no file of the replace's left beside it.
TEST_F(FileReplaceWindows, LongNamesAreWrittenAndRead)
{
    QString longFolder = nativePath(folder.path());
    for (QChar letter : u"abcd"_s) {
        longFolder += u"\\"_s + QString(100, letter);
        ASSERT_TRUE(::CreateDirectoryW(reinterpret_cast<const wchar_t*>((u"\\\\?\\"_s + longFolder).utf16()), nullptr));
    }
    const QString longTarget = longFolder + u"\\"_s + QString(255, u'p');
    ASSERT_GT(longTarget.size(), 2 * MAX_PATH);
    for (const QByteArray& text : {olderFile, newText}) {
        const QByteArrayView pieces[] = {text};
        EXPECT_EQ(replaceFileContents(longTarget, pieces), QString());
        EXPECT_EQ(readWholeFile(longTarget), text);
    }
    WIN32_FIND_DATAW found {};
    const HANDLE search = ::FindFirstFileW(reinterpret_cast<const wchar_t*>((u"\\\\?\\"_s + longFolder + u"\\*"_s).utf16()), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    QStringList names;
    do
        names << QString::fromWCharArray(found.cFileName);
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    names.sort();
    EXPECT_EQ(names, (QStringList {u"."_s, u".."_s, QString(255, u'p')}));
}

TEST_F(FileReplaceWindows, AnOlderFileKeepsItsAttributes)
{
    if (testing::runsUnderWine())
        GTEST_SKIP() << "Wine's ReplaceFileW does not carry the older file's attributes over";
    testing::writeFile(folder, u"pressCurves"_s, olderFile);
    ASSERT_TRUE(setAttributes(target, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(replaceError(target), u"no error"_s);
    EXPECT_EQ(testing::readFile(target), newText);
    EXPECT_TRUE(attributes(target) & FILE_ATTRIBUTE_HIDDEN);
    setAttributes(target, FILE_ATTRIBUTE_NORMAL);
}

}
}
