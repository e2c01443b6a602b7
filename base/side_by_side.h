// Work that falls into independent tasks, run on the machine's cores.
#pragma once

#include <functional>
#include <vector>

namespace orvanel {

// Runs every task once, at most `threads` at a time with the caller's thread among them (0: as
// many as the machine has cores), and returns when all have ended. A task that cannot get a
// thread of its own (a process limit) runs on the caller's, so no outcome depends on how many
// threads there were. When tasks fail, the first failure in the tasks' order is thrown once all
// have ended.
void runSideBySide(const std::vector<std::function<void()>>& tasks, unsigned threads = 0);

}
