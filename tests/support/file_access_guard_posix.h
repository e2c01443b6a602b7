// Faults of a file caused for real, even for root, who may read any file: the kernel's file access
// notification (fanotify) asks a watcher before each open and each read of the file, and the
// watcher may refuse it.
#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/fanotify.h>
#include <thread>
#include <unistd.h>

namespace orvanel::testing {

// Watches one file and answers the kernel's permission questions about it: whether it may be
// opened, and whether each read may go ahead; before allowing the first read it runs an action.
class FileAccessGuard {
public:
    enum Refusal { AllowAll, RefuseOpen, RefuseReads };

    FileAccessGuard(const QString& path, Refusal refusal, std::function<void()> beforeFirstRead)
        : refusal(refusal), beforeFirstRead(std::move(beforeFirstRead))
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
                if (((event->mask & FAN_OPEN_PERM) && refusal == RefuseOpen)
                    || ((event->mask & FAN_ACCESS_PERM) && refusal == RefuseReads))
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

    Refusal refusal;
    std::function<void()> beforeFirstRead;
    int notifications = -1;
    bool watching = false;
    std::atomic<bool> stop = false;
    std::thread answerer;
};

}
