// A walk shared among threads where the system refuses to start some of them gives the same
// text: the refusal is made real with a process limit in a child process.

#include "walk_in_threads.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// From here on, starting a thread fails in this process once `more` have started, as a process
// limit makes it fail: as a user without privileges (root is not held to the limit), with
// RLIMIT_NPROC at the count of that user's tasks plus `more`. False where that cannot be done.
bool limitThreads(int more)
{
    constexpr uid_t nobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
        return false;
    // The user's tasks, this one among them: the threads of every process that is the user's.
    int tasks = 0;
    const QString uid = QString::number(::getuid());
    for (const QString& process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool isProcess = false;
        process.toInt(&isProcess); // not "self" or "thread-self", which are processes counted already
        if (!isProcess)
            continue;
        QFile status(u"/proc/"_s + process + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromLatin1(status.readAll()).split(u'\n');
        const auto field = [&](const QString& name) {
            for (const QString& line : lines)
                if (line.startsWith(name))
                    return line.mid(name.size()).simplified().section(u' ', 0, 0);
            return QString();
        };
        if (field(u"Uid:"_s) == uid)
            tasks += field(u"Threads:"_s).toInt();
    }
    const rlimit limit{static_cast<rlim_t>(tasks + more), static_cast<rlim_t>(tasks + more)};
    if (tasks == 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0)
        return false;
    // Check that the limit holds where it should.
    std::vector<std::thread> started;
    std::atomic<bool> release = false;
    bool refused = false;
    for (int k = 0; k <= more && !refused; ++k) {
        try {
            started.emplace_back([&] { while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
        } catch (const std::system_error&) {
            refused = true;
        }
    }
    release = true;
    for (std::thread& thread : started)
        thread.join();
    // A joined thread is counted a moment longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return refused && static_cast<int>(started.size()) == more;
}

// A walk shared among three threads, where only `more` of the two workers can be started: in a
// child process, given its own process limit.
TEST(WalkPatchesInThreads, AWorkerThatCannotStartLeavesItsStretchToTheOthers)
{
    const LineList lines = linesOf(manyPatches(5003));
    for (CurveType curveType : {CurveType::Standard, CurveType::Reflect}) {
        const Walked alone = walkWith(lines, curveType, 1);
        for (int more : {0, 1}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (!limitThreads(more))
                    ::_exit(77);
                try {
                    const Walked shared = walkWith(lines, curveType, 3);
                    ::_exit(shared.kept == alone.kept && shared.bytes == alone.bytes ? 0 : 1);
                } catch (...) {
                    ::_exit(2);
                }
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
                GTEST_SKIP() << "thread creation cannot be made to fail here (no unprivileged user to turn into)";
            EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ", " << more << " started";
            EXPECT_EQ(WEXITSTATUS(status), 0) << "1: other bytes, 2: an error; " << more << " started";
        }
    }
}

}
}
