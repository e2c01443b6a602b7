// Faults while writing the press-curves file, each caused for real by the kernel: a folder that
// refuses new files even to root (immutable flag, read-only mount), a target that cannot be
// replaced even by root (immutable flag), and a disk that fills up part-way through the write.
// After every fault: the exact text, the older file byte for byte, and no temporary file.
// (A missing folder, a target that is a folder and a target without write permission are
// covered beside the writer's own tests.)

#include "conversion_error.h"
#include "press_curves_file.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// Sets the immutable flag (chattr +i) for the life of the object: neither root nor anyone else
// may then change the file or, for a folder, add, remove or rename its entries.
class ImmutableFlag {
public:
    explicit ImmutableFlag(const QString& path)
        : descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        int flags = 0;
        if (descriptor < 0 || ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
            return;
        flags |= FS_IMMUTABLE_FL;
        set = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFlag()
    {
        int flags = 0;
        if (set && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;
    bool isSet() const { return set; }

private:
    int descriptor;
    bool set = false;
};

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
    QStringList folderEntries() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    static QString writeError(const QString& fileName, const PressCurvesText& text)
    {
        try {
            writePressCurvesFile(fileName, text);
        } catch (const ConversionError& error) {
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

// Four lines of 96 KB each: far more than the small disk holds, so the write stops part-way.
PressCurvesText largeText()
{
    PressCurvesText text;
    for (const char* prefix : {"CYAN", "MAGENTA", "YELLOW", "BLACK"})
        text.lines.append(QByteArray(prefix) + " 1E+030 1E+030 16384" + QByteArray(96 * 1024, '1'));
    return text;
}

TEST_F(PressCurvesFileFaults, AFolderThatRefusesNewFilesToRoot)
{
    const QString refused = QStringLiteral("Cannot create file \"%1\". %2").arg(target);
    for (bool olderFileExists : {false, true}) {
        SCOPED_TRACE(olderFileExists ? "an older file in the folder" : "an empty folder");
        if (olderFileExists)
            writeOlderFile();
        {
            ImmutableFlag immutable(folder);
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
    ImmutableFlag immutable(target);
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
        writePressCurvesFile(target, smallText());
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

}
}
