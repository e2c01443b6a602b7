// Faults while writing the press-curves file, each caused for real by the kernel: a folder that
// refuses new files even to root (immutable flag, read-only mount), a target that cannot be
// replaced even by root (immutable flag), a disk that fills up part-way through the write, and
// Ctrl-C or a termination signal while the replace is under way.
// After every fault: the exact text, the older file byte for byte, and no temporary file.
// (A missing folder, a target that is a folder and a target without write permission are
// covered beside the writer's own tests.)

#include "conversion/conversion_error.h"
#include "conversion/press_curves_file.h"
#include "file_flags_posix.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/resource.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// A small tmpfs mounted on a folder for the life of the object.
class SmallMount {
public:
    SmallMount(const QString& folder, const char* options)
        : target(QFile::encodeName(folder))
    {
        mounted = ::mount("orvanel-test", target.constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallMount()
    {
        if (mounted)
            ::umount2(target.constData(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;
    bool isMounted() const { return mounted; }
    void remountReadOnly()
    {
        mounted = mounted
            && ::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray target;
    bool mounted = false;
};

// Has the kernel hold every open in one folder (of its files, or with FAN_ONDIR of its folders too)
// until it is answered, and answers them for a child process: at the first open of a name that
// starts with the given text, it acts on the child (a signal, a lower limit) while the child still
// waits inside the open, then lets the open go ahead.
class HeldOpens {
public:
    HeldOpens(const QString& folder, std::uint64_t mask)
        : notifications(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY))
    {
        watching = notifications >= 0
            && ::fanotify_mark(notifications, FAN_MARK_ADD, mask, AT_FDCWD, QFile::encodeName(folder).constData()) == 0;
    }
    ~HeldOpens()
    {
        if (notifications >= 0)
            ::close(notifications);
    }
    HeldOpens(const HeldOpens&) = delete;
    HeldOpens& operator=(const HeldOpens&) = delete;
    bool isWatching() const { return watching; }

    // The child's wait status once it ended; -1 when it had not within 20 seconds and was killed.
    int actAtOpenUntilExit(pid_t child, const QString& namePrefix, const std::function<void(pid_t)>& act)
    {
        bool signalled = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child)
                return status;
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return -1;
            }
            pollfd ready{notifications, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            alignas(fanotify_event_metadata) char buffer[4096];
            const ssize_t size = ::read(notifications, buffer, sizeof buffer);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
            for (ssize_t left = size; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                const QString opened = QFileInfo(QFile::symLinkTarget(
                    QStringLiteral("/proc/self/fd/%1").arg(event->fd))).fileName();
                if (!signalled && opened.startsWith(namePrefix)) {
                    act(child);
                    signalled = true;
                }
                const fanotify_response response{event->fd, FAN_ALLOW};
                [[maybe_unused]] const ssize_t sent = ::write(notifications, &response, sizeof response);
                ::close(event->fd);
            }
        }
    }

private:
    int notifications;
    bool watching = false;
};

class PressCurvesFileFaults : public ::testing::Test {
protected:
    QTemporaryDir top;
    QString folder = top.filePath(u"out"_s);
    QString target = folder + u"/pressCurves"_s;
    const QByteArray olderFile = "CYAN 1E+030 1E+030 0\r\nthe file of an earlier build\r\n";

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    void writeOlderFile()
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(olderFile), olderFile.size());
    }
    // Runs inChild in a child process whose opens of files in the folder (or in `watched`, with the
    // given mask) the kernel holds, and acts on it inside the first open of a name that starts with
    // namePrefix. The child's wait status (-1 where it did not end within 20 seconds); none where
    // fanotify is not available.
    std::optional<int> inChildHeldAtOpen(const QString& namePrefix, const std::function<void()>& inChild,
                                         const std::function<void(pid_t)>& act, const QString& watched = {},
                                         std::uint64_t mask = FAN_OPEN_PERM | FAN_EVENT_ON_CHILD)
    {
        HeldOpens held(watched.isEmpty() ? folder : watched, mask);
        if (!held.isWatching())
            return std::nullopt;
        const pid_t child = ::fork();
        if (child == 0) {
            inChild();
            ::_exit(0);
        }
        return held.actAtOpenUntilExit(child, namePrefix, act);
    }
    // Another hard link to the target.
    void linkTarget(const QString& link)
    {
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    QStringList folderEntries() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    static QString writeError(const QString& fileName, const PressCurvesText& text)
    {
        try {
            if (const QString leftFiles = writePressCurvesFile(fileName, text); !leftFiles.isEmpty())
                return u"saved, leaving: "_s + leftFiles;
        } catch (const Error& error) {
            return error.message();
        }
        return u"no error"_s;
    }
    // The fault, then the promises that hold after every one of them.
    void expectNothingLost(const PressCurvesText& text, const QString& error, bool olderFileExists)
    {
        EXPECT_EQ(writeError(target, text), error);
        if (olderFileExists) {
            EXPECT_EQ(testing::readFile(target), olderFile);
            EXPECT_EQ(folderEntries(), QStringList{u"pressCurves"_s});
        } else {
            EXPECT_EQ(folderEntries(), QStringList{});
        }
    }
};

PressCurvesText smallText()
{
    return PressCurvesText{{"CYAN 1E+030 1E+030 1 0.5 0.55", "MAGENTA 1E+030 1E+030 1 0.5 0.53",
                            "YELLOW 1E+030 1E+030 1 0.5 0.54", "BLACK 1E+030 1E+030 1 0.5 0.48"}};
}

// Four lines of the given size each.
PressCurvesText textOfLines(qsizetype lineBytes)
{
    PressCurvesText text;
    for (const char* prefix : {"CYAN", "MAGENTA", "YELLOW", "BLACK"})
        text.lines.append(QByteArray(prefix) + " 1E+030 1E+030 16384" + QByteArray(lineBytes, '1'));
    return text;
}

// 384 KB: far more than the small disk holds, so the write stops part-way.
PressCurvesText largeText()
{
    return textOfLines(96 * 1024);
}

TEST_F(PressCurvesFileFaults, AFolderThatRefusesNewFilesToRoot)
{
    const QString refused = QStringLiteral("Cannot create file \"%1\". %2").arg(target);
    for (bool olderFileExists : {false, true}) {
        SCOPED_TRACE(olderFileExists ? "an older file in the folder" : "an empty folder");
        if (olderFileExists)
            writeOlderFile();
        {
            const testing::FileFlag immutable(folder, FS_IMMUTABLE_FL);
            if (!immutable.isSet())
                GTEST_SKIP() << "this file system cannot set the immutable flag";
            expectNothingLost(smallText(), refused.arg(u"Operation not permitted"_s), olderFileExists);
        }
        {
            SmallMount mount(folder, "size=64k");
            if (!mount.isMounted())
                GTEST_SKIP() << "mounting is not allowed here";
            if (olderFileExists)
                writeOlderFile();
            mount.remountReadOnly();
            ASSERT_TRUE(mount.isMounted());
            // An existing file there cannot be written either: the writer refuses it up front.
            expectNothingLost(smallText(),
                              refused.arg(olderFileExists ? u"Permission denied"_s : u"Read-only file system"_s),
                              olderFileExists);
        }
    }
}

TEST_F(PressCurvesFileFaults, AnImmutableTargetIsReadOnlyForRootToo)
{
    writeOlderFile();
    const testing::FileFlag immutable(target, FS_IMMUTABLE_FL);
    if (!immutable.isSet())
        GTEST_SKIP() << "this file system cannot set the immutable flag";
    expectNothingLost(smallText(), QStringLiteral("Cannot create file \"%1\". Permission denied").arg(target), true);
}

TEST_F(PressCurvesFileFaults, ADiskThatFillsUpPartWay)
{
    SmallMount mount(folder, "size=64k");
    if (mount.isMounted()) {
        writeOlderFile();
        expectNothingLost(largeText(), u"Stream write error"_s, true);
        // The space of the failed write is given back: a small file still fits afterwards.
        EXPECT_EQ(writeError(target, smallText()), u"no error"_s);
        EXPECT_EQ(testing::readFile(target), pressCurvesFileBytes(smallText()));
        return;
    }
    // Where mounting is not allowed, a file size limit makes the kernel stop the write part-way
    // in the same manner (EFBIG instead of ENOSPC).
    writeOlderFile();
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString error = writeError(target, largeText());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(error, u"Stream write error"_s);
    EXPECT_EQ(testing::readFile(target), olderFile);
    EXPECT_EQ(folderEntries(), QStringList{u"pressCurves"_s});
}

// A hard-linked target is written in place once the new text lies beside it. On a small disk the
// text fits once but not twice: the in-place write stops part-way and must put the old bytes back.
TEST_F(PressCurvesFileFaults, ADiskThatFillsUpDuringAnInPlaceWrite)
{
    SmallMount mount(folder, "size=64k");
    if (!mount.isMounted())
        GTEST_SKIP() << "mounting is not allowed here";
    writeOlderFile();
    const QString hardLink = folder + u"/rip-copy"_s;
    linkTarget(hardLink);
    EXPECT_EQ(writeError(target, textOfLines(9 * 1024)), u"Stream write error"_s);
    EXPECT_EQ(testing::readFile(target), olderFile);
    EXPECT_EQ(testing::readFile(hardLink), olderFile);
    EXPECT_EQ(folderEntries(), QStringList({u"pressCurves"_s, u"rip-copy"_s}));
}

// The signal arrives while the writer waits inside an open, held there by the kernel: as the
// temporary file is created, or as a hard-linked target is opened for the in-place write. The
// writer must stop, leave the older file and no temporary file, and then end by that signal.
TEST_F(PressCurvesFileFaults, ATerminationSignalDuringTheWrite)
{
    struct Row {
        const char* name;
        int signalNumber;
        QString heldOpen; // the start of the name whose open is held
        bool hardLinked;
    };
    const Row rows[] = {
        {"SIGTERM as the temporary file is created", SIGTERM, u".orvanel-"_s, false},
        {"SIGHUP as the temporary file is created", SIGHUP, u".orvanel-"_s, false},
        {"Ctrl-C as a hard-linked target is opened to be written in place", SIGINT, u"pressCurves"_s, true},
    };
    const QString hardLink = folder + u"/rip-copy"_s;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(hardLink);
        writeOlderFile();
        if (row.hardLinked)
            linkTarget(hardLink);
        const std::optional<int> held = inChildHeldAtOpen(
            row.heldOpen,
            [&] {
                // As from a terminal, even where the test itself was started with SIGINT ignored.
                std::signal(row.signalNumber, SIG_DFL);
                writeError(target, largeText());
            },
            [&](pid_t child) { ::kill(child, row.signalNumber); });
        if (!held)
            GTEST_SKIP() << "fanotify permission events are not available here";
        const int status = *held;
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == row.signalNumber)
            << "wait status " << status;
        EXPECT_EQ(testing::readFile(target), olderFile);
        EXPECT_EQ(folderEntries(), row.hardLinked ? QStringList({u"pressCurves"_s, u"rip-copy"_s})
                                                  : QStringList{u"pressCurves"_s});
    }
}

