// Faults while reading the curve file, caused for real. Root may read any file, so "unreadable"
// and "removed between the read and the existence test" are made by the kernel's file access
// notification (file_access_guard_posix.h): it can refuse an open to root, and it holds the loader
// inside its read while the file is removed or replaced. A FIFO must fail at once instead of
// waiting for a writer.

#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "curve_file.h"
#include "file_access_guard_posix.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::FileAccessGuard;
using testing::RecordingPresenter;

class CurveFileFaults : public ::testing::Test {
protected:
    QTemporaryDir folder;
    RecordingPresenter presenter;
    QString curvePath = testing::writeFile(folder, u"curve.txt"_s,
                                           testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));

    QStringList folderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    // The open's outcome: the error text, "refused" after a message, or "lines".
    QString openOutcome(const QString& fileName)
    {
        try {
            return openCurveFile(fileName, presenter) ? u"lines"_s : u"refused"_s;
        } catch (const Error& error) {
            return error.message();
        }
    }
};

TEST_F(CurveFileFaults, AFileRootMayNotOpen)
{
    FileAccessGuard guard(curvePath, FileAccessGuard::RefuseOpen, nullptr);
    if (!guard.isWatching())
        GTEST_SKIP() << "fanotify permission events are not available here";
    EXPECT_EQ(openOutcome(curvePath),
              QStringLiteral("Cannot open file \"%1\". Operation not permitted").arg(curvePath));
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(CurveFileFaults, AFileGoneBetweenTheReadAndTheExistenceTest)
{
    const QByteArray name = QFile::encodeName(curvePath);
    struct Row {
        const char* name;
        std::function<void()> change;
        QStringList entriesAfter;
    };
    const Row rows[] = {
        {"removed", [&] { ::unlink(name.constData()); }, {}},
        {"replaced by a folder", [&] { ::unlink(name.constData()); ::mkdir(name.constData(), 0700); },
         {u"curve.txt"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = testing::curveFile({"1\t0\t0\t0\t0\t0"});
        ::rmdir(name.constData());
        testing::writeFile(folder, u"curve.txt"_s, bytes);
        presenter.shown.clear();
        {
            FileAccessGuard guard(curvePath, FileAccessGuard::AllowAll, row.change);
            if (!guard.isWatching())
                GTEST_SKIP() << "fanotify permission events are not available here";
            EXPECT_EQ(openOutcome(curvePath), u"refused"_s);
        }
        // Shown once, by the load; the recognition never ran.
        EXPECT_EQ(presenter.shown, std::vector{UserMessage::InputError});
        EXPECT_EQ(folderEntries(), row.entriesAfter);
    }
}

TEST_F(CurveFileFaults, AFifoFailsAtOnceWithoutAWriter)
{
    const QString fifo = folder.filePath(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto outcome = std::async(std::launch::async, [&] { return openOutcome(fifo); });
    if (outcome.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Blocked: give it a writer so that the test can end, and fail.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "the load waited for a writer";
        outcome.wait();
        ::close(writer);
        return;
    }
    EXPECT_EQ(outcome.get(), QStringLiteral("Cannot open file \"%1\". Invalid argument").arg(fifo));
    EXPECT_TRUE(presenter.shown.empty());
}

}
}
