#include "termination_signals_posix.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <unistd.h>

// A handler that records, rather than blocking the signals with pthread_sigmask: a signal sent
// to the process goes to any thread that does not block it, and the window's process has
// threads of Qt's that this code cannot block. A handler that unlinks the temporary file itself
// was not chosen either: it cannot finish an in-place write or put the old bytes back.

namespace orvanel {

namespace {

constexpr int heldSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int heldCount = sizeof heldSignals / sizeof heldSignals[0];

std::atomic<unsigned> arrivedSignals = 0; // bit n: signal n arrived
static_assert(std::atomic<unsigned>::is_always_lock_free, "the handler may only touch a lock-free atomic");

std::mutex holdersMutex;
int holders = 0;
struct sigaction previousActions[heldCount];
bool replaced[heldCount];

extern "C" void recordArrival(int signalNumber)
{
    arrivedSignals.fetch_or(1u << signalNumber);
}

}

HeldTerminationSignals::HeldTerminationSignals()
{
    const std::lock_guard lock(holdersMutex);
    if (holders++ > 0)
        return;
    arrivedSignals = 0;
    struct sigaction recording {};
    recording.sa_handler = recordArrival;
    recording.sa_flags = SA_RESTART;
    sigemptyset(&recording.sa_mask);
    for (int signalNumber : heldSignals)
        sigaddset(&recording.sa_mask, signalNumber);
    for (int i = 0; i < heldCount; ++i) {
        ::sigaction(heldSignals[i], nullptr, &previousActions[i]);
        // An ignored signal stays ignored (a program started with nohup keeps running).
        replaced[i] = previousActions[i].sa_handler != SIG_IGN;
        if (replaced[i])
            ::sigaction(heldSignals[i], &recording, nullptr);
    }
}

HeldTerminationSignals::~HeldTerminationSignals()
{
    std::unique_lock lock(holdersMutex);
    if (--holders > 0)
        return;
    for (int i = 0; i < heldCount; ++i) {
        if (replaced[i])
            ::sigaction(heldSignals[i], &previousActions[i], nullptr);
    }
    const unsigned arrived = arrivedSignals.exchange(0);
    lock.unlock();
    for (int signalNumber : heldSignals) {
        if (arrived & (1u << signalNumber))
            ::kill(::getpid(), signalNumber);
    }
}

bool HeldTerminationSignals::arrived()
{
    return arrivedSignals.load() != 0;
}

}
