// Replacing a file on a POSIX system: the name reaches the file that opening it would reach, and
// the file stays what it was (its hard links, owner, group, permissions, a mount on it), with
// nothing left beside it. The tests run as root; a writer that may not give files away is a
// child process that drops to another user.

#include "append_only_cases.h"
#include "file_flags_posix.h"
#include "file_test_support.h"
#include "files/file_access.h"
#include "files/file_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Every call of umask in this program, the save's included, comes here and is counted: a save
// must not set the umask even for a moment, since it is the whole process's, and a file that
// another thread creates meanwhile would take the wrong permissions.
static std::atomic<int> umaskCalls = 0;

extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

const QByteArray oldBytes = "old bytes, longer than the new ones\r\n";
const QByteArray newBytes = "new bytes\r\n";
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString replaceOutcome(const QString& fileName)
{
    const QByteArrayView pieces[] = {QByteArrayView(newBytes).first(4), QByteArrayView(newBytes).sliced(4)};
    try {
        if (const QString leftFiles = replaceFileContents(fileName, pieces); !leftFiles.isEmpty())
            return u"written, leaving: "_s + leftFiles;
    } catch (const FileError& error) {
        return error.message();
    }
    return u"written"_s;
}

// The same replace in a child process that runs as a user who owns nothing here.
QString replaceOutcomeAsAnotherUser(const QString& fileName)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(4321) == 0 && ::setuid(4321) == 0;
        ::_exit(dropped && replaceOutcome(fileName) == u"written"_s ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? u"written"_s : u"failed as user 4321"_s;
}

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::stat(encoded(path).constData(), &status);
    return status;
}

// Every temporary file the writer could have left below the folder.
QStringList temporaryFilesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator entries(folder, {u".orvanel-*"_s}, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found.append(entries.next());
    return found;
}

class ReplaceFileContents : public ::testing::Test {
protected:
    QTemporaryDir top;

    QString path(const QString& name) const { return top.filePath(name); }
    void makeFolder(const QString& name) { ASSERT_TRUE(QDir().mkpath(path(name))); }
    void makeFile(const QString& name) { testing::writeFile(top, name, oldBytes); }
    void makeLink(const QString& name, const QString& linkText)
    {
        ASSERT_EQ(::symlink(encoded(linkText).constData(), encoded(path(name)).constData()), 0) << qPrintable(name);
    }
    QString linkText(const QString& name) const { return QFile::symLinkTarget(path(name)); }
};

