// Faults while reading the curve file, caused for real. Root may read any file, so "unreadable"
// and "removed between the read and the existence test" are made by the kernel's file access
// notification (fanotify): it can refuse an open to root, and it holds the loader inside its read
// while the file is removed or replaced. A FIFO must fail at once instead of waiting for a writer.

#include "conversion/conversion_error.h"
#include "conversion/conversion_road.h"
#include "curve_file.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::RecordingPresenter;

// Watches one file and answers the kernel's permission questions about it: whether it may be
// opened, and whether each read may go ahead; before allowing the first read it runs an action.
class FileAccessGuard {
public:
    FileAccessGuard(const QString& path, bool refuseOpen, std::function<void()> beforeFirstRead)
        : refuseOpen(refuseOpen), beforeFirstRead(std::move(beforeFirstRead))
    {
        notifications = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
        if (notifications < 0)
            return;
        if (::fanotify_mark(notifications, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_ACCESS_PERM, AT_FDCWD,
                            QFile::encodeName(path).constData()) != 0)
            return;
        watching = true;
        answerer = std::thread([this] { answer(); });
    }
    ~FileAccessGuard()
    {
        stop = true;
        if (answerer.joinable())
            answerer.join();
        if (notifications >= 0)
            ::close(notifications);
    }
    FileAccessGuard(const FileAccessGuard&) = delete;
    FileAccessGuard& operator=(const FileAccessGuard&) = delete;
    bool isWatching() const { return watching; }

private:
    void answer()
    {
        alignas(fanotify_event_metadata) char buffer[4096];
        while (!stop) {
            pollfd ready{notifications, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const ssize_t size = ::read(notifications, buffer, sizeof buffer);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
            for (ssize_t left = size; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                std::uint32_t verdict = FAN_ALLOW;
                if ((event->mask & FAN_OPEN_PERM) && refuseOpen)
                    verdict = FAN_DENY;
                if ((event->mask & FAN_ACCESS_PERM) && beforeFirstRead) {
                    beforeFirstRead();
                    beforeFirstRead = nullptr;
                }
                const fanotify_response response{event->fd, verdict};
                [[maybe_unused]] const ssize_t sent = ::write(notifications, &response, sizeof response);
                ::close(event->fd);
            }
        }
    }

    bool refuseOpen;
    std::function<void()> beforeFirstRead;
    int notifications = -1;
    bool watching = false;
    std::atomic<bool> stop = false;
    std::thread answerer;
};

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
    // The open door's outcome: the error text, "refused" after a message, or "lines".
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
    FileAccessGuard guard(curvePath, true, nullptr);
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
            FileAccessGuard guard(curvePath, false, row.change);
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
