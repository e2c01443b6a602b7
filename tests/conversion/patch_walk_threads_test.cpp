// The walk shared among threads gives what the walk in one thread gives: the same pair texts in
// the same order, the same count, and the same failure, the first in visiting order.

#include "conversion_error.h"
#include "conversion_road.h"
#include "curve_file.h"
#include "patch_walk.h"
#include "press_curves_text.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <grp.h>
#include <optional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// Patches from 0 % to 100 % with channels around them; every 97th has a channel beyond 100 %
// (dropped in every mode) and every 89th a reference that Reflect mirrors out of range.
std::vector<QByteArray> manyPatches(int count)
{
    std::vector<QByteArray> lines;
    for (int i = 0; i < count; ++i) {
        const double reference = 100.0 * i / (count - 1);
        QByteArray line = QByteArray::number(i + 1) + '\t' + QByteArray::number(reference, 'f', 2);
        for (int channel = 0; channel < 4; ++channel) {
            double value = reference + ((i * 7 + channel * 13) % 23 - 11) * 0.37;
            if (i % 97 == 0 && channel == 2)
                value = 100.25;
            if (i % 89 == 0)
                value = 3.5;
            line += '\t' + QByteArray::number(std::clamp(value, 0.0, 100.25), 'f', 3);
        }
        lines.push_back(line);
    }
    return lines;
}

struct Walked {
    int kept;
    QByteArray bytes;
};

Walked walkWith(const LineList& lines, int curveType, unsigned threads)
{
    testing::RecordingPresenter presenter;
    const int number_of_sets = findNumberOfPatches(lines, presenter);
    ChannelLists channels;
    for (ChannelList* list : channels.all())
        list->setHeader(number_of_sets);
    const int kept = walkPatches(lines, number_of_sets, curveType, u'.', channels, threads);
    return {kept, pressCurvesFileBytes(assemblePressCurvesText(channels, kept, u'.'))};
}

QString failureWith(const LineList& lines, unsigned threads)
{
    try {
        walkWith(lines, CurveType::Standard, threads);
    } catch (const ConversionError& error) {
        return error.message();
    }
    return u"no error"_s;
}

LineList linesOf(const std::vector<QByteArray>& dataLines)
{
    return LineList::fromText(QString::fromLatin1(testing::curveFile(dataLines)));
}

TEST(WalkPatchesInThreads, GivesTheOneThreadResultInEveryMode)
{
    const LineList lines = linesOf(manyPatches(5003));
    for (int curveType : {CurveType::Standard, CurveType::Reflect, CurveType::Invert}) {
        const Walked alone = walkWith(lines, curveType, 1);
        EXPECT_LT(alone.kept, 5003) << "the fixture must drop patches";
        for (unsigned threads : {2u, 3u, 8u}) {
            const Walked shared = walkWith(lines, curveType, threads);
            EXPECT_EQ(shared.kept, alone.kept) << curveType << " " << threads;
            EXPECT_EQ(shared.bytes, alone.bytes) << curveType << " " << threads;
        }
    }
}

// Every visit as text, in the order the observer heard them.
class VisitLog : public PatchObserver {
public:
    void patchVisited(int lineIndex, const PatchValues& values, bool kept) override
    {
        log += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n").arg(lineIndex).arg(values.reference, 0, 'g', 17)
                   .arg(values.channels[0], 0, 'g', 17).arg(values.channels[1], 0, 'g', 17)
                   .arg(values.channels[2], 0, 'g', 17).arg(values.channels[3], 0, 'g', 17).arg(kept);
    }
    QString log;
};

TEST(WalkPatchesInThreads, TheObserverHearsEveryPatchInVisitingOrder)
{
    const LineList lines = linesOf(manyPatches(5003));
    testing::RecordingPresenter presenter;
    const int number_of_sets = findNumberOfPatches(lines, presenter);
    for (int curveType : {CurveType::Standard, CurveType::Reflect}) {
        VisitLog alone;
        ChannelLists aloneLists;
        walkPatches(lines, number_of_sets, curveType, u'.', aloneLists, 1, &alone);
        EXPECT_EQ(alone.log.count(u'\n'), 5003);
        for (unsigned threads : {2u, 3u}) {
            VisitLog shared;
            ChannelLists sharedLists;
            walkPatches(lines, number_of_sets, curveType, u'.', sharedLists, threads, &shared);
            EXPECT_EQ(shared.log, alone.log) << curveType << " " << threads;
        }
    }
}

TEST(WalkPatchesInThreads, ReportsTheFirstFailureInVisitingOrder)
{
    const int count = 4000;
    // Indices into the data lines in file order: the walk visits the last one first.
    struct Row {
        const char* name;
        std::vector<std::pair<int, QByteArray>> badLines;
        QString failure;
    };
    const Row rows[] = {
        {"one bad line near the top, visited last", {{2, "3\t1.2.3\t0\t0\t0\t0"}},
         u"'1.2.3' is not a valid floating point value"_s},
        {"a bad line in each stretch: the lowest wins",
         {{5, "6\tfive\t0\t0\t0\t0"}, {2100, "2101\t50\t7.7.7\t0\t0\t0"}, {3990, "3991\t50\t0\t0\t0"}},
         u"List index out of bounds (5)"_s},
        {"two bad lines in the last stretch", {{1, "2\tone\t0\t0\t0\t0"}, {3, "4\tthree\t0\t0\t0\t0"}},
         u"'three' is not a valid floating point value"_s},
    };
    for (const Row& row : rows) {
        std::vector<QByteArray> dataLines = manyPatches(count);
        for (const auto& [index, line] : row.badLines)
            dataLines[static_cast<std::size_t>(index)] = line;
        const LineList lines = linesOf(dataLines);
        for (unsigned threads : {1u, 2u, 3u, 8u})
            EXPECT_EQ(failureWith(lines, threads), row.failure) << row.name << ", " << threads << " threads";
    }
}

// The converter's road: the lines' memory handed back as the walk goes, in stretches of more than
// a megabyte, gives the text the lines kept give, and leaves the lines empty.
TEST(WalkPatchesInThreads, ReleasingTheWalkedLinesGivesTheSameText)
{
    const LineList kept = linesOf(manyPatches(120000));
    for (int curveType : {CurveType::Standard, CurveType::Reflect, CurveType::Invert}) {
        testing::RecordingPresenter presenter;
        std::optional<PressCurvesText> expected = buildPressCurvesText(kept, curveType, u'.', presenter);
        LineList thrownAway = kept;
        thrownAway.append(u"after the end marker"); // a buffer of its own, which the walk may release
        std::optional<PressCurvesText> released =
            buildPressCurvesText(std::move(thrownAway), curveType, u'.', presenter);
        ASSERT_TRUE(expected && released);
        EXPECT_EQ(pressCurvesFileBytes(*released), pressCurvesFileBytes(*expected)) << curveType;
        EXPECT_TRUE(thrownAway.isEmpty());
    }
    // Lines that share their buffer with others are walked, not released.
    const QString before = kept.joined(u'\n');
    LineList shared = kept;
    testing::RecordingPresenter presenter;
    buildPressCurvesText(std::move(shared), CurveType::Standard, u'.', presenter);
    EXPECT_EQ(kept.joined(u'\n'), before);
}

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
    for (int curveType : {CurveType::Standard, CurveType::Reflect}) {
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
