#include "base/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanel {
namespace {

// However many tasks and threads, each task runs exactly once.
TEST(SideBySide, RunsEveryTaskOnce)
{
    for (const unsigned threads : {0u, 1u, 2u, 8u}) {
        for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(100)}) {
            std::vector<std::atomic<int>> runs(count);
            std::vector<std::function<void()>> tasks;
            for (std::size_t task = 0; task < count; ++task)
                tasks.push_back([&runs, task] { ++runs[task]; });
            runSideBySide(tasks, threads);
            for (std::size_t task = 0; task < count; ++task)
                EXPECT_EQ(runs[task], 1) << "task " << task << " of " << count << ", " << threads << " threads";
        }
    }
}

// Failing tasks do not stop the others, and the first failure in the tasks' order is the one thrown,
// whichever thread met it first.
TEST(SideBySide, ThrowsTheFirstFailureInTheTasksOrderOnceAllHaveRun)
{
    for (const unsigned threads : {1u, 2u, 4u}) {
        std::atomic<int> finished = 0;
        std::vector<std::function<void()>> tasks;
        for (int task = 0; task < 12; ++task) {
            tasks.push_back([&finished, task] {
                ++finished;
                if (task == 3 || task == 7 || task == 11)
                    throw std::runtime_error("task " + std::to_string(task));
            });
        }
        try {
            runSideBySide(tasks, threads);
            ADD_FAILURE() << "nothing thrown with " << threads << " threads";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "task 3") << threads << " threads";
        }
        EXPECT_EQ(finished, 12) << threads << " threads";
    }
}

}
}
