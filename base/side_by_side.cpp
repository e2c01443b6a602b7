/*
 * Shares a list of tasks among helper threads and the calling thread through one atomic counter. A
 * task's exception is stored under the task's index, and the caller looks at the stored ones only
 * after joining the helpers. The tasks and the local state are used by reference, which holds
 * because the function does not return before the joins.
 */
#include "base/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace orvanel {

void runSideBySide(const std::vector<std::function<void()>>& tasks, unsigned threads)
{
    if (threads == 0)
        threads = std::max(std::thread::hardware_concurrency(), 1u);
    // One slot for each task, sized beforehand: threads write to different elements, so no lock is
    // needed.
    std::vector<std::exception_ptr> failures(tasks.size());
    std::atomic<std::size_t> next = 0;
    // Each thread takes the next task not yet taken until none is left.
    const auto work = [&] {
        // The increment is atomic, so no two threads get the same index; the counter ends above
        // the task count, once for each thread that finds nothing left.
        for (std::size_t task = next++; task < tasks.size(); task = next++) {
            try {
                tasks[task]();
            } catch (...) {
                failures[task] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    // The caller is one of the threads: 8 threads and 3 tasks give 2 helpers. Without the check
    // for an empty list, 0 - 1 would wrap to a huge count.
    const std::size_t helpers = tasks.empty() ? 0 : std::min<std::size_t>(threads, tasks.size()) - 1;
    // Reserved before a thread starts, so the vector need not grow while it holds running threads.
    workers.reserve(helpers);
    try {
        while (workers.size() < helpers)
            workers.emplace_back(work);
    } catch (const std::system_error&) {
        // The threads that started, and this one, share the tasks.
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

}