TEST_F(ReplaceFileContents, WritesTheFileTheSystemWouldOpenUnderTheName)
{
    makeFile(u"real"_s);
    makeLink(u"mid"_s, u"real"_s);
    makeLink(u"top"_s, u"mid"_s);
    makeFolder(u"real2/sub"_s);
    makeFolder(u"w"_s);
    makeFile(u"real2/target"_s);
    makeLink(u"w/linkdir"_s, u"../real2/sub"_s);
    makeLink(u"real2/sub/out"_s, u"../target"_s);
    makeFolder(u"made"_s);
    makeLink(u"dangling"_s, u"made/new"_s);
    makeLink(u"nowhere"_s, u"missing/new"_s);
    makeLink(u"loopA"_s, u"loopB"_s);
    makeLink(u"loopB"_s, u"loopA"_s);
    const QString cannotCreate = u"Cannot create file \"%1\". %2"_s;

    struct Row {
        const char* name;
        QString written;
        QString expected; // the file that must now hold the new bytes, or the error
        QStringList linksKept;
    };
    const Row rows[] = {
        {"a chain of links writes the last file", u"top"_s, path(u"real"_s), {u"top"_s, u"mid"_s}},
        {"a relative link inside a linked folder is read against the folder linked to", u"w/linkdir/out"_s,
         path(u"real2/target"_s), {u"w/linkdir"_s, u"real2/sub/out"_s}},
        {"a link to nothing in an existing folder creates its target", u"dangling"_s, path(u"made/new"_s),
         {u"dangling"_s}},
        {"a link to nothing in a missing folder", u"nowhere"_s,
         cannotCreate.arg(path(u"nowhere"_s), u"No such file or directory"_s), {u"nowhere"_s}},
        {"a loop of links", u"loopA"_s,
         cannotCreate.arg(path(u"loopA"_s), u"Too many levels of symbolic links"_s), {u"loopA"_s, u"loopB"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList linkTexts;
        for (const QString& link : row.linksKept)
            linkTexts.append(linkText(link));
        const QString outcome = replaceOutcome(path(row.written));
        if (row.expected.startsWith(u"Cannot"_s)) {
            EXPECT_EQ(outcome, row.expected);
        } else {
            EXPECT_EQ(outcome, u"written"_s);
            EXPECT_EQ(testing::readFile(row.expected), newBytes);
        }
        for (qsizetype i = 0; i < row.linksKept.size(); ++i)
            EXPECT_EQ(linkText(row.linksKept[i]), linkTexts[i]) << qPrintable(row.linksKept[i]);
    }
    EXPECT_FALSE(QFile::exists(path(u"w/target"_s)));
    EXPECT_FALSE(QFile::exists(path(u"missing"_s)));
    EXPECT_EQ(temporaryFilesBelow(top.path()), QStringList{});
}

TEST_F(ReplaceFileContents, TheFileKeepsWhatItIs)
{
    struct Row {
        const char* name;
        QString fileName;
        std::function<void(const QString& target)> prepare; // after the old file was written
        std::function<void(const QString& target)> check;   // after the new bytes were read back
        bool asAnotherUser = false;
    };
    const Row rows[] = {
        {"a hard link sees the new bytes", u"pressCurves"_s,
         [&](const QString& target) { ::link(encoded(target).constData(), encoded(target + u"-rip-copy"_s).constData()); },
         [&](const QString& target) {
             EXPECT_EQ(testing::readFile(target + u"-rip-copy"_s), newBytes);
             EXPECT_EQ(statusOf(target).st_nlink, 2u);
         }},
        {"another user's owner and group", u"pressCurves"_s,
         [&](const QString& target) { ::chown(encoded(target).constData(), nobody, nogroup); },
         [&](const QString& target) {
             EXPECT_EQ(statusOf(target).st_uid, nobody);
             EXPECT_EQ(statusOf(target).st_gid, nogroup);
         }},
        {"another user's file, written by one who may not give files away", u"pressCurves"_s,
         [&](const QString& target) {
             ::chown(encoded(target).constData(), nobody, nogroup);
             ::chmod(encoded(target).constData(), 0666);
         },
         [&](const QString& target) {
             EXPECT_EQ(statusOf(target).st_uid, nobody);
             EXPECT_EQ(statusOf(target).st_gid, nogroup);
         },
         true},
        {"the permissions", u"pressCurves"_s,
         [&](const QString& target) { ::chmod(encoded(target).constData(), 02640); },
         [&](const QString& target) { EXPECT_EQ(statusOf(target).st_mode & 07777, 02640u); }},
        {"a name of 250 characters", QString(250, u'n'), [](const QString&) {}, [](const QString&) {}},
    };
    // The writer as another user must pass through the test's folder and add files to the row's.
    ::chmod(encoded(top.path()).constData(), 0755);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folderName = QString::fromLatin1(row.name);
        makeFolder(folderName);
        const QString folder = path(folderName);
        ::chmod(encoded(folder).constData(), 0777);
        const QString target = testing::writeFile(top, folderName + u'/' + row.fileName, oldBytes);
        row.prepare(target);
        EXPECT_EQ(row.asAnotherUser ? replaceOutcomeAsAnotherUser(target) : replaceOutcome(target), u"written"_s);
        EXPECT_EQ(testing::readFile(target), newBytes);
        row.check(target);
        EXPECT_EQ(temporaryFilesBelow(folder), QStringList{});
    }
}

TEST_F(ReplaceFileContents, ANewFileTakesWhatTheUmaskLeavesOf0666AndTheUmaskIsNotSet)
{
    const mode_t before = ::umask(027);
    umaskCalls = 0;
    const QString target = path(u"pressCurves"_s);
    EXPECT_EQ(replaceOutcome(target), u"written"_s);
    EXPECT_EQ(umaskCalls, 0);
    ::umask(before);
    EXPECT_EQ(statusOf(target).st_mode & 07777, 0640u);
}

// A folder that keeps whatever is made in it (chattr +a): files may be added but none removed or
// renamed. The target is written in place, or made new under its name, and the temporary file
// that cannot be removed is named with what it holds and why it stays; the copy of the old bytes
// in the user's temporary folder is removed.
TEST_F(ReplaceFileContents, AFolderThatKeepsWhatIsMadeInItGetsTheNewTextAndNamesWhatStays)
{
    makeFolder(u"user temporary"_s);
    if (!testing::FileFlag(path(u"user temporary"_s), FS_APPEND_FL).isSet())
        GTEST_SKIP() << "this file system cannot keep a folder append-only";
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", encoded(path(u"user temporary"_s)));
    for (const testing::AppendOnlyCase& row : testing::appendOnlyCases) {
        SCOPED_TRACE(row.name);
        const QString folderName = QString::fromLatin1(row.name);
        makeFolder(folderName);
        const QString folder = path(folderName);
        const QString target = folder + u"/pressCurves"_s;
        QStringList expectedEntries {u"pressCurves"_s};
        if (row.existing)
            makeFile(folderName + u"/pressCurves"_s);
        if (row.hardLinked) {
            ::link(encoded(target).constData(), encoded(folder + u"/rip-copy"_s).constData());
            expectedEntries.append(u"rip-copy"_s);
        }
        QString outcome;
        {
            const testing::FileFlag appendOnly(folder, FS_APPEND_FL);
            EXPECT_TRUE(appendOnly.isSet());
            outcome = replaceOutcome(target);
        }
        EXPECT_EQ(testing::readFile(target), newBytes);
        if (row.hardLinked) {
            EXPECT_EQ(testing::readFile(folder + u"/rip-copy"_s), newBytes);
        }
        const QStringList left = temporaryFilesBelow(folder);
        ASSERT_EQ(left.size(), 1) << qPrintable(outcome);
        EXPECT_EQ(outcome, u"written, leaving: The new text is left behind in \"%1\": Operation not permitted."_s
                               .arg(left.first()));
        EXPECT_EQ(testing::readFile(left.first()), newBytes);
        expectedEntries.append(QFileInfo(left.first()).fileName());
        expectedEntries.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), expectedEntries);
        EXPECT_EQ(QDir(path(u"user temporary"_s)).entryList(QDir::Files | QDir::Hidden), QStringList {});
    }
    qputenv("TMPDIR", previousTemporary);
}

// A file mounted over another, as a file is shared into a container: it cannot be renamed over.
TEST_F(ReplaceFileContents, ABindMountedFileIsWrittenThroughTheMount)
{
    makeFolder(u"host"_s);
    makeFolder(u"container"_s);
    makeFile(u"host/pressCurves"_s);
    makeFile(u"container/pressCurves"_s);
    const QByteArray target = encoded(path(u"container/pressCurves"_s));
    if (::mount(encoded(path(u"host/pressCurves"_s)).constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "bind mounts are not allowed here: " << std::strerror(errno);
    const QString outcome = replaceOutcome(path(u"container/pressCurves"_s));
    const QByteArray seenInside = testing::readFile(path(u"container/pressCurves"_s));
    ::umount2(target.constData(), MNT_DETACH);
    EXPECT_EQ(outcome, u"written"_s);
    EXPECT_EQ(seenInside, newBytes);
    EXPECT_EQ(testing::readFile(path(u"host/pressCurves"_s)), newBytes);
    EXPECT_EQ(testing::readFile(path(u"container/pressCurves"_s)), oldBytes);
    EXPECT_EQ(temporaryFilesBelow(top.path()), QStringList{});
}

}
}