// The put-back fails too: the disk (here the file-size limit, lowered while the writer waits in the
// open of the user's temporary folder, just after the older file was copied there) refuses the old
// bytes as it refused the new. The target is then a mix; both whole texts stay, and the error names
// each with what it holds.
TEST_F(PressCurvesFileFaults, AFailedPutBackKeepsBothTextsAndNamesThem)
{
    const QByteArray olderBytes(96 * 1024, 'o');
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(olderBytes), olderBytes.size());
    }
    const QString hardLink = folder + u"/rip-copy"_s;
    linkTarget(hardLink);
    const QString userTemporary = top.filePath(u"user temporary"_s);
    ASSERT_TRUE(QDir().mkpath(userTemporary));
    const PressCurvesText text = textOfLines(48 * 1024);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const rlimit small {64 * 1024, 64 * 1024};
    const std::optional<int> held = inChildHeldAtOpen(
        u"user temporary"_s,
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            qputenv("TMPDIR", QFile::encodeName(userTemporary));
            const QByteArray error = writeError(target, text).toUtf8();
            [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], error.constData(), error.size());
        },
        [&](pid_t child) { ::prlimit(child, RLIMIT_FSIZE, &small, nullptr); }, top.path(),
        FAN_OPEN_PERM | FAN_EVENT_ON_CHILD | FAN_ONDIR);
    if (!held)
        GTEST_SKIP() << "fanotify permission events are not available here";
    const int status = *held;
    ::close(pipeEnds[1]);
    char buffer[4096] = {};
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "wait status " << status;
    const QString error = QString::fromUtf8(buffer, std::max<ssize_t>(got, 0));

    QStringList kept = folderEntries();
    kept.removeOne(u"pressCurves"_s);
    kept.removeOne(u"rip-copy"_s);
    const QStringList copies = QDir(userTemporary).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1) << qPrintable(error);
    ASSERT_EQ(copies.size(), 1) << qPrintable(error);
    const QString newTextPath = folder + u'/' + kept.first();
    const QString olderFilePath = userTemporary + u'/' + copies.first();
    EXPECT_EQ(error, u"Stream write error. The older file is kept in \"%1\". The new text is kept in \"%2\"."_s
                         .arg(olderFilePath, newTextPath));
    EXPECT_EQ(testing::readFile(olderFilePath), olderBytes);
    const QString written = top.filePath(u"written normally"_s);
    ASSERT_EQ(writeError(written, text), u"no error"_s);
    EXPECT_EQ(testing::readFile(newTextPath), testing::readFile(written));
}

}
}
